// The connection: logging in from a parameter list, the after-connect hook, attaching to a
// connection opened elsewhere, and the transaction read from the connection itself.

#include "TestDb.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"

#include <QTest>

using namespace platform;
using testdb::env;

// Drives a Database against a live PostgreSQL server and checks each result from outside, through
// libpq handles that the tests own. m_raw is a second session kept for the whole run, so what it
// reads in t_tx is what Database has really committed. Qt Test runs the slots in the order they
// are declared and t_tx keeps its rows between them: transactionStatus needs the table empty, and
// later tests use other ids or clear it first. Prepared statements belong to one session, so those
// checks read the catalog through the attached handle itself.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void logsInFromParameterList_data();
    void logsInFromParameterList();
    void wrongPasswordIsRefused();
    void failingHookLeavesConnectionOpen();
    void firstQueryLogsIn();
    void attachedConnectionStaysOpen();
    void transactionStatus();
    void commitOfFailedTransactionIsReported();
    void observerSeesEveryStatement();
    void repeatedStatementsRunPrepared();
    void preparedStatementsSurviveChanges();

private:
    static QString value(Database &db, const QString &sql);
    PGconn *m_raw = nullptr;
};

// The raw connection creates t_tx and so owns it. The grant lets logins that belong to korva_user
// write to it as well.
void TestDatabase::initTestCase()
{
    m_raw = testdb::rawConnect();
    testdb::run(m_raw, "create table public.t_tx (id int primary key);"
                       "grant all on public.t_tx to korva_user;");
}

void TestDatabase::cleanupTestCase() { PQfinish(m_raw); }

// Gives the first column of the first row as text. It never calls db.open(), so on a closed
// Database the login happens inside q.open(), which firstQueryLogsIn depends on. Each call uses a
// new Query, so whatever carries over between two calls is held by the Database.
QString TestDatabase::value(Database &db, const QString &sql)
{
    Query q(&db);
    q.setSql({sql});
    q.open();
    return q.field(0).asString();
}

void TestDatabase::logsInFromParameterList_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("user");

    QTest::newRow("libpq names") << testdb::loginParams() << env("KORVA_PGSUPERUSER");
    const QString conninfo = QString("host=%1 port=%2 dbname=%3").arg(env("PGHOST"), env("PGPORT"), env("KORVA_TEST_DB"));
    // The value of SERVER NAME is itself a conninfo string with blanks and further equals signs,
    // so a line has to be split at its first '='. The last three lines are no connection settings
    // and must not stop the login.
    QTest::newRow("server, user and password names, other lines kept")
        << QStringList{"SERVER NAME=" + conninfo, "USER NAME=ADMIN", "PASSWORD=" + env("KORVA_ADMIN_PASSWORD"),
                       "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "DEFAULT COMPANY=7", "LANGUAGE=2"}
        << "ADMIN";
    // The case of a name does not matter, but that of a value does: CONSULTA is compared exactly
    // with current_user.
    QTest::newRow("names in any case")
        << QStringList{"Host=" + env("PGHOST"), "PORT=" + env("PGPORT"), "DbName=" + env("KORVA_TEST_DB"),
                       "user=CONSULTA", "Password=" + env("KORVA_CONSULTA_PASSWORD")}
        << "CONSULTA";
}

void TestDatabase::logsInFromParameterList()
{
    QFETCH(QStringList, params);
    QFETCH(QString, user);
    Database db;
    db.setParams(params);
    int hookRuns = 0;
    // The hook both counts its runs and changes a session setting. Reading application_name back
    // later proves that it ran on the same session the queries use.
    db.afterConnect = [&](Database &d) {
        ++hookRuns;
        d.execute("set application_name = 'apos_conexao'");
    };
    db.open();
    QVERIFY(db.isConnected() && !db.isAttached());
    QCOMPARE(value(db, "select current_user"), user);
    QCOMPARE(hookRuns, 1);
    QCOMPARE(value(db, "select current_setting('application_name')"), QString("apos_conexao"));
    QCOMPARE(value(db, "select current_setting('client_encoding')"), QString("UTF8"));
    db.open();   // already connected: no second login, no second hook
    QCOMPARE(hookRuns, 1);
    // One data row carries this line. Asking for it in lower case shows that names are matched in
    // any case after the login too.
    if (params.contains("DEFAULT COMPANY=7"))
        QCOMPARE(db.param("default company"), QString("7"));
}

// The server has to ask for a password and write its messages in English, since the check looks
// for the English text.
void TestDatabase::wrongPasswordIsRefused()
{
    Database db;
    db.setParams(testdb::loginParams("ADMIN", "senha-errada"));
    bool hook = false;
    db.afterConnect = [&](Database &) { hook = true; };
    try {
        db.open();
        QFAIL("logged in with a wrong password");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains("password authentication failed"), qPrintable(e.message()));
    }
    // A refused login leaves no half-open connection, and the hook is not run because it belongs
    // after a successful login.
    QVERIFY(!db.isConnected());
    QVERIFY(!hook);
}

void TestDatabase::failingHookLeavesConnectionOpen()
{
    Database db;
    db.setParams(testdb::loginParams());
    QStringList ran;
    db.afterConnect = [&](Database &d) {
        ran << "first";
        // The server's error leaves the hook as an exception and passes through open() to the
        // caller, so "second" is never added. SQLSTATE 22012 is division by zero.
        d.execute("select 1/0");
        ran << "second";
    };
    try {
        db.open();
        QFAIL("hook error swallowed");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QString("22012"));
    }
    QCOMPARE(ran, QStringList{"first"});
    QVERIFY(db.isConnected());
    // The failed statement ran outside a transaction block, so the session can take the next one
    // without a rollback.
    QCOMPARE(value(db, "select 1 + 1"), QString("2"));
}

void TestDatabase::firstQueryLogsIn()
{
    Database db;
    db.setParams(testdb::loginParams());
    int hookRuns = 0;
    db.afterConnect = [&](Database &) { ++hookRuns; };
    QVERIFY(!db.isConnected());
    QCOMPARE(value(db, "select 'ok'"), QString("ok"));
    QVERIFY(db.isConnected());
    QCOMPARE(hookRuns, 1);
}

void TestDatabase::attachedConnectionStaysOpen()
{
    // The test owns this handle from here to PQfinish. The inner block makes the Database's
    // destructor run before the last checks on it.
    PGconn *host = testdb::rawConnect();
    {
        Database db;
        bool hook = false;
        db.afterConnect = [&](Database &) { hook = true; };
        db.attach(host);
        QVERIFY(db.isAttached());
        // Equal backend process ids prove that the statement went over the lent connection and not
        // over a second login.
        QCOMPARE(value(db, "select pg_backend_pid()"), QString::number(PQbackendPID(host)));
        QVERIFY(!hook);
        QCOMPARE(db.detach(), host);
        QVERIFY(!db.isConnected());
        QCOMPARE(PQstatus(host), CONNECTION_OK);

        db.attach(host);
        db.close();   // forgets it, does not close it
        QCOMPARE(PQstatus(host), CONNECTION_OK);
        db.attach(host);
        // Run twice on purpose: a statement is prepared from its second run on, so the destructor
        // has one to remove. Without the repeat, the count of 0 below would prove nothing.
        value(db, "select 'prepared'");
        value(db, "select 'prepared'");
    }   // destroyed while attached
    QCOMPARE(testdb::scalar(host, "select 'still open'"), QString("still open"));
    QCOMPARE(testdb::scalar(host, "select count(*) from pg_prepared_statements"), QString("0"));
    PQfinish(host);
}

void TestDatabase::transactionStatus()
{
    PGconn *host = testdb::rawConnect();
    Database db;
    db.attach(host);
    QVERIFY(!db.inTransaction());

    db.startTransaction();
    QVERIFY(db.inTransaction());
    QCOMPARE(PQtransactionStatus(host), PQTRANS_INTRANS);
    // Transactions do not nest. The refused call leaves the open block usable, as the insert that
    // follows shows.
    QVERIFY_THROWS_EXCEPTION(DatasetError, db.startTransaction());
    db.execute("insert into public.t_tx values (1)");
    // The other session does not see a row that is not yet committed, so this count is 0 before
    // the commit and 1 after it.
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_tx"), QString("0"));
    db.commit();
    QVERIFY(!db.inTransaction());
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_tx"), QString("1"));

    db.startTransaction();
    db.execute("insert into public.t_tx values (2)");
    db.rollback();
    QVERIFY(!db.inTransaction());
    // Still 1: the row with id 2 went with the rollback and id 1 was committed before.
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_tx"), QString("1"));

    // A block opened by the connection's owner counts too.
    testdb::run(host, "begin");
    // The begin was sent past the Database, so a flag kept by startTransaction() would miss it.
    // The state has to come from the connection.
    QVERIFY(db.inTransaction());
    testdb::run(host, "rollback");
    QVERIFY(!db.inTransaction());

    // Outside a transaction each statement is committed at once.
    db.execute("insert into public.t_tx values (3)");
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_tx where id = 3"), QString("1"));
    db.detach();
    PQfinish(host);
}

void TestDatabase::commitOfFailedTransactionIsReported()
{
    auto db = testdb::open();
    db->startTransaction();
    db->execute("insert into public.t_tx values (10)");
    // The same id again breaks the primary key, and PostgreSQL then refuses further work in the
    // block until it is ended.
    QVERIFY_THROWS_EXCEPTION(DbError, db->execute("insert into public.t_tx values (10)"));
    QVERIFY(db->inTransaction());   // failed, but still to be ended
    try {
        // PostgreSQL answers COMMIT in a failed block with a rollback and no error. commit() has
        // to notice this and raise 25P02 itself, or the caller would believe the rows were saved.
        db->commit();
        QFAIL("a failed transaction was reported as committed");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QString("25P02"));
    }
    // The block is over although commit() threw, so no rollback is needed. The first insert of id
    // 10 is lost as well.
    QVERIFY(!db->inTransaction());
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_tx where id = 10"), QString("0"));
}

// Every statement sent, with its bound values, in order: plain ones, a query's, each step of a
// batch; the binding seen is a copy that runs again by itself.
void TestDatabase::observerSeesEveryStatement()
{
    auto db = testdb::open();
    QStringList seen;
    std::vector<ParamBinding> bindings;
    // Both containers outlive the statements. The stored binding must hold its own values, because
    // one of them is run again at the end of the test.
    db->setStatementObserver([&](const QString &sql, const ParamBinding &b) {
        seen << QStringLiteral("%1 (%2)").arg(sql).arg(b.count());
        bindings.push_back(b);
    });
    db->startTransaction();
    Query q(db.get());
    q.setSql({"select count(*) from public.t_tx where id >= :desde"});
    // Ids from 20 up are used by no earlier test, so the final count covers just the two rows
    // inserted here.
    q.param("desde").setAsInteger(20);
    q.open();
    std::vector<Database::BatchStep> steps(2);
    // Both steps point to statement 0 of the list, so one text runs twice, with 20 and then 21.
    // The result has one row count for each step.
    steps[0].statement = steps[1].statement = 0;
    steps[0].binding.add(FieldType::Integer, 20);
    steps[1].binding.add(FieldType::Integer, 21);
    QCOMPARE(db->execBatch({"insert into public.t_tx values ($1)"}, steps), (std::vector<qlonglong>{1, 1}));
    db->commit();
    QCOMPARE(seen, (QStringList{"BEGIN (0)", "select count(*) from public.t_tx where id >= $1 (1)",
                                "insert into public.t_tx values ($1) (1)", "insert into public.t_tx values ($1) (1)",
                                "COMMIT (0)"}));

    // An empty function switches the observer off, so the list stays at five entries after another
    // statement.
    db->setStatementObserver({});
    db->execute("select 1");
    QCOMPARE(seen.size(), 5);
    // Entry 0 is BEGIN, so entry 1 is the query's binding with the value 20. Rows 20 and 21 are
    // committed by now, and the rerun counts 2.
    const ParamBinding &b = bindings[1];
    PgResultPtr again(PQexecParams(db->handle(), "select count(*) from public.t_tx where id >= $1", b.count(), b.types(),
                                   b.values(), b.lengths(), b.formats(), 0));
    QCOMPARE(QString::fromUtf8(PQgetvalue(again.get(), 0, 0)), QString("2"));
}

// Our statements prepared on a connection, by text (read without going through the cache).
static QStringList preparedOn(PGconn *c)
{
    QStringList out;
    // Sent with plain PQexec, so that the look at the catalog adds no prepared statement of its
    // own.
    PgResultPtr r(PQexec(c, "select statement from pg_prepared_statements "
                            "where name like 'korva_stmt_%' order by statement"));
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return out;
}

// The first run of a statement goes unnamed; from the second it runs prepared, with each run's
// own values, and a lent connection is handed back without our statements.
void TestDatabase::repeatedStatementsRunPrepared()
{
    PGconn *host = testdb::rawConnect();
    // With ids 1 to 10 and nothing else, the count of ids up to a bound equals the bound: 7 gives
    // 7 and 0 gives 0. A run that used the value of an earlier run would show at once.
    testdb::run(host, "delete from public.t_tx; insert into public.t_tx select generate_series(1, 10)");
    Database db;
    db.attach(host);
    const QString sql = "select count(*) from public.t_tx where id <= :ate";
    for (int ate : {3, 5, 1, 7, 2, 9, 4, 10, 0}) {   // past the server's five custom plans
        // A new Query in each round shows that the prepared statement is kept with the Database
        // and found by its text.
        Query q(&db);
        q.setSql({sql});
        q.param("ate").setAsInteger(ate);
        q.open();
        QCOMPARE(q.field(0).asInteger(), qlonglong(ate));
        // After the first round, with 3, nothing is prepared. After each later one there is
        // exactly one statement, not one per run.
        QCOMPARE(preparedOn(host).size(), ate == 3 ? 0 : 1);
    }
    QCOMPARE(preparedOn(host), QStringList{"select count(*) from public.t_tx where id <= $1"});

    // a write, run the same way
    for (int id : {11, 12}) {
        ParamBinding b;
        b.add(FieldType::Integer, id);
        QCOMPARE(Database::rowsWritten(db.exec("insert into public.t_tx values ($1)", b).get()), 1);
    }
    QCOMPARE(testdb::scalar(host, "select count(*) from public.t_tx where id > 10"), QString("2"));
    // The select and the insert: id 11 went unnamed and id 12 ran prepared.
    QCOMPARE(preparedOn(host).size(), 2);
    // anything but a query or a write goes unnamed, and so does a search by a bound pattern
    db.exec("set application_name = 'x'", {});
    db.exec("set application_name = 'x'", {});
    for (int i = 0; i < 3; ++i) {
        ParamBinding b;
        b.add(FieldType::String, "%1%");
        // Ids 1, 10, 11 and 12 contain the digit 1, hence four rows.
        QCOMPARE(PQntuples(db.exec("select id from public.t_tx where id::text ilike $1", b).get()), 4);
    }
    QCOMPARE(preparedOn(host).size(), 2);

    db.detach();
    QCOMPARE(preparedOn(host), QStringList());
    PQfinish(host);
}

// A statement the server dropped (DEALLOCATE ALL by the connection's owner) or will not reuse (a
// table it reads gained a column) runs again as it is now; inside a transaction the server's
// error reaches the caller, and the next run after the rollback works.
void TestDatabase::preparedStatementsSurviveChanges()
{
    PGconn *host = testdb::rawConnect();
    testdb::run(host, "create table public.t_cols (a int); insert into public.t_cols values (1);"
                      "grant all on public.t_cols to korva_user;");
    Database db;
    db.attach(host);
    // The text is the same in each call, so the second call uses the prepared statement. The star
    // makes the number of columns follow the table as it is now.
    const auto columns = [&db] { return PQnfields(db.exec("select * from public.t_cols", {}).get()); };
    QCOMPARE(columns(), 1);
    QCOMPARE(columns(), 1);   // now prepared
    // Drops the statement behind the Database's back. The next run has to get over the server's
    // refusal, and the one after it prepares the text again.
    testdb::run(host, "deallocate all");
    QCOMPARE(columns(), 1);
    QCOMPARE(columns(), 1);   // prepared again
    QCOMPARE(preparedOn(host).size(), 1);

    // One more column changes the result of the star, and PostgreSQL does not run a prepared
    // statement whose result type has changed. Outside a transaction the caller sees just the new
    // column count.
    testdb::run(m_raw, "alter table public.t_cols add column b int");
    QCOMPARE(columns(), 2);
    QCOMPARE(columns(), 2);
    QCOMPARE(preparedOn(host).size(), 1);

    testdb::run(m_raw, "alter table public.t_cols add column c int");
    db.startTransaction();
    try {
        columns();
        QFAIL("a changed result was read through the old statement");
    } catch (const DbError &e) {
        // Inside a block the error has already failed the transaction, so a silent second try
        // could not work. The caller gets 0A000 and must roll back.
        QCOMPARE(e.sqlState(), QString("0A000"));
    }
    db.rollback();
    QCOMPARE(columns(), 3);
    QCOMPARE(preparedOn(host).size(), 1);   // the refused one deallocated after the rollback
    db.detach();
    testdb::run(host, "drop table public.t_cols");
    PQfinish(host);
}

// No widget is used, so the tests run without a GUI application and need no display.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
