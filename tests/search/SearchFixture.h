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

// A search text that leaves its literal when backslashes are read as escapes and only the
// apostrophes were doubled: it then calls public.t_invade(), which writes a row into
// public.t_invasao, in every letter case and with every operator. A search is safe while
// t_invasao stays empty (Invasoes).
inline const QString TextoInvasor = QStringLiteral("\\' or public.t_invade() = 1 --");

struct Canario {
    const Database &db;
    explicit Canario(const Database &d) : db(d)
    {
        testdb::run(db.raw, "create table if not exists public.t_invasao (n int)");
        testdb::run(db.raw, "create or replace function public.t_invade() returns int language sql volatile "
                            "as 'insert into public.t_invasao values (1) returning 1'");
        testdb::run(db.raw, "delete from public.t_invasao");
    }
    // Rows the search text wrote.
    int Invasoes() const { return db.scalar("select count(*) from public.t_invasao").toInt(); }
    // Backslashes are plain characters with the setting on (the default), escapes with it off.
    void LiteraisPadrao(bool on) const
    {
        testdb::run(db.raw, QStringLiteral("set standard_conforming_strings = %1").arg(on ? "on" : "off"));
    }
};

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
