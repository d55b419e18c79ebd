/*
 * Builds the statements that write a count item and convert its typed quantities, and presets,
 * lists and sums an item's quantity fields. The insert, update and conversion texts are templates
 * with gaps, filled by walking QuantidadesDoItem, so columns, values and parameter names stay in
 * step with that table. The delete needs only the key and is fixed text.
 */
#include "stockcount/regras/ItemBalanco.h"

#include "platform/dataset/SqlParams.h"

namespace korva {

using platform::Dataset;

namespace {

// The item's statements around its typed quantities: %1 the quantities' columns, %2 their
// values (insert), or %1 their assignments (update).
const QString InsereItem = QStringLiteral(uR"(
insert into KORVA_MAT.ITEM_BALANCO
  (SEQUENCIAL_ITEM_BALANCO, SEQUENCIAL_BALANCO, CODIGO_MATERIAL, %1,
   QUANTIDADE, QUANTIDADE_ESTOQUE, VALOR_UNITARIO, VALOR, ORIGEM)
values
  (:SEQUENCIAL_ITEM_BALANCO, :SEQUENCIAL_BALANCO, :CODIGO_MATERIAL, %2,
   :QUANTIDADE, :QUANTIDADE_ESTOQUE, :VALOR_UNITARIO, :VALOR, :ORIGEM))");

// The row is found by the OLD_ key because the set list also assigns the key. The template
// supplies the comma after %1, so the joined assignments must not end with one.
const QString AlteraItem = QStringLiteral(uR"(
update KORVA_MAT.ITEM_BALANCO
set
  SEQUENCIAL_ITEM_BALANCO = :SEQUENCIAL_ITEM_BALANCO,
  SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO,
  CODIGO_MATERIAL = :CODIGO_MATERIAL,
%1,
  QUANTIDADE = :QUANTIDADE,
  QUANTIDADE_ESTOQUE = :QUANTIDADE_ESTOQUE,
  VALOR_UNITARIO = :VALOR_UNITARIO,
  VALOR = :VALOR,
  ORIGEM = :ORIGEM
where
  SEQUENCIAL_ITEM_BALANCO = :OLD_SEQUENCIAL_ITEM_BALANCO)");

const QStringList ExcluiItem = platform::sqlLines(uR"(
delete from KORVA_MAT.ITEM_BALANCO
where
  SEQUENCIAL_ITEM_BALANCO = :OLD_SEQUENCIAL_ITEM_BALANCO)");

// One typed quantity in the statements: %1 its field, %2 its unit field. An empty quantity is
// stored as 0.
const QString ValorDigitado = QStringLiteral("DECODE(:%1,NULL,0,:%1)");
// For the second quantity this gives QUANTIDADE_DIGITADA2 =
// DECODE(:QUANTIDADE_DIGITADA2,NULL,0,:QUANTIDADE_DIGITADA2). Only the quantity turns null into 0;
// an empty unit is stored as null.
const QString AtribuiDigitado = QStringLiteral("  %1 = DECODE(:%1,NULL,0,:%1),\n  %2 = :%2");

// %1 the sum of the quantities converted one by one (ConverteDigitado, joined by "+").
const QString QuantidadeConvertida = QStringLiteral(uR"(
  SELECT %1 quantidade
    FROM DUAL )");
const QString ConverteDigitado =
    QStringLiteral("pkg_conta_corrente_estoque.quantidade_convertida(:codigo_material,:%1,:%2)");

} // namespace

// Adds the numbers as typed, without converting units: 2 of one unit and 3 of another give 5. The
// result serves to tell whether something was typed, not as a stock quantity.
double SomaDigitada(const Dataset &item)
{
    double soma = 0;
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        soma += item.fieldByName(q.Campo()).asFloat();
    return soma;
}

QStringList CamposDeQuantidade()
{
    QStringList campos{QStringLiteral("QUANTIDADE")};
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        campos << q.Campo();
    campos << QStringLiteral("QUANTIDADE_ESTOQUE") << QStringLiteral("QUANTIDADE_DIFERENCA");
    return campos;
}

void PreencheItemNovo(Dataset &item)
{
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        item.fieldByName(q.Campo()).setValue(0);
    for (const char *f : {"QUANTIDADE_ESTOQUE", "QUANTIDADE", "VALOR_UNITARIO", "VALOR"})
        item.fieldByName(QLatin1String(f)).setValue(0);
    item.fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("M"));
}

QStringList SqlInsereItem()
{
    QStringList colunas, valores;
    // Each pass appends a quantity and its unit to both lists in the same order, since the insert
    // matches columns to values by position alone.
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        colunas << q.Campo() << q.Unidade();
        valores << ValorDigitado.arg(q.Campo()) << QLatin1Char(':') + q.Unidade();
    }
    return platform::sqlLines(InsereItem.arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
}

QStringList SqlAlteraItem()
{
    QStringList atribuicoes;
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        atribuicoes << AtribuiDigitado.arg(q.Campo(), q.Unidade());
    return platform::sqlLines(AlteraItem.arg(atribuicoes.join(QStringLiteral(",\n"))));
}

QStringList SqlExcluiItem()
{
    return ExcluiItem;
}

// Joins one conversion call per typed quantity with "+", three in all. In SQL a null term makes
// the whole sum null, so each call has to return a number for the total to have one.
QStringList SqlQuantidadeConvertida()
{
    QStringList parcelas;
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        parcelas << ConverteDigitado.arg(q.Campo().toLower(), q.Unidade().toLower());
    return platform::sqlLines(QuantidadeConvertida.arg(parcelas.join(QStringLiteral("\n       + "))));
}

} // namespace korva
