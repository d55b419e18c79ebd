#pragma once
// What the search suites share: the data module on the suite's database (company 1), and a
// watch that acts on a modal dialog once it shows.

#include "../support/ModuleDatabase.h"
#include "../support/ModalWatch.h"

#include "data/U_Datamodule_Library.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace searchtest {

using Database = ::ModuleDatabase;
using ::ModalWatch;

// The texts of one column of a view, top to bottom.
inline QStringList columnTexts(const QAbstractItemView *view, int column)
{
    QStringList out;
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

// A click on a column's title, as the user makes it.
inline void clickTitle(QTableView *view, int column)
{
    QHeaderView *h = view->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 4, h->height() / 2));
}

// A double click on a cell.
inline void doubleClickCell(QTableView *view, int row, int column)
{
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace searchtest
