// Cached updates sent together in pipeline mode: thousands of changes, in the order they were
// made, across several chunks; a refused row in a later chunk writes nothing and leaves the
// connection usable.

#include "TestDb.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"

#include <QTest>

using namespace platform;

class TestCachedApplyBatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void manyChangesApplyInOrder();
    void refusedRowInALaterChunkWritesNothing_data();
    void refusedRowInALaterChunkWritesNothing();

private:
    void insertRows(int from, int to);
    QString db(const QString &sql) { return testdb::scalar(m_raw, sql); }

    PGconn *m_raw = nullptr;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<UpdateSql> m_upd;
    std::unique_ptr<Query> m_q;
};

void TestCachedApplyBatch::initTestCase()
{
    m_raw = testdb::rawConnect();
    m_db = testdb::open();
}

void TestCachedApplyBatch::cleanupTestCase()
{
    m_q.reset();
    m_db.reset();
    PQfinish(m_raw);
}

void TestCachedApplyBatch::init()
{
    testdb::run(m_raw, R"(
        drop table if exists public.t_lote;
        create table public.t_lote (id numeric(9) primary key, nome varchar(30) not null, qtd numeric(15,3));
        insert into public.t_lote select g, 'Antigo ' || g, g from generate_series(1, 10) g;)");
    m_upd = std::make_unique<UpdateSql>();
    m_upd->setInsertSql({"insert into public.t_lote (id, nome, qtd) values (:id, :nome, :qtd)"});
    m_upd->setModifySql({"update public.t_lote set id = :id, nome = :nome, qtd = :qtd where id = :old_id"});
    m_upd->setDeleteSql({"delete from public.t_lote where id = :old_id"});
    m_q = std::make_unique<Query>(m_db.get());
    m_q->setSql({"select id, nome, qtd from public.t_lote order by id"});
    m_q->setCachedUpdates(true);
    m_q->setUpdateObject(m_upd.get());
    m_q->open();
}

void TestCachedApplyBatch::insertRows(int from, int to)
{
    for (int i = from; i <= to; ++i) {
        m_q->append();
        m_q->fieldByName("id").setValue(i);
        m_q->fieldByName("nome").setValue(QString("Novo %1").arg(i));
        m_q->fieldByName("qtd").setValue(i / 4.0);
        m_q->post();
    }
}

void TestCachedApplyBatch::manyChangesApplyInOrder()
{
    // Deleting row 1 and inserting a new row 1 only works in that order; renaming key 2 to
    // 2002 and inserting a new 2 likewise.
    m_q->first();
    m_q->remove();
    m_q->first();
    m_q->edit();
    m_q->fieldByName("id").setValue(2002);
    m_q->fieldByName("qtd").setValue(1234.5);
    m_q->post();
    insertRows(1, 2);
    insertRows(3000, 5500);   // more than two chunks

    m_q->applyUpdates();
    m_q->commitUpdates();
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(db("select count(*) from public.t_lote"), "2512");
    QCOMPARE(db("select nome from public.t_lote where id = 1"), "Novo 1");
    QCOMPARE(db("select nome || ' ' || qtd from public.t_lote where id = 2002"), "Antigo 2 1234.500");
    QCOMPARE(db("select qtd from public.t_lote where id = 5500"), "1375.000");
}

void TestCachedApplyBatch::refusedRowInALaterChunkWritesNothing_data()
{
    QTest::addColumn<bool>("callerTransaction");
    QTest::newRow("own transaction") << false;
    QTest::newRow("caller's transaction") << true;
}

void TestCachedApplyBatch::refusedRowInALaterChunkWritesNothing()
{
    QFETCH(bool, callerTransaction);
    insertRows(100, 1800);
    insertRows(5, 5);   // key taken: refused by the server
    insertRows(1801, 1900);

    if (callerTransaction)
        m_db->startTransaction();
    try {
        m_q->applyUpdates();
        QFAIL("the apply should have failed");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), "23505");
    }
    if (callerTransaction) {
        QVERIFY(m_db->inTransaction());   // the caller rolls back
        m_db->rollback();
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(db("select count(*) from public.t_lote"), "10");
    QVERIFY(m_q->updatesPending());   // the cache stays for another try

    // The connection is back to plain statements.
    Query after(m_db.get());
    after.setSql({"select count(*) n from public.t_lote where id <= :id"});
    after.param("id").setAsInteger(5);
    after.open();
    QCOMPARE(after.field(0).asInteger(), 5);
}

QTEST_MAIN(TestCachedApplyBatch)
#include "tst_cached_apply_batch.moc"
