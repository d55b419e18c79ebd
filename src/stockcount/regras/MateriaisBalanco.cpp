/*
 * Reads a count's figures per material from pkg_balanco.materiais and copies them into plain
 * structs: the totals of the whole count, one material, or the materials whose book stock moved.
 * Each method runs its own query on the shared connection and keeps nothing between calls.
 * TotaisDoBalanco::soma sorts a material into shortage or surplus by the same rule as the totals
 * query, so totals already read can be adjusted for one changed material without summing the count
 * again.
 */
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

// The second argument narrows the same database function to one material, so its figures follow
// the definition the totals use.
const QStringList SqlMaterial = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ m.*
  FROM pkg_balanco.materiais(:sequencial_balanco, :codigo_material) m)");

// The rows typed against a book stock the ledger no longer has (rows made from readings take
// the stock when they are merged).
const QStringList SqlEstoquesMudados = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ i.codigo_material, mt.nome, max(i.quantidade_estoque) contado, m.estoque agora
  FROM korva_mat.item_balanco i
  JOIN pkg_balanco.materiais(:sequencial_balanco) m ON m.codigo_material = i.codigo_material
  JOIN korva_mat.material mt ON mt.codigo_material = i.codigo_material
 WHERE i.sequencial_balanco = :sequencial_balanco
   AND i.origem <> 'C'
 GROUP BY i.codigo_material, mt.nome, m.estoque
HAVING bool_or(i.quantidade_estoque <> m.estoque)
 ORDER BY i.codigo_material)");

} // namespace

// To replace a material, call it with -1 and the old figures, then with +1 and the new ones. Going
// from a difference of -3 to 2 takes 1 from faltas and -3 from quantidadeFaltas, then adds 1 to
// sobras and 2 to quantidadeSobras. Shortage quantities therefore stay negative, and a zero
// difference changes nothing. The test must stay the same as the FILTER conditions of SqlTotais,
// or adjusted totals drift from those read.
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
    // An aggregate without GROUP BY returns one row even for a count without materials, with the
    // sums brought to 0 by coalesce, so the row is read without an empty check.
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
    // No row means the count holds none of the material, which is not the same as a material
    // counted with a zero difference.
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

QList<EstoqueMudado> MateriaisBalanco::EstoquesMudados(double balanco) const
{
    Query q(&m_db);
    q.setSql(SqlEstoquesMudados);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.open();
    QList<EstoqueMudado> mudados;
    // One entry per material, however many rows it has: it is listed when at least one typed row
    // differs from the ledger, and contado is the highest stock among those rows. Rows typed
    // against 10 and 8 with a ledger of 12 give contado 10 and agora 12.
    for (; !q.eof(); q.next())
        mudados.append({q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat(),
                        q.fieldByName(QStringLiteral("NOME")).asString(),
                        q.fieldByName(QStringLiteral("CONTADO")).asFloat(),
                        q.fieldByName(QStringLiteral("AGORA")).asFloat()});
    return mudados;
}

} // namespace korva
