#pragma once
// A count per material, as finalising posts it: the database's one definition
// (pkg_balanco.materiais) of each material's counted quantity in the stock unit (its rows and its
// barcode readings not yet merged), book stock at the end of the count day from the ledger,
// net difference, the unit value it is posted at and its value to the cent. Every figure a user
// sees of a count before it is finalised (the review's differences and totals, the sheet, the
// confirmation) comes from it; a material on several rows has one difference.

#include "platform/dataset/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace korva {

struct MaterialDoBalanco {
    double material = 0;
    double quantidade = 0, estoque = 0, diferenca = 0;
    double custoUnitario = 0, valor = 0;
};

// The shortages (materials counted below their book stock) and surpluses of a count, with the
// quantity and the value finalising posts for them.
struct TotaisDoBalanco {
    int faltas = 0, sobras = 0;
    double quantidadeFaltas = 0, quantidadeSobras = 0;
    double valorFaltas = 0, valorSobras = 0;

    // The materials finalising adjusts.
    int ajustados() const { return faltas + sobras; }
    // Adds a material's figures (sinal +1) or takes them away again (-1).
    void soma(const MaterialDoBalanco &m, int sinal = 1);
    bool operator==(const TotaisDoBalanco &) const = default;
};

// A material whose book stock moved after it was counted: a movement dated on or before the
// count day entered since (a late receipt, another count's adjustment).
struct EstoqueMudado {
    double material = 0;
    QString nome;
    double contado = 0;   // the book stock its rows were typed against
    double agora = 0;     // the ledger's now
};

class MateriaisBalanco {
public:
    explicit MateriaisBalanco(platform::Database &db) : m_db(db) {}

    // The whole count's totals.
    TotaisDoBalanco Totais(double balanco) const;
    // One material of the count; nothing when the count holds none of it.
    std::optional<MaterialDoBalanco> Material(double balanco, double material) const;
    // The count's materials whose book stock is not what their rows were typed against, by code.
    QList<EstoqueMudado> EstoquesMudados(double balanco) const;

private:
    platform::Database &m_db;
};

} // namespace korva
