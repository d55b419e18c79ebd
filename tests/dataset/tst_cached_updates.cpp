// Cached updates written through the update object: one transaction, old values for keys,
// rollback with the cache kept, cancel.

#include "TestDb.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"

#include <QTest>

using namespace platform;

class TestCachedUpdates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void applyWritesEveryChangeInOneTransaction();
    void failingApplyRollsBackAndKeepsTheCache();
    void applyInsideOpenTransactionLeavesItToTheCaller();
    void rowChangedByOthersFailsTheApply();
    void cancelUpdatesRestoresRowsInPlace();
    void applyWithoutUpdateObjectIsRefused();

private:
    void openQuery();
    QStringList names();
    QString db(const QString &sql) { return testdb::scalar(m_raw, sql); }

    std::unique_ptr<Database> m_db;
    std::unique_ptr<Query> m_q;
    std::unique_ptr<UpdateSql> m_upd;
    PGconn *m_raw = nullptr;
};

void TestCachedUpdates::initTestCase()
{
    m_raw = testdb::rawConnect();
    m_db = testdb::open();
}

void TestCachedUpdates::cleanupTestCase()
{
    m_q.reset();
    m_db.reset();
    PQfinish(m_raw);
}

// Each test starts from the same three rows; tx records the transaction that wrote a row.
void TestCachedUpdates::init()
{
    testdb::run(m_raw, R"(
        drop table if exists public.t_conta;
        create table public.t_conta (id numeric(6) primary key, nome varchar(30) not null,
                                     saldo numeric(15,2), tx bigint default txid_current());
        insert into public.t_conta (id, nome, saldo) values (1, 'Caixa', 10), (2, 'Banco', 20), (3, 'Estoque', 30);)");
    m_upd = std::make_unique<UpdateSql>();
    m_upd->setInsertSql({"insert into public.t_conta (id, nome, saldo)", "values (:id, :nome, :saldo)"});
    m_upd->setModifySql({"update public.t_conta", "   set id = :id, nome = :nome, saldo = :saldo, tx = txid_current()",
                         " where id = :OLD_ID"});
    m_upd->setDeleteSql({"delete from public.t_conta where id = :old_id"});
    openQuery();
}

void TestCachedUpdates::openQuery()
{
    m_q = std::make_unique<Query>(m_db.get());
    m_q->setSql({"select id, nome, saldo from public.t_conta order by id"});
    m_q->setCachedUpdates(true);
    m_q->setUpdateObject(m_upd.get());
    m_q->open();
}

QStringList TestCachedUpdates::names()
{
    QStringList out;
    for (int r = 0; r < m_q->recordCount(); ++r)
        out << m_q->valueAt(r, 1).toString();
    return out;
}

void TestCachedUpdates::applyWritesEveryChangeInOneTransaction()
{
    Query &q = *m_q;
    q.edit();                                   // a key change: found through OLD_ID
    q.fieldByName("id").setValue(10);
    q.fieldByName("nome").setValue("Caixa geral");
    q.post();
    q.next();
    q.remove();                                 // Banco
    q.append();
    q.fieldByName("id").setValue(4);
    q.fieldByName("nome").setValue("Fornecedor");
    q.fieldByName("saldo").setValue(-1.5);
    q.post();
    QVERIFY(q.updatesPending());
    QCOMPARE(db("select count(*) from public.t_conta where id in (4, 10)"), QString("0"));

    q.applyUpdates();
    QCOMPARE(db("select string_agg(id || ':' || nome || ':' || saldo, ' ' order by id) from public.t_conta"),
             QString("3:Estoque:30.00 4:Fornecedor:-1.50 10:Caixa geral:10.00"));
    QCOMPARE(db("select count(distinct tx) from public.t_conta where id in (4, 10)"), QString("1"));
    QVERIFY(!m_db->inTransaction());
    // Applied but not yet committed to the cache: the old values are still the fetched ones.
    QVERIFY(q.updatesPending());
    q.first();
    QCOMPARE(q.fieldByName("id").oldValue(), QVariant(1.0));
    q.commitUpdates();
    QVERIFY(!q.updatesPending());
    QCOMPARE(q.fieldByName("id").oldValue(), QVariant(10.0));
    // The next change of the same row finds it under its new key.
    q.edit();
    q.fieldByName("saldo").setValue(11);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(db("select saldo from public.t_conta where id = 10"), QString("11.00"));
}

void TestCachedUpdates::failingApplyRollsBackAndKeepsTheCache()
{
    Query &q = *m_q;
    q.edit();
    q.fieldByName("nome").setValue("Caixa alterado");
    q.post();
    q.append();
    q.fieldByName("id").setValue(3);            // taken
    q.fieldByName("nome").setValue("Duplicada");
    q.post();
    try {
        q.applyUpdates();
        QFAIL("duplicate key applied");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QString("23505"));
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(db("select nome from public.t_conta where id = 1"), QString("Caixa"));   // rolled back
    QVERIFY(q.updatesPending());
    QCOMPARE(names(), (QStringList{"Caixa alterado", "Banco", "Estoque", "Duplicada"}));

    // Corrected, the same cache applies.
    q.last();
    q.edit();
    q.fieldByName("id").setValue(5);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(db("select nome from public.t_conta where id = 1"), QString("Caixa alterado"));
    QCOMPARE(db("select nome from public.t_conta where id = 5"), QString("Duplicada"));
    QVERIFY(!q.updatesPending());
}

void TestCachedUpdates::applyInsideOpenTransactionLeavesItToTheCaller()
{
    Query &q = *m_q;
    m_db->startTransaction();
    q.edit();
    q.fieldByName("saldo").setValue(99);
    q.post();
    q.applyUpdates();
    QVERIFY(m_db->inTransaction());
    QCOMPARE(db("select saldo from public.t_conta where id = 1"), QString("10.00"));   // not committed
    m_db->rollback();
    QCOMPARE(db("select saldo from public.t_conta where id = 1"), QString("10.00"));
    QVERIFY(q.updatesPending());

    m_db->startTransaction();
    q.applyUpdates();
    m_db->commit();
    q.commitUpdates();
    QCOMPARE(db("select saldo from public.t_conta where id = 1"), QString("99.00"));
}

void TestCachedUpdates::rowChangedByOthersFailsTheApply()
{
    Query &q = *m_q;
    q.edit();
    q.fieldByName("nome").setValue("Caixa novo");
    q.post();
    q.last();
    q.edit();
    q.fieldByName("nome").setValue("Estoque novo");
    q.post();
    testdb::run(m_raw, "delete from public.t_conta where id = 3");   // someone else
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.applyUpdates());
    QCOMPARE(db("select nome from public.t_conta where id = 1"), QString("Caixa"));
    QVERIFY(q.updatesPending());
}

void TestCachedUpdates::cancelUpdatesRestoresRowsInPlace()
{
    Query &q = *m_q;
    q.next();
    q.remove();                       // Banco
    q.first();
    q.edit();
    q.fieldByName("nome").setValue("Mudado");
    q.post();
    q.insert();                       // before Mudado
    q.fieldByName("id").setValue(7);
    q.fieldByName("nome").setValue("Nova");
    q.post();
    q.last();
    q.remove();                       // Estoque
    QCOMPARE(names(), (QStringList{"Nova", "Mudado"}));

    q.cancelUpdates();
    QCOMPARE(names(), (QStringList{"Caixa", "Banco", "Estoque"}));
    QVERIFY(!q.updatesPending());
    QCOMPARE(q.state(), Dataset::State::Browse);
    q.applyUpdates();                 // nothing left to write
    QCOMPARE(db("select count(*) from public.t_conta"), QString("3"));
}

void TestCachedUpdates::applyWithoutUpdateObjectIsRefused()
{
    Query q(m_db.get());
    q.setSql({"select id, nome from public.t_conta"});
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    q.fieldByName("nome").setValue("x");
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.applyUpdates());   // posts, then refuses
    QVERIFY(q.updatesPending());
    QVERIFY(!m_db->inTransaction());
}

QTEST_GUILESS_MAIN(TestCachedUpdates)
#include "tst_cached_updates.moc"
