/*
 * Gathers what a new count item starts with by running a series of small queries on one
 * connection. Propoe leads: it fills the quantity slots with the material's accepted units, lays
 * the packaging split over them, sets the quantities to zero if the count already holds the
 * material, then adds average cost and address. The later steps overwrite the earlier ones, so
 * their order matters. Material is a separate lookup that Propoe does not call.
 */
#include "stockcount/regras/PropostaItemBalanco.h"

#include "stockcount/regras/VerificacaoItemBalanco.h"

#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"

namespace korva {

using platform::Query;

namespace {

// The date comes from the count's row and the company from its warehouse, so the caller passes
// only the count's key and the material. Without the count's row there is no result row.
const QStringList SqlCustoMedio = platform::sqlLines(uR"(
SELECT /*PRG #1563*/
       korva_mat.custo_medio(:codigo_material, b.data, a.codigo_empresa) custo_medio
  FROM korva_mat.almoxarifado a,
       korva_mat.balanco b
 WHERE a.codigo_almoxarifado = b.codigo_almoxarifado
   AND b.sequencial_balanco  = :sequencial_balanco)");

const QStringList SqlMaterial = platform::sqlLines(uR"(
select /*PRG #1563*/ nome,
       codigo_unidade_medida,
       korva_mat.estoque_atual_almoxarifado(:codigo_material, :codigo_almoxarifado, :data) estoque
  from korva_mat.material  
 where codigo_material = :codigo_material  )");

// Accepted units with their factors, smallest factor first.
const QStringList SqlUnidades = platform::sqlLines(uR"(
select /*PRG #1563*/ distinct u.descricao, 
       v.codigo_unidade_medida Codigo, 
       v.fator 
  from (select codigo_unidade_medida, 1 fator 
          from korva_mat.material 
         where codigo_material = :codigo_material 
        union all 
        select codigo_unidade_medida, quantidade_caixa fator 
          from korva_ven.produto 
         where codigo_material = :codigo_material 
        union all 
        select codigo_unidade_medida, fator_conversao fator 
          from korva_mat.unidade_equivalente 
         where codigo_material = :codigo_material) v, 
       korva_mat.unidade_medida u 
 where u.codigo_unidade_medida = v.codigo_unidade_medida 
 order by v.fator, v.codigo_unidade_medida )");

// The packaging split. Products are coded as the material in four digits followed by 1, 2
// or 0. Integer literals divide as decimals (1.0/3), and a MOD by zero gives its dividend, as
// the original arithmetic does.
const QStringList SqlEmbalagens = platform::sqlLines(uR"(
SELECT /*PRG #1563*/
       EMB_1,
       EMB_2,
       DECODE(EMB_3, FATOR3/FATOR2, 0, EMB_3) EMB_3,
       UNIDADE_1, UNIDADE_2, UNIDADE_3
  FROM (SELECT TRUNC(ROUND(X.ESTOQUE * X.FATOR1, 13)) EMB_1,
               TRUNC(ROUND(MOD(ROUND(X.ESTOQUE, 13), X.FATOR1) * X.FATOR2 + 0.0000000000005, 12)) EMB_2,
               ROUND(MOD(ROUND(X.ESTOQUE, 13),
                         CASE WHEN X.FATOR2 = 6 THEN ROUND(1.0/3, 13) / 2
                              WHEN X.FATOR2 = 18 THEN ROUND(1.0/3, 13) / 6
                              WHEN X.FATOR2 = 24 THEN ROUND(1.0/3, 13) / 8
                              WHEN X.FATOR2 IS NULL THEN X.FATOR1
                              ELSE ROUND(X.FATOR1 / X.FATOR2, 13) END) * X.FATOR3) EMB_3,
               X.FATOR2, X.FATOR3, X.UNIDADE_1, X.UNIDADE_2, X.UNIDADE_3
          FROM (SELECT P.QUANTIDADE_CAIXA FATOR1,
                       P.CODIGO_UNIDADE_MEDIDA UNIDADE_1,
                       P1.CODIGO_UNIDADE_MEDIDA UNIDADE_2,
                       P2.CODIGO_UNIDADE_MEDIDA UNIDADE_3,
                       P1.QUANTIDADE_CAIXA FATOR2,
                       P2.QUANTIDADE_CAIXA FATOR3,
                       KORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL, :ALMOXARIFADO, :DATA_BASE) ESTOQUE
                  FROM KORVA_MAT.MATERIAL M
                  JOIN KORVA_VEN.PRODUTO P ON (TO_CHAR(M.CODIGO_MATERIAL,'FM0000')||1) = P.CODIGO_PRODUTO
                  LEFT JOIN KORVA_VEN.PRODUTO P1 ON (TO_CHAR(M.CODIGO_MATERIAL,'FM0000')||2) = P1.CODIGO_PRODUTO
                  LEFT JOIN KORVA_VEN.PRODUTO P2 ON (TO_CHAR(M.CODIGO_MATERIAL,'FM0000')||0) = P2.CODIGO_PRODUTO
                 WHERE M.CODIGO_MATERIAL = :MATERIAL) X) Y)");

// Both tables are joined on the address, so a stock row without one gives no row, just like a
// material with no stock row in the warehouse.
const QStringList SqlEndereco = platform::sqlLines(uR"(
         SELECT EA.DESCRICAO  
           FROM KORVA_MAT.ESTOQUE E,
                KORVA_MAT.ENDERECO_ALMOXARIFADO EA
          WHERE EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO 
            AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL
            AND E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO)");

const QStringList SqlDescricaoUnidade = platform::sqlLines(uR"(
SELECT descricao FROM korva_mat.unidade_medida WHERE codigo_unidade_medida = :codigo_unidade_medida)");

} // namespace

// Returns a reference to a constant built during static initialisation, so it must not be called
// from the initialiser of another file's static object.
const QStringList &SqlPropostaEmbalagens()
{
    return SqlEmbalagens;
}

MaterialDoItem PropostaItemBalanco::Material(double material, double almoxarifado, const QDate &data) const
{
    Query q(&m_db);
    q.setSql(SqlMaterial);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    q.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(almoxarifado);
    q.param(QStringLiteral("DATA")).setAsDate(data);
    q.open();
    // An unknown code gives three null values instead of an error; the caller tells it by the null
    // name.
    if (q.isEmpty())
        return {};
    return {q.fieldByName(QStringLiteral("NOME")).value(), q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).value(),
            q.fieldByName(QStringLiteral("ESTOQUE")).value()};
}

// The split is taken at the count's own warehouse and date, not today's stock. The units are
// filled before the split because the split replaces a unit only where it differs from the one
// already in the slot.
ItemProposto PropostaItemBalanco::Propoe(double material, const ChaveBalanco &contagem, double item) const
{
    ItemProposto p;
    {
        Query q(&m_db);
        q.setSql(SqlUnidades);
        q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
        q.open();
        // Takes the units with the smallest factors, at most one per slot. Units beyond the third
        // are dropped, and with fewer units the remaining slots keep a null unit. The query is
        // distinct on description, code and factor together, so one unit with two factors takes
        // two slots.
        for (QuantidadeProposta &u : p.quantidades) {
            if (q.eof())
                break;
            u.unidade = q.fieldByName(QStringLiteral("Codigo")).value();
            u.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).value();
            q.next();
        }
    }

    // each proposed quantity with the packaging unit it was computed for: two units of one
    // factor (a dozen and a pack of 12) must not swap places
    const EmbalagemProposta e = Embalagens(material, contagem.almoxarifado, contagem.data);
    // Both arrays follow the slot order, and the assertion below checks only this one, so another
    // typed quantity needs an entry in each.
    const QString unidades[] = {e.unidade1, e.unidade2, e.unidade3};
    const double quantidades[] = {e.emb1, e.emb2, e.emb3};
    static_assert(std::size(unidades) == NumeroDeQuantidades, "one packaging per typed quantity");
    for (int i = 0; i < NumeroDeQuantidades; ++i) {
        QuantidadeProposta &u = p.quantidades[i];
        // With slots holding units A, B, C and packagings in A, C, B, the first slot stays and the
        // other two take C and B with their descriptions read again. A packaging without a unit
        // leaves the slot's unit alone.
        if (!unidades[i].isEmpty() && unidades[i] != u.unidade.toString()) {
            u.unidade = unidades[i];
            Query d(&m_db);
            d.setSql(SqlDescricaoUnidade);
            d.param(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).setAsString(unidades[i]);
            d.open();
            // A unit without a row gets a null description, so the replaced unit's text does not
            // stay beside the new code.
            u.descricao = d.isEmpty() ? QVariant() : d.fieldByName(QStringLiteral("DESCRICAO")).value();
        }
        // Set whether or not the unit was replaced. A material without a first packaging product
        // gets 0 in each slot and keeps the units listed above.
        u.quantidade = quantidades[i];
    }

    // Has to follow the loop that sets the quantities, since it puts them back to zero. The units
    // stay, so a further quantity can still be typed for the material.
    p.jaContado = VerificacaoItemBalanco(m_db).QuantidadeJaContada(contagem.sequencial, material, item);
    if (p.jaContado.isValid())
        for (QuantidadeProposta &u : p.quantidades)
            u.quantidade = 0;

    p.custoMedio = CustoMedio(contagem.sequencial, material);

    Query endereco(&m_db);
    endereco.setSql(SqlEndereco);
    endereco.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    endereco.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(contagem.almoxarifado);
    endereco.open();
    p.endereco = endereco.isEmpty() ? QVariant() : endereco.fieldByName(QStringLiteral("DESCRICAO")).value();
    return p;
}

// An empty optional means the query found no row for the count. A row always gives a value, even
// when the database has no cost for the material, so callers cannot tell that case from the
// optional alone.
std::optional<double> PropostaItemBalanco::CustoMedio(double balanco, double material) const
{
    Query q(&m_db);
    q.setSql(SqlCustoMedio);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.fieldByName(QStringLiteral("CUSTO_MEDIO")).asFloat();
}

EmbalagemProposta PropostaItemBalanco::Embalagens(double material, double almoxarifado, const QDate &data) const
{
    Query q(&m_db);
    q.setSql(SqlEmbalagens);
    q.param(QStringLiteral("MATERIAL")).setAsFloat(material);
    q.param(QStringLiteral("ALMOXARIFADO")).setAsFloat(almoxarifado);
    q.param(QStringLiteral("DATA_BASE")).setAsDate(data);
    q.open();
    EmbalagemProposta p;
    // The first packaging product is an inner join, so its absence gives no row. The defaults,
    // zero quantities and empty units, let Propoe use the result without testing encontrada.
    if (q.isEmpty())
        return p;
    p.encontrada = true;
    p.emb1 = q.fieldByName(QStringLiteral("EMB_1")).asFloat();
    p.emb2 = q.fieldByName(QStringLiteral("EMB_2")).asFloat();
    p.emb3 = q.fieldByName(QStringLiteral("EMB_3")).asFloat();
    // The second and third packagings are outer joins, so their units can be null even when a row
    // is found; Propoe takes an empty text as no such packaging.
    p.unidade1 = q.fieldByName(QStringLiteral("UNIDADE_1")).asString();
    p.unidade2 = q.fieldByName(QStringLiteral("UNIDADE_2")).asString();
    p.unidade3 = q.fieldByName(QStringLiteral("UNIDADE_3")).asString();
    return p;
}

} // namespace korva
