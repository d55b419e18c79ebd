#pragma once
// A count item (KORVA_MAT.ITEM_BALANCO, read through KORVA_MAT.V_ITEM_BALANCO): what was counted
// of one material, typed in up to three units. QUANTIDADE is that count in the material's stock
// unit (the typed quantities converted by the database), QUANTIDADE_ESTOQUE the book stock on
// the count's date, VALOR_UNITARIO the unit value the difference is valued at.
//
// The typed quantities are one table, QuantidadesDoItem: code that walks them walks the table.
// A fourth unit is a row here, the database's columns (table and view) and item entry's layout;
// the statements that write an item and convert its quantities are built from the table.

#include "platform/dataset/Dataset.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>

namespace korva {

// One typed quantity of an item and its unit.
struct QuantidadeDoItem {
    int ordinal;               // 1 for the first quantity
    const char *campo;         // the typed quantity: QUANTIDADE_DIGITADA, QUANTIDADE_DIGITADA2...
    const char *unidade;       // its unit: CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA2...
    const char *descricao;     // the unit's description in the view: DESCRICAO_UNIDADE_MEDIDA...
    const char *rotulo;        // its caption in item entry (source text, context of item entry)
    const char *titulo;        // its column title in the items grid (source text, context of the detail window)

    QString Campo() const { return QLatin1String(campo); }
    QString Unidade() const { return QLatin1String(unidade); }
    QString Descricao() const { return QLatin1String(descricao); }
};

inline constexpr std::array<QuantidadeDoItem, 3> QuantidadesDoItem{{
    {1, "QUANTIDADE_DIGITADA", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA",
     QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe_Item", "Quantidade1"),
     QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe", "Q1")},
    {2, "QUANTIDADE_DIGITADA2", "CODIGO_UNIDADE_MEDIDA2", "DESCRICAO_UNIDADE_MEDIDA2",
     QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe_Item", "Quantidade2"),
     QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe", "Q2")},
    {3, "QUANTIDADE_DIGITADA3", "CODIGO_UNIDADE_MEDIDA3", "DESCRICAO_UNIDADE_MEDIDA3",
     QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe_Item", "Quantidade3"),
     QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe", "Q3")},
}};

inline constexpr int NumeroDeQuantidades = int(QuantidadesDoItem.size());

// The sum of an item's typed quantities: nothing was counted when it is zero.
double SomaDigitada(const platform::Dataset &item);

// The quantity fields of an item shown with the quantity mask: QUANTIDADE, the typed ones,
// QUANTIDADE_ESTOQUE and QUANTIDADE_DIFERENCA.
QStringList CamposDeQuantidade();

// A new item typed by hand: every typed quantity, the stock, the converted quantity, the unit
// value and the value zero, origin "M".
void PreencheItemNovo(platform::Dataset &item);

// The statements of the items' update object. Empty typed quantities are stored as 0.
QStringList SqlInsereItem();
QStringList SqlAlteraItem();
QStringList SqlExcluiItem();
// The typed quantities of an item converted into the material's stock unit and summed
// (parameters CODIGO_MATERIAL and each quantity's field and unit field): column QUANTIDADE.
QStringList SqlQuantidadeConvertida();

} // namespace korva
