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
    void cleanup();
    void cleanupTestCase();

    void applyWritesEveryChangeInOneTransaction();
    void failingApplyRollsBackAndKeepsTheCache();
    void applyInsideOpenTransactionLeavesItToTheCaller();
    void singleInsertIsCommittedByItself();
    void rowChangedByOthersFailsTheApply();
    void cancelUpdatesRestoresRowsInPlace();
    void deleteThenCancelBringsBackTheSavedValues();
    void modifyOrDeleteMustTouchExactlyOneRow_data();
    void modifyOrDeleteMustTouchExactlyOneRow();
    void emptiedTextIsWrittenAsNull();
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

void TestCachedUpdates::cleanup()
{
    if (m_db->inTransaction())   // left open by a failed case: it would lock the next one out
        m_db->rollback();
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

void TestCachedUpdates::singleInsertIsCommittedByItself()
{
    // One new row outside a transaction (a barcode reading): stored and seen by others at once;
    // refused, nothing of it is stored, the cache keeps it and the connection takes the next one.
    Query &q = *m_q;
    q.append();
    q.fieldByName("id").setValue(2);            // taken
    q.fieldByName("nome").setValue("Duplicada");
    q.post();
    try {
        q.applyUpdates();
        QFAIL("duplicate key applied");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QString("23505"));
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(db("select count(*) from public.t_conta"), QString("3"));
    QVERIFY(q.updatesPending());
    q.edit();
    q.fieldByName("id").setValue(7);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(db("select nome from public.t_conta where id = 7"), QString("Duplicada"));   // another session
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

// A row edited and posted, then deleted: cancelling the cache brings back what the database
// holds, and the edit stays gone (also from the next change of that row).
void TestCachedUpdates::deleteThenCancelBringsBackTheSavedValues()
{
    Query &q = *m_q;
    q.next();
    q.edit();
    q.fieldByName("nome").setValue("Banco mudado");
    q.fieldByName("saldo").setValue(99);
    q.post();
    q.remove();
    QCOMPARE(names(), (QStringList{"Caixa", "Estoque"}));

    q.cancelUpdates();
    QCOMPARE(names(), (QStringList{"Caixa", "Banco", "Estoque"}));
    QVERIFY(!q.updatesPending());
    q.moveTo(1);
    QCOMPARE(q.fieldByName("nome").asString(), QString("Banco"));
    QCOMPARE(q.fieldByName("saldo").asFloat(), 20.0);
    QCOMPARE(q.updateStatus(), UpdateStatus::Unmodified);

    q.edit();
    q.fieldByName("id").setValue(22);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(db("select nome || ':' || saldo from public.t_conta where id = 22"), QString("Banco:20.00"));
}

// The update object must hit exactly the row it writes. Each case also inserts a row first:
// none of the apply may remain, in a transaction of its own or in the caller's, even when the
// caller goes on and commits.
void TestCachedUpdates::modifyOrDeleteMustTouchExactlyOneRow_data()
{
    QTest::addColumn<QString>("change");       // modify or delete, of the row Banco
    QTest::addColumn<QString>("where");        // of the update object's statement
    QTest::addColumn<bool>("outerTransaction");
    QTest::addColumn<QString>("message");

    const QString two = "Update failed: the %1 statement touched 2 rows instead of one";
    const QString none = "Update failed: the %1 statement found no row";
    for (bool outer : {false, true}) {
        const char *how = outer ? ", caller's transaction" : ", own transaction";
        QTest::addRow("modify, two rows%s", how) << "modify" << "id in (:old_id, 1)" << outer << two.arg("modify");
        QTest::addRow("delete, two rows%s", how) << "delete" << "id in (:old_id, 1)" << outer << two.arg("delete");
        QTest::addRow("modify, no row%s", how) << "modify" << "id = :old_id + 100" << outer << none.arg("modify");
        QTest::addRow("delete, no row%s", how) << "delete" << "id = :old_id + 100" << outer << none.arg("delete");
    }
}

void TestCachedUpdates::modifyOrDeleteMustTouchExactlyOneRow()
{
    QFETCH(QString, change);
    QFETCH(QString, where);
    QFETCH(bool, outerTransaction);
    QFETCH(QString, message);
    m_upd->setModifySql({"update public.t_conta set nome = :nome where " + where});
    m_upd->setDeleteSql({"delete from public.t_conta where " + where});
    Query &q = *m_q;
    q.append();
    q.fieldByName("id").setValue(4);
    q.fieldByName("nome").setValue("Fornecedor");
    q.post();
    q.moveTo(1);
    if (change == "modify") {
        q.edit();
        q.fieldByName("nome").setValue("Banco novo");
        q.post();
    } else {
        q.remove();
    }
    const QString before = db("select string_agg(id || ':' || nome, ' ' order by id) from public.t_conta");

    if (outerTransaction) {
        m_db->startTransaction();
        m_db->execute("insert into public.t_conta (id, nome) values (9, 'Do chamador')");
    }
    try {
        q.applyUpdates();
        QFAIL("applied");
    } catch (const DatasetError &e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY(q.updatesPending());
    if (outerTransaction) {
        // The caller's transaction is still usable and holds its own work only.
        QVERIFY(m_db->inTransaction());
        m_db->commit();
        QCOMPARE(db("select string_agg(id || ':' || nome, ' ' order by id) from public.t_conta"),
                 before + " 9:Do chamador");
    } else {
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(db("select string_agg(id || ':' || nome, ' ' order by id) from public.t_conta"), before);
    }
}

// Oracle's '' is null: an emptied name breaks the NOT NULL, as it would there.
void TestCachedUpdates::emptiedTextIsWrittenAsNull()
{
    Query &q = *m_q;
    q.edit();
    q.fieldByName("nome").setValue("");
    q.post();
    try {
        q.applyUpdates();
        QFAIL("an empty name was written");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QString("23502"));
    }
    QCOMPARE(db("select nome from public.t_conta where id = 1"), QString("Caixa"));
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
