/*
 * Checks one item of a stock count against the database, each question put by a short-lived query
 * on the connection held in m_db. Verifica leads: it asks UnidadeAceita about the units, writes
 * the converted quantity and the book stock into the item's row, then judges the unit value and
 * asks EMaterial for the type. It and QuantidadeConvertida walk the same QuantidadesDoItem table,
 * so the quantities checked are the ones converted. ObrigaCodigoBarras and QuantidadeJaContada
 * stand apart from that path and change nothing in the row.
 */
#include "stockcount/regras/VerificacaoItemBalanco.h"

#include "stockcount/regras/ItemBalanco.h"

#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"

namespace korva {

using platform::Dataset;
using platform::Query;

namespace {

// The accepted units of a material, restricted to one unit.
const QStringList SqlUnidadeValida = platform::sqlLines(uR"(
select /*PRG #1562*/ distinct v.* 
from (  
      select codigo_unidade_medida 
        from korva_mat.material 
       where codigo_material = :codigo_material 
            union all 
      select pr.codigo_unidade_medida 
        from korva_ven.produto pr 
       where pr.codigo_material = :codigo_material 
            union all 
      select uq.codigo_unidade_medida 
        from korva_mat.unidade_equivalente uq 
       where uq.codigo_material = :codigo_material 
      ) v  
where v.codigo_unidade_medida = :codigo_unidade_medida  )");

// The material's book stock in the count's warehouse on the count's day, from the ledger.
const QStringList SqlEstoqueNaData = platform::sqlLines(uR"(
SELECT /*PRG #1563*/ korva_mat.estoque_atual_almoxarifado(:codigo_material, b.codigo_almoxarifado, b.data) estoque
  FROM korva_mat.balanco b
 WHERE b.sequencial_balanco = :sequencial_balanco)");

const QStringList SqlTipoMaterial = platform::sqlLines(uR"(
SELECT TIPO_MATERIAL        
  FROM KORVA_MAT.MATERIAL   
 WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL)");

// count(1) gives one row even when nothing matches, so ObrigaCodigoBarras reads Q without testing
// for an empty result.
const QStringList SqlObrigaCodBar = platform::sqlLines(uR"(
 SELECT count(1) Q from korva_mat.material_saida_codbarras s   WHERE s.codigo_empresa  = :codigo_empresa     AND s.codigo_material = :codigo_material )");

// What the count already holds of a material, in its stock unit (pkg_balanco.materiais: its rows
// and its readings not yet merged), but for the row being typed; null when it holds none.
const QStringList SqlJaContado = platform::sqlLines(uR"(
SELECT /*PRG #1563*/
       m.quantidade - coalesce((SELECT i.quantidade FROM korva_mat.item_balanco i
                                 WHERE i.sequencial_item_balanco = :sequencial_item_balanco
                                   AND i.sequencial_balanco = :sequencial_balanco
                                   AND i.origem <> 'C'), 0) quantidade
  FROM pkg_balanco.materiais(:sequencial_balanco, :codigo_material) m
 WHERE EXISTS (SELECT 1 FROM korva_mat.item_balanco i
                WHERE i.sequencial_balanco = :sequencial_balanco AND i.codigo_material = :codigo_material
                  AND i.sequencial_item_balanco <> :sequencial_item_balanco)
    OR EXISTS (SELECT 1 FROM korva_mat.balanco_contagem_material c
                WHERE c.id_balanco = :sequencial_balanco AND c.codigo_material = :codigo_material))");

// Takes the row as const and so serves reading only; writes in Verifica go through
// item.fieldByName.
const platform::Field &campo(const Dataset &item, const char *nome)
{
    return item.fieldByName(QLatin1String(nome));
}

} // namespace

ItemVerificado VerificacaoItemBalanco::Verifica(Dataset &item) const
{
    using Resultado = ItemVerificado::Resultado;
    const double material = campo(item, "CODIGO_MATERIAL").asFloat();
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        // The 1st quantity has its unit checked even at zero. A 2nd or 3rd at zero is passed over,
        // so a wrong unit left beside it does not refuse the item.
        if (q.ordinal > 1 && !(item.fieldByName(q.Campo()).asFloat() > 0))
            continue;
        const QString unidade = item.fieldByName(q.Unidade()).asString();
        // Leaves before anything is written: a refused unit finds the row as it was typed.
        if (!UnidadeAceita(material, unidade))
            return {Resultado::UnidadeInvalida, q.ordinal, unidade};
    }

    // From here on the row changes, and a later refusal does not take the values back:
    // ValorUnitarioZero and NaoEMaterial return with QUANTIDADE already replaced.
    item.fieldByName(QStringLiteral("QUANTIDADE")).setValue(QuantidadeConvertida(item));
    // the book stock the item is counted against, as the ledger has it now: what a recount
    // after a late movement is saved with
    {
        Query estoque(&m_db);
        estoque.setSql(SqlEstoqueNaData);
        estoque.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
        estoque.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(campo(item, "SEQUENCIAL_BALANCO").asFloat());
        estoque.open();
        // No row comes back when the count itself is not found; QUANTIDADE_ESTOQUE then keeps what
        // it held.
        if (!estoque.isEmpty())
            item.fieldByName(QStringLiteral("QUANTIDADE_ESTOQUE")).setValue(estoque.fieldByName(QStringLiteral("ESTOQUE")).value());
    }

    const double soma = SomaDigitada(item);
    // 3 counted at value 0 is refused, 3 at 2.50 goes on. The ordinal is 0 because the refusal
    // concerns the item, not one of its quantities.
    if (soma > 0 && !(campo(item, "VALOR_UNITARIO").asFloat() > 0))
        return {Resultado::ValorUnitarioZero, 0, {}};
    // Nothing counted at 2.50 is not refused: the value is overwritten with 0.
    if (soma == 0)
        item.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(0);

    if (!EMaterial(material))
        return {Resultado::NaoEMaterial, 0, {}};
    return {};
}

// Any row back means yes. The material stands three times in the statement, once for each source
// of units, and is set once by name.
bool VerificacaoItemBalanco::UnidadeAceita(double material, const QString &unidade) const
{
    Query q(&m_db);
    q.setSql(SqlUnidadeValida);
    q.param(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).setAsString(unidade);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    q.open();
    return !q.isEmpty();
}

QVariant VerificacaoItemBalanco::QuantidadeConvertida(const Dataset &item) const
{
    Query q(&m_db);
    // Built on the first call and kept, as the text does not depend on the item.
    static const QStringList sql = SqlQuantidadeConvertida();
    q.setSql(sql);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(campo(item, "CODIGO_MATERIAL").asFloat());
    for (const QuantidadeDoItem &d : QuantidadesDoItem) {
        platform::Param &quantidade = q.param(d.Campo());
        const platform::Field &digitada = item.fieldByName(d.Campo());
        // A quantity left empty goes to the database as null and not as 0, which asFloat alone
        // could not express.
        if (digitada.isNull())
            quantidade.setNull(platform::FieldType::Float);
        else
            quantidade.setAsFloat(digitada.asFloat());
        q.param(d.Unidade()).setAsString(item.fieldByName(d.Unidade()).asString());
    }
    q.open();
    return q.fieldByName(QStringLiteral("QUANTIDADE")).value();
}

bool VerificacaoItemBalanco::EMaterial(double material) const
{
    Query tipo(&m_db);
    tipo.setSql(SqlTipoMaterial);
    tipo.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    tipo.open();
    // An unknown code and a material of another type both give false; the caller cannot tell them
    // apart.
    return !tipo.isEmpty() && tipo.fieldByName(QStringLiteral("TIPO_MATERIAL")).asString() == QLatin1String("M");
}

bool VerificacaoItemBalanco::ObrigaCodigoBarras(double empresa, double material) const
{
    Query q(&m_db);
    q.setSql(SqlObrigaCodBar);
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    q.open();
    return q.fieldByName(QStringLiteral("Q")).asInteger() > 0;
}

// If the count holds 12 of the material and the row being typed accounts for 5 of them, the answer
// is 7. A row of origin 'C' is not subtracted. When that row is the only one and there are no
// readings, the query returns no row.
QVariant VerificacaoItemBalanco::QuantidadeJaContada(double balanco, double material, double item) const
{
    Query q(&m_db);
    q.setSql(SqlJaContado);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    q.param(QStringLiteral("SEQUENCIAL_ITEM_BALANCO")).setAsFloat(item);
    q.open();
    if (q.isEmpty())
        return {};
    const platform::Field &total = q.fieldByName(QStringLiteral("QUANTIDADE"));
    // A null total becomes an invalid QVariant, like the missing row above, so a valid 0 still
    // means that something was counted.
    return total.isNull() ? QVariant() : total.value();
}

} // namespace korva
