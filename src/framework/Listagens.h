#pragma once
// How a browse window prints its list: the listing reports register one function per kind of
// grid. Each builds its listing from the grid, titles it, shows the preview and releases it.
// A kind without a function prints nothing.

#include <QString>

#include <functional>

namespace platform { class DbGrid; }

namespace korva {

class GridTableView;
class GridBandedTableView;

struct Listagens {
    std::function<void(platform::DbGrid &grid, const QString &titulo)> dataGrid;
    std::function<void(GridTableView &view, const QString &titulo)> tableView;
    std::function<void(GridBandedTableView &view, const QString &titulo)> bandedView;
};

// Returns the set it replaces.
Listagens SetListagens(Listagens listagens);
const Listagens &ListagensAtuais();

} // namespace korva
