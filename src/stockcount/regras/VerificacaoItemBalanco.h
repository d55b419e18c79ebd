#pragma once
// The checks of a count item, without a window: before it is saved, the units of its typed
// quantities, the quantity in the material's stock unit, the unit value and the material's
// type; while it is typed, a material counted by barcode only and what the count already holds
// of a material. The windows show the messages; what they name comes from here.

#include "platform/dataset/Database.h"
#include "platform/dataset/Dataset.h"

#include <QString>
#include <QVariant>

namespace korva {

struct ItemVerificado {
    enum class Resultado {
        Valido,
        UnidadeInvalida,     // a unit the material does not accept (`quantidade`, `unidade`)
        ValorUnitarioZero,   // something counted at no unit value
        NaoEMaterial,        // the material is not of type "M" (or does not exist)
    };
    Resultado resultado = Resultado::Valido;
    int quantidade = 0;   // UnidadeInvalida: the 1st, 2nd or 3rd quantity
    QString unidade;      // UnidadeInvalida: its unit as typed

    bool valido() const { return resultado == Resultado::Valido; }
};

class VerificacaoItemBalanco {
public:
    explicit VerificacaoItemBalanco(platform::Database &db) : m_db(db) {}

    // Every check, in this order, stopping at the first refusal: the unit of the 1st quantity,
    // of the 2nd and 3rd when they are above zero; then QUANTIDADE (the three converted into the
    // stock unit by the database) and QUANTIDADE_ESTOQUE (the ledger's book stock on the count's
    // day) are written into the item; the unit
    // value is above zero when anything was counted, and set to zero when nothing was; the
    // material is of type "M".
    ItemVerificado Verifica(platform::Dataset &item) const;

    // The unit is one the material accepts: its own, a packaging's or an equivalent unit.
    bool UnidadeAceita(double material, const QString &unidade) const;
    // The three typed quantities of the item in the material's stock unit.
    QVariant QuantidadeConvertida(const platform::Dataset &item) const;
    // The material exists and is of type "M".
    bool EMaterial(double material) const;

    // The company counts the material by barcode only (KORVA_MAT.MATERIAL_SAIDA_CODBARRAS).
    bool ObrigaCodigoBarras(double empresa, double material) const;
    // What the count already holds of the material on other rows than `item` and in its
    // barcode readings not yet merged, in its stock unit; invalid when it holds none.
    QVariant QuantidadeJaContada(double balanco, double material, double item) const;

private:
    platform::Database &m_db;
};

} // namespace korva
