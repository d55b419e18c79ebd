#pragma once
// What the search suites share: the data module on the suite's database (company 1), and a
// watch that acts on a modal dialog once it shows.

#include "../dataset/TestDb.h"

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

struct Database {
    std::unique_ptr<korva::TDataModule_Library> dm;
    PGconn *raw = nullptr;

    void setUp()
    {
        dm = std::make_unique<korva::TDataModule_Library>();
        raw = testdb::rawConnect();
        dm->Database1->attach(raw);
        dm->SetEmpresa(1);
    }
    void tearDown()
    {
        dm->Database1->detach();
        dm.reset();
        PQfinish(raw);
    }
    QString scalar(const QString &sql) const { return testdb::scalar(raw, sql); }
};

// Runs `act` on the modal dialog once it shows; closes it (Cancel) if `act` left it open.
// `seen` stays false when no dialog showed within the time given.
struct ModalWatch {
    bool seen = false;
    std::function<void(QWidget *)> act;
    QPointer<QTimer> timer;
    explicit ModalWatch(std::function<void(QWidget *)> f, int timeoutMs = 5000) : act(std::move(f))
    {
        timer = new QTimer;
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        QObject::connect(timer, &QTimer::timeout, [this, elapsed, timeoutMs] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                seen = true;
                timer->stop();
                timer->deleteLater();
                if (act)
                    act(w);
                if (w->isVisible())
                    w->close();
            } else if (elapsed->elapsed() > timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
    // A watch that outlives its test must not act on the next test's dialog.
    ~ModalWatch() { delete timer.data(); }
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;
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
