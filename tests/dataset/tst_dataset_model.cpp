// The grid model and the data source over a cached query: what a grid and bound controls show
// while the user edits, inserts, deletes and reopens.

#include "TestDb.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/dataset/Query.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace platform;

// Drives a cached Query and checks what a DatasetModel shows of it and which signals a DataSource
// sends. The Database is shared by the whole run, while init builds a new query, model and model
// tester before each test and cleanup drops them after it. Changes stay in the query's cache and
// are not written to t_saldo, so each test starts from the same three rows. The tests act on the
// query alone; the model and the data source have to follow by themselves.
class TestDatasetModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showsRowsWithDisplayFormats();
    void reflectsEditsInsertsAndDeletes();
    void followsReopenWithOtherColumns();
    void dataSourceTellsBoundControls();

private:
    // The display text of one model column from top to bottom, which lets a whole column be
    // compared in one line.
    QStringList column(int c);
    // Members are destroyed in reverse order, so tester, model and query go before the database
    // they depend on. cleanup keeps the same order.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Query> m_q;
    std::unique_ptr<DatasetModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestDatasetModel::initTestCase()
{
    PGconn *raw = testdb::rawConnect();
    testdb::run(raw, "create table public.t_saldo (codigo numeric(6) primary key, nome varchar(40), quantidade numeric(15,3));"
                     "insert into public.t_saldo values (10, 'Cimento', 1234.5), (20, 'Areia', 0.25), (30, 'Brita', null);");
    PQfinish(raw);
    m_db = testdb::open();
}

void TestDatasetModel::init()
{
    m_q = std::make_unique<Query>(m_db.get());
    m_q->setSql({"select codigo, nome, quantidade from public.t_saldo order by codigo"});
    m_q->setCachedUpdates(true);
    m_model = std::make_unique<DatasetModel>(m_q.get());
    // Set before the query is open, so columns are tied to fields by name. CODIGO finds codigo in
    // any case, and an empty title falls back to the field name, as with nome.
    m_model->setColumns({{"CODIGO", "Código"}, {"nome", ""}, {"quantidade", "Qtde."}});
    // Checks begin/end pairs and counts on every change the tests make.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_q->open();
    m_q->fieldByName("quantidade").setDisplayFormat(",0.000");
}

void TestDatasetModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_q.reset();
}

void TestDatasetModel::cleanupTestCase() { m_db.reset(); }

QStringList TestDatasetModel::column(int c)
{
    QStringList out;
    for (int r = 0; r < m_model->rowCount(); ++r)
        out << m_model->index(r, c).data().toString();
    return out;
}

void TestDatasetModel::showsRowsWithDisplayFormats()
{
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Código"));
    QCOMPARE(m_model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("nome"));
    // The mask groups thousands with a point and writes a decimal comma: 1234.5 becomes 1.234,500.
    // The null of the third row stays empty and does not turn into 0,000.
    QCOMPARE(column(2), (QStringList{"1.234,500", "0,250", ""}));
    // The edit role gives the number itself, without the mask.
    QCOMPARE(m_model->index(0, 2).data(Qt::EditRole), QVariant(1234.5));
    QVERIFY(m_model->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    QTableView view;   // a real view reading through the model
    view.setModel(m_model.get());
    view.show();
    QCOMPARE(view.model()->index(1, 1).data().toString(), QString("Areia"));
}

void TestDatasetModel::reflectsEditsInsertsAndDeletes()
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_q->next();
    m_q->edit();
    // The grid shows the new value at the moment of assignment, before any post, and cancel brings
    // back 0,250.
    m_q->fieldByName("quantidade").setValue(2);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(column(2), (QStringList{"1.234,500", "2,000", ""}));   // while editing
    m_q->cancel();
    QCOMPARE(column(2), (QStringList{"1.234,500", "0,250", ""}));

    // The new row goes before the current one, Areia, so Cal appears in second place while it is
    // still being entered.
    m_q->insert();
    QCOMPARE(m_model->rowCount(), 4);
    m_q->fieldByName("nome").setValue("Cal");
    QCOMPARE(column(1), (QStringList{"Cimento", "Cal", "Areia", "Brita"}));
    m_q->post();
    m_q->first();
    m_q->remove();
    QCOMPARE(column(1), (QStringList{"Cal", "Areia", "Brita"}));
    // Undoes the posted insert and the delete together: Cal disappears and Cimento returns to its
    // old place.
    m_q->cancelUpdates();
    QCOMPARE(column(1), (QStringList{"Cimento", "Areia", "Brita"}));
    QCOMPARE(m_model->rowCount(), 3);
}

void TestDatasetModel::followsReopenWithOtherColumns()
{
    m_q->close();
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_model->fieldAt(0) == nullptr);
    // The new statement swaps the first two columns and leaves out quantidade, while the model
    // keeps the column list from init.
    m_q->setSql({"select nome, codigo from public.t_saldo where codigo > 10 order by codigo"});
    m_q->open();
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(column(0), (QStringList{"20", "30"}));          // columns follow names, not positions
    QCOMPARE(column(2), (QStringList{"", ""}));              // a column the statement lacks stays empty
}

void TestDatasetModel::dataSourceTellsBoundControls()
{
    DataSource ds(m_q.get());
    QSignalSpy data(&ds, &DataSource::dataChanged);
    QSignalSpy state(&ds, &DataSource::stateChanged);
    QSignalSpy scrolled(&ds, &DataSource::scrolled);

    m_q->next();
    QCOMPARE(scrolled.count(), 1);
    QVERIFY(data.count() >= 1);
    // next() may send more than one data signal, so the spy is emptied before single signals are
    // counted.
    data.clear();
    m_q->edit();
    QCOMPARE(ds.state(), Dataset::State::Edit);
    QCOMPARE(state.count(), 1);
    m_q->fieldByName("nome").setValue("Areia fina");
    // One assignment sends one signal. The post below brings the second state change, back from
    // editing.
    QCOMPARE(data.count(), 1);
    m_q->post();
    QCOMPARE(state.count(), 2);

    Query other(m_db.get());
    other.setSql({"select 1 x"});
    other.open();
    QSignalSpy switched(&ds, &DataSource::datasetChanged);
    ds.setDataset(&other);
    QCOMPARE(switched.count(), 1);
    data.clear();
    // Moves the old query after the switch. A connection left over from it would show up as a data
    // signal.
    m_q->next();   // the old dataset no longer reaches the controls
    QCOMPARE(data.count(), 0);
}

// QTableView needs a full widget application, which this macro creates.
QTEST_MAIN(TestDatasetModel)
#include "tst_dataset_model.moc"
