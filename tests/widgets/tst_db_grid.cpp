// The data grid over a cached query: what it shows, its current row kept with the dataset's,
// title clicks, double clicks and the Enter move to the next column.

#include "TestDb.h"

#include "platform/dataset/Query.h"
#include "platform/widgets/DbGrid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace platform;

// Each test runs against its own query and grid, built by init over one table that initTestCase
// fills once. The tests delete and edit rows, but only in the query's cached updates, which none
// of them applies, so the next test finds the same three rows again.
class TestDbGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showsColumnsAsDefined();
    void currentRowFollowsTheDataset();
    void clickingARowScrollsTheDataset();
    void titleClickReportsTheColumn();
    void doubleClickIsSignalled();
    void nextColumnWraps_data();
    void nextColumnWraps();

private:
    QStringList column(int c) const;
    QPoint cellCentre(int row, int column) const;

    PGconn *m_raw = nullptr;
    // Declared in the order they depend on each other, so that destruction in reverse order also
    // takes the grid first, then the query, then the database.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Query> m_q;
    std::unique_ptr<DbGrid> m_grid;
};

void TestDbGrid::initTestCase()
{
    m_raw = testdb::rawConnect();
    // The rows hold the cases for display: a null quantity, a null obs, a quantity below one and a
    // valor long enough to need two thousands separators.
    testdb::run(m_raw, R"(
        create table public.t_estoque (codigo numeric(6) primary key, nome varchar(40), quantidade numeric(15,3),
                                       valor numeric(15,6), obs varchar(20));
        insert into public.t_estoque values (10, 'Cimento', 1234.5, 25.75, 'a'), (20, 'Areia', 0.25, 3, null),
                                            (30, 'Brita', null, 1234567.891234, 'c');)");
    m_db = testdb::open();
}

void TestDbGrid::cleanupTestCase()
{
    m_db.reset();
    // The raw connection is a plain libpq handle that no smart pointer owns, so it has to be
    // finished by hand.
    PQfinish(m_raw);
}

void TestDbGrid::init()
{
    m_q = std::make_unique<Query>(m_db.get());
    // The order by fixes the row numbers the tests count on: 10 is row 0, 20 is row 1 and 30 is
    // row 2.
    m_q->setSql({"select codigo, nome, quantidade, valor, obs from public.t_estoque order by codigo"});
    m_q->setCachedUpdates(true);
    m_q->open();
    m_q->fieldByName("quantidade").setDisplayFormat(",0.000");
    m_q->fieldByName("valor").setDisplayFormat(",0.000000");

    m_grid = std::make_unique<DbGrid>();
    m_grid->setObjectName("cxGrid1");
    m_grid->setDataset(m_q.get());
    // The field is written in another case than in the query and must still be found. Valor starts
    // hidden through its last value, and obs, with a width of -1, gets DefaultColumnWidth.
    m_grid->setColumns({{"CODIGO", "Material", 76},
                        {"nome", "Nome", 181, Qt::AlignCenter},
                        {"quantidade", "Conferida", 71},
                        {"valor", "Valor", 66, {}, false},
                        {"obs", "", -1}});
    m_grid->resize(600, 200);
    m_grid->show();
    // The tests click at cell positions, which are only dependable once the window is shown and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void TestDbGrid::cleanup()
{
    // The grid holds a plain pointer to the query, so it goes first.
    m_grid.reset();
    m_q.reset();
}

// Reads the display text from the model and not from the screen, so it works for a hidden column
// such as 3 too.
QStringList TestDbGrid::column(int c) const
{
    QStringList out;
    for (int r = 0; r < m_grid->model()->rowCount(); ++r)
        out << m_grid->model()->index(r, c).data().toString();
    return out;
}

// The point is in viewport coordinates, so clicks at it must be sent to the grid's viewport and
// not to the grid itself.
QPoint TestDbGrid::cellCentre(int row, int column) const
{
    return m_grid->visualRect(m_grid->model()->index(row, column)).center();
}

void TestDbGrid::showsColumnsAsDefined()
{
    QCOMPARE(column(0), (QStringList{"10", "20", "30"}));
    // A null quantity shows as empty text, not as 0,000, while 0.25 is filled up to three
    // decimals.
    QCOMPARE(column(2), (QStringList{"1.234,500", "0,250", ""}));
    QCOMPARE(column(3), (QStringList{"25,750000", "3,000000", "1.234.567,891234"}));

    QHeaderView *h = m_grid->horizontalHeader();
    QStringList titles;
    // The header's count includes hidden sections, which is why Valor is among the titles
    // expected.
    for (int c = 0; c < h->count(); ++c)
        titles << m_grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Material", "Nome", "Conferida", "Valor", "obs"}));
    QCOMPARE(h->sectionSize(0), 76);
    QCOMPARE(h->sectionSize(4), DbGrid::DefaultColumnWidth);
    QVERIFY(m_grid->isColumnHidden(3));

    // Reopened, the grid keeps its columns.
    m_q->close();
    m_q->open();
    QVERIFY(m_grid->isColumnHidden(3));
    QCOMPARE(h->sectionSize(1), 181);
    m_grid->setColumnVisible(3, true);
    QVERIFY(!m_grid->isColumnHidden(3));
}

void TestDbGrid::currentRowFollowsTheDataset()
{
    QCOMPARE(m_grid->currentIndex().row(), 0);
    m_q->last();
    QCOMPARE(m_grid->currentIndex().row(), 2);
    m_q->prior();
    QCOMPARE(m_grid->currentIndex().row(), 1);

    m_q->remove();   // the row after the deleted one becomes current
    // Removing row 1 moves record 30 up from row 2, so the row number stays 1 while the record
    // under it is another.
    QCOMPARE(m_q->currentRow(), 1);
    QCOMPARE(m_grid->currentIndex().row(), 1);
    QCOMPARE(column(0), (QStringList{"10", "30"}));

    m_q->append();
    // Two rows are left at this point, so the appended one is row 2.
    QCOMPARE(m_grid->currentIndex().row(), 2);
    m_q->cancel();
    // Compared with the dataset's own row and not with a number, so the check holds whichever row
    // cancel returns to.
    QCOMPARE(m_grid->currentIndex().row(), m_q->currentRow());
}

void TestDbGrid::clickingARowScrollsTheDataset()
{
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    QCOMPARE(m_q->currentRow(), 2);
    QCOMPARE(m_q->fieldByName("nome").asString(), "Brita");
    // A click sets both halves of the position: the row goes to the dataset, the column stays with
    // the grid.
    QCOMPARE(m_grid->selectedColumn(), 1);

    m_grid->setFocus();
    QTest::keyClick(m_grid.get(), Qt::Key_Up);
    QCOMPARE(m_q->currentRow(), 1);

    // Leaving a row being edited posts it, as any scroll does.
    m_q->edit();
    m_q->fieldByName("obs").setValue("novo");
    // Ctrl+Home moves from row 1, still in edit, to row 0. The post is seen in the Browse state
    // and in the new text at row 1, the row just left.
    QTest::keyClick(m_grid.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_q->currentRow(), 0);
    QCOMPARE(m_q->state(), Dataset::State::Browse);
    QCOMPARE(column(4).at(1), "novo");
}

void TestDbGrid::titleClickReportsTheColumn()
{
    QSignalSpy spy(m_grid.get(), &DbGrid::titleClicked);
    QHeaderView *h = m_grid->horizontalHeader();
    // The section's position allows for any horizontal scrolling, and 10 pixels further right
    // lands inside the title, off its border.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 10, h->height() / 2));
    QCOMPARE(spy.count(), 1);
    const auto c = spy.at(0).at(0).value<GridColumn>();
    QCOMPARE(c.field, "quantidade");
    QCOMPARE(c.title, "Conferida");
    QCOMPARE(m_q->currentRow(), 0);   // a title click leaves the current row alone
}

void TestDbGrid::doubleClickIsSignalled()
{
    QSignalSpy spy(m_grid.get(), &DbGrid::dblClick);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QCOMPARE(spy.count(), 1);
    // The double click also makes its row current, from row 0 to row 1.
    QCOMPARE(m_q->currentRow(), 1);
}

void TestDbGrid::nextColumnWraps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("expected");

    // Each case gives the starting column, the hidden columns and the column expected. With 3
    // hidden, a move from 2 lands on 4; with 0 and 3 hidden, a move from 4 wraps past 0 to 1.
    QTest::newRow("middle") << 1 << QList<int>{3} << 2;
    QTest::newRow("over a hidden column") << 2 << QList<int>{3} << 4;
    QTest::newRow("last wraps to first") << 4 << QList<int>{3} << 0;
    QTest::newRow("last visible wraps") << 3 << QList<int>{4} << 0;
    QTest::newRow("to the first visible") << 4 << QList<int>{0, 3} << 1;
}

void TestDbGrid::nextColumnWraps()
{
    QFETCH(int, from);
    QFETCH(QList<int>, hidden);
    QFETCH(int, expected);

    // Sets every column, shown or hidden, because init leaves column 3 hidden and the case
    // starting from 3 needs it visible.
    for (int c = 0; c < m_grid->model()->columnCount(); ++c)
        m_grid->setColumnVisible(c, !hidden.contains(c));
    // The middle row is used so that a wrap that also moved to the next row, or back to the first,
    // would be noticed.
    m_q->moveTo(1);
    m_grid->setSelectedColumn(from);
    m_grid->selectNextColumn();
    QCOMPARE(m_grid->selectedColumn(), expected);
    QCOMPARE(m_grid->currentIndex().row(), 1);   // same row
    QCOMPARE(m_q->currentRow(), 1);
}

QTEST_MAIN(TestDbGrid)
#include "tst_db_grid.moc"
