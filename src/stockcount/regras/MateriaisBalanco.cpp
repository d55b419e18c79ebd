#include "stockcount/regras/MateriaisBalanco.h"

#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"

namespace korva {

using platform::Query;

namespace {

// Summed on the server: a count of 200,000 materials sends one row, not all of them.
const QStringList SqlTotais = platform::sqlLines(uR"(
SELECT /*PRG #1562*/
       count(*) FILTER (WHERE m.diferenca < 0) faltas,
       count(*) FILTER (WHERE m.diferenca > 0) sobras,
       coalesce(sum(m.diferenca) FILTER (WHERE m.diferenca < 0), 0) quantidade_faltas,
       coalesce(sum(m.diferenca) FILTER (WHERE m.diferenca > 0), 0) quantidade_sobras,
       coalesce(sum(m.valor) FILTER (WHERE m.diferenca < 0), 0) valor_faltas,
       coalesce(sum(m.valor) FILTER (WHERE m.diferenca > 0), 0) valor_sobras
  FROM pkg_balanco.materiais(:sequencial_balanco) m)");

const QStringList SqlMaterial = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ m.*
  FROM pkg_balanco.materiais(:sequencial_balanco, :codigo_material) m)");

} // namespace

void TotaisDoBalanco::soma(const MaterialDoBalanco &m, int sinal)
{
    if (m.diferenca < 0) {
        faltas += sinal;
        quantidadeFaltas += sinal * m.diferenca;
        valorFaltas += sinal * m.valor;
    } else if (m.diferenca > 0) {
        sobras += sinal;
        quantidadeSobras += sinal * m.diferenca;
        valorSobras += sinal * m.valor;
    }
}

TotaisDoBalanco MateriaisBalanco::Totais(double balanco) const
{
    Query q(&m_db);
    q.setSql(SqlTotais);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.open();
    TotaisDoBalanco t;
    t.faltas = int(q.fieldByName(QStringLiteral("FALTAS")).asInteger());
    t.sobras = int(q.fieldByName(QStringLiteral("SOBRAS")).asInteger());
    t.quantidadeFaltas = q.fieldByName(QStringLiteral("QUANTIDADE_FALTAS")).asFloat();
    t.quantidadeSobras = q.fieldByName(QStringLiteral("QUANTIDADE_SOBRAS")).asFloat();
    t.valorFaltas = q.fieldByName(QStringLiteral("VALOR_FALTAS")).asFloat();
    t.valorSobras = q.fieldByName(QStringLiteral("VALOR_SOBRAS")).asFloat();
    return t;
}

std::optional<MaterialDoBalanco> MateriaisBalanco::Material(double balanco, double material) const
{
    Query q(&m_db);
    q.setSql(SqlMaterial);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    MaterialDoBalanco m;
    m.material = material;
    m.quantidade = q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
    m.estoque = q.fieldByName(QStringLiteral("ESTOQUE")).asFloat();
    m.diferenca = q.fieldByName(QStringLiteral("DIFERENCA")).asFloat();
    m.custoUnitario = q.fieldByName(QStringLiteral("CUSTO_UNITARIO")).asFloat();
    m.valor = q.fieldByName(QStringLiteral("VALOR")).asFloat();
    return m;
}

} // namespace korva
