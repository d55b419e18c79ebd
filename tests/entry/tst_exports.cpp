// The module as the host sees it: a library loaded with dlopen that exports exactly three
// functions, and that complains when it is unloaded without LibExit.
#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QtTest>

#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

using DBSyncFn = void (*)(void *, PGconn *, void *);
using OpenFn = void (*)(void *, bool);
using ExitFn = void (*)();

// Opens the connection the host would own; whoever calls this closes it with PQfinish. libpq
// returns an object even when the connection failed, so the caller has to look at PQstatus before
// relying on it. PQclear accepts a null result.
PGconn *connectHost()
{
    const QString info = QString("host='%1' port='%2' dbname='%3' user='%4'")
                             .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"),
                                  qEnvironmentVariable("KORVA_TEST_DB"), qEnvironmentVariable("KORVA_PGSUPERUSER"));
    PGconn *c = PQconnectdb(info.toUtf8().constData());
    PQclear(PQexec(c, "CALL korva.set_nls_parameters()"));   // the host's session set-up
    return c;
}

// Returns the first field of the first row. An error, an empty result and an SQL null all come
// back as an empty string. PQgetvalue points into the result, so the text is copied to a QString
// before PQclear frees it.
QString scalar(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? QString(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

// Child mode: load, attach, unload without LibExit.
int unloadWithoutLibExit(int argc, char **argv)
{
    QApplication app(argc, argv);
    // RTLD_NOW resolves every symbol at once, so an unresolved one makes the load fail here and
    // not at a later call.
    void *lib = dlopen(KORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    // Exit code 2 means the library did not load; the parent expects 0 and so does not take this
    // for the complaint it looks for.
    if (!lib)
        return 2;
    PGconn *c = connectHost();
    reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"))(&app, c, nullptr);
    // LibExit is left out on purpose; the parent searches this process's error output for the
    // message this provokes.
    dlclose(lib);
    PQfinish(c);
    return 0;
}

} // namespace

// Drives the built library only through its exported functions, as a host program does: DBSync
// with a connection, then the opening function, then closing the window, LibExit and dlclose, in
// that order. The host connection belongs to the test throughout. The last slot runs this same
// program again as a child process that leaves LibExit out, and main() picks that mode from an
// environment variable.
class TestExports : public QObject {
    Q_OBJECT
private slots:
    void exactlyThreeExports()
    {
        QProcess nm;
        nm.start("nm", {"-D", "--defined-only", KORVA_MODULE_PATH});
        QVERIFY(nm.waitForFinished(10000));
        QStringList names;
        for (const QString &line : QString(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
            // nm prints address, type and name for a defined symbol. T is a global function in the
            // code section, so exported data or weak symbols are not counted here.
            if (parts.size() == 3 && parts[1] == "T")
                names << parts[2];
        }
        names.sort();
        // The sort goes by character code, which puts the capitals ahead of "ex_contagem_balanco".
        QCOMPARE(names, QStringList({"DBSync", "LibExit", "ex_contagem_balanco"}));
    }

    void hostCycle()
    {
        PGconn *host = connectHost();
        QCOMPARE(PQstatus(host), CONNECTION_OK);
        // The row waits in the session view until DBSync reads it; the count of 0 further down
        // shows that DBSync also removes what it has read.
        PQclear(PQexec(host, "insert into korva.korva_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));

        void *lib = dlopen(KORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(lib, dlerror());
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
        auto open = reinterpret_cast<OpenFn>(dlsym(lib, "ex_contagem_balanco"));
        auto libExit = reinterpret_cast<ExitFn>(dlsym(lib, "LibExit"));
        QVERIFY(dbSync && open && libExit);

        dbSync(qApp, host, nullptr);
        QCOMPARE(scalar(host, "select count(*) from korva.korva_session"), QString("0"));
        // false opens the window without blocking, so the test gets control back while it is still
        // on screen.
        open(qApp, false);
        QWidget *window = nullptr;
        // Module and test share one QApplication, so the module's window is among its top-level
        // widgets. It is found by object name, since its class is not known here.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_Contagem_Balanco" && w->isVisible())
                window = w;
        QVERIFY(window);
        window->close();
        libExit();
        QCOMPARE(dlclose(lib), 0);
        QCOMPARE(scalar(host, "select 1"), QString("1"));   // the host's connection outlives the module
        PQfinish(host);
    }

    // The host picks the language in the session rows; DBSync selects it, the catalogs come from
    // beside the library, and a window already open follows the next DBSync at once.
    void languageFromTheSessionRows()
    {
        PGconn *host = connectHost();
        QCOMPARE(PQstatus(host), CONNECTION_OK);
        const auto sync = [&](DBSyncFn dbSync, const char *language) {
            const QByteArray sql = QByteArray("insert into korva.korva_session (name, c_value, n_value) "
                                              "values ('*BDE*LANGUAGE', '") + language + "', 1)";
            PQclear(PQexec(host, sql.constData()));
            dbSync(qApp, host, nullptr);
            // The language change reaches windows as posted events, and handling one may post
            // more. Three rounds deliver them without waiting on a clock.
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
                QCoreApplication::processEvents();
            }
        };
        void *lib = dlopen(KORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(lib, dlerror());
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
        auto open = reinterpret_cast<OpenFn>(dlsym(lib, "ex_contagem_balanco"));
        auto libExit = reinterpret_cast<ExitFn>(dlsym(lib, "LibExit"));

        sync(dbSync, "2");
        open(qApp, false);
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_Contagem_Balanco" && w->isVisible())
                window = w;
        QVERIFY(window);
        auto *grid = window->findChild<QTableView *>("DBGrid1");
        QVERIFY(grid);
        // A lambda, so that the header text is asked of the model again after each change of
        // language.
        const auto title = [&] { return grid->model()->headerData(2, Qt::Horizontal).toString(); };
        QCOMPARE(window->windowTitle(), QString("Inventario de Materiales"));
        QCOMPARE(title(), QString("Almacén"));

        sync(dbSync, "3");
        QCOMPARE(window->windowTitle(), QString("Materials Stock Count"));
        QCOMPARE(title(), QString("Warehouse"));
        sync(dbSync, "x");   // not a number: Portuguese
        QCOMPARE(window->windowTitle(), QString("Balanço de Materiais"));
        QCOMPARE(title(), QString("Almoxarifado"));

        // The window is closed and LibExit called while the library is still loaded, because their
        // code lies in it.
        window->close();
        libExit();
        QCOMPARE(dlclose(lib), 0);
        PQfinish(host);
    }

    void unloadWithoutLibExitComplains()
    {
        // A separate process keeps the faulty unloading away from the other tests and lets its
        // error output be read in full.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // main() looks for this variable; its value does not matter.
        env.insert("KORVA_EXPORTS_CHILD", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QString(child.readAllStandardError()).contains("Need call dxFinalize before free library!"));
    }
};

int main(int argc, char **argv)
{
    // Decided before a QApplication exists, since a process may have only one and the child mode
    // creates its own. This branch is why the usual QTEST_MAIN is not used.
    if (qEnvironmentVariableIsSet("KORVA_EXPORTS_CHILD"))
        return unloadWithoutLibExit(argc, argv);
    QApplication app(argc, argv);
    TestExports t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_exports.moc"
