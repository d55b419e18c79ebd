#pragma once
// The grid views of the component platform's grid control: a table view and a banded table view
// over a dataset. They show and behave as the data grid does; they are their own classes
// because the framework treats them apart from a plain data grid: the Enter rule of the plain
// windows leaves them alone, view-only mode does not touch them, and a browse window prints
// them with the other listing.

#include "platform/widgets/DbGrid.h"

namespace korva {

class GridTableView : public platform::DbGrid {
    Q_OBJECT
public:
    using platform::DbGrid::DbGrid;
};

class GridBandedTableView : public platform::DbGrid {
    Q_OBJECT
public:
    using platform::DbGrid::DbGrid;
};

} // namespace korva
