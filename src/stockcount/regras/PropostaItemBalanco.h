#pragma once
// What item entry proposes for a material typed into a new item, without a window: the
// material's name, stock unit and book stock on the count's date; its accepted units by
// ascending factor; the book stock split over its three packagings (each quantity with the
// packaging unit it was computed for), or zero everywhere when the count already holds the
// material (its book stock is in the count once already); its average cost on the count's date;
// and its storage address in the count's warehouse. Item entry writes them into the item and
// says what the count already holds.

#include "stockcount/regras/FinalizacaoBalanco.h"
#include "stockcount/regras/ItemBalanco.h"

#include "platform/dataset/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace korva {

// The book stock of a material split over its three packagings (products coded from the
// material code): whole first packagings, whole second ones in the rest, single units last.
struct EmbalagemProposta {
    bool encontrada = false;   // false: the material has no first packaging product
    double emb1 = 0, emb2 = 0, emb3 = 0;
    // the unit of each packaging the quantities were computed for (empty: no such packaging)
    QString unidade1, unidade2, unidade3;
};

// The material as item entry shows it; all null for a code that is no material.
struct MaterialDoItem {
    QVariant nome, unidade, estoque;   // NOME_MATERIAL, UNIDADE_MEDIDA_MATERIAL, QUANTIDADE_ESTOQUE
};

// One typed quantity proposed, in the order of QuantidadesDoItem.
struct QuantidadeProposta {
    QVariant unidade, descricao;   // null: no unit to propose
    double quantidade = 0;
};

struct ItemProposto {
    std::array<QuantidadeProposta, NumeroDeQuantidades> quantidades;
    // what the count holds of the material on other rows, in its stock unit; invalid when it
    // holds none (the quantities are zero when it holds some)
    QVariant jaContado;
    std::optional<double> custoMedio;   // none when the count cannot be found
    QVariant endereco;                  // null: no address in the warehouse
};

class PropostaItemBalanco {
public:
    explicit PropostaItemBalanco(platform::Database &db) : m_db(db) {}

    MaterialDoItem Material(double material, double almoxarifado, const QDate &data) const;
    // The whole proposal for `material` in item `item` of `contagem`.
    ItemProposto Propoe(double material, const ChaveBalanco &contagem, double item) const;
    // The material's average cost on the count's date, in the count's company.
    std::optional<double> CustoMedio(double balanco, double material) const;
    EmbalagemProposta Embalagens(double material, double almoxarifado, const QDate &data) const;

private:
    platform::Database &m_db;
};

// The statement of the packaging split; parameters MATERIAL, ALMOXARIFADO and DATA_BASE.
const QStringList &SqlPropostaEmbalagens();

} // namespace korva
