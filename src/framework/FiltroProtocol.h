#pragma once
// The browse window's side of the filter builder. The builder is a dialog created for each use:
// the caller fills it, calls Filtro, reads back what it needs and releases it. The builder
// registers a factory here; without one the filter command does nothing.

#include "platform/dataset/FieldType.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform { class Query; }

namespace korva {

// One parameter of the filtered query, as the builder saw it when Filtro ran.
struct ParametroFiltro {
    QVariant valor;
    QString nome;
    platform::FieldType tipo = platform::FieldType::Unknown;
};

class FiltroGlobal {
public:
    virtual ~FiltroGlobal() = default;

    QString SQL_MAINTABLE;       // the unfiltered statement, wrapped as a derived table
    QString CONDICAO_EXTRA;      // always joined to the criterion by AND; empty for none
    int ParametersCount = 0;
    QList<ParametroFiltro> ParametersValues;

    // The criterion box (MemoWhere) and the sort order list (ListFieldOrderSelect, comma text).
    virtual QString criterio() const = 0;
    virtual void setCriterio(const QString &text) = 0;
    virtual QString ordem() const = 0;
    virtual void setOrdem(const QString &commaText) = 0;

    // The statement to run: the new one on OK (or, hidden, when its test passed), otherwise the
    // current statement of `mainTable` unchanged. Hidden and failing: shows its message and
    // throws a SilentAbort.
    virtual QString Filtro(platform::Query &mainTable, bool oculto) = 0;
};

using FiltroGlobalFactory = std::function<std::unique_ptr<FiltroGlobal>()>;

// Returns the factory it replaces.
FiltroGlobalFactory SetFiltroGlobalFactory(FiltroGlobalFactory factory);
std::unique_ptr<FiltroGlobal> CriaFiltroGlobal();   // null without a factory

} // namespace korva
