// The connection data module: its own login with the session set-up, the host's connection
// attached without it, and the grids' translation file.
#include "../dataset/TestDb.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/services/ScriptedDialogs.h"

#include <QtTest>

using namespace korva;

// Each test builds its own data module and lets it go at the end of its scope. What the tests
// share is the translation file beside the test program, which the module looks for while it is
// constructed; it therefore has to be in place, or gone, before that.
class TestDataModule : public QObject {
    Q_OBJECT

    QString iniPath() const
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(TDataModule_Library::TranslationFile);
    }
    // The path may hold a folder, left by unreadableTranslationFileIsReported, and QFile::remove
    // does not delete folders.
    void removeIni()
    {
        QFileInfo fi(iniPath());
        if (fi.isDir())
            QDir(iniPath()).removeRecursively();
        else
            QFile::remove(iniPath());
    }

private slots:
    // Clearing beforehand as well keeps a file left by an interrupted run out of the first test.
    void init() { removeIni(); }
    void cleanup() { removeIni(); }

    void ownLoginRunsTheSessionSetUp_data()
    {
        QTest::addColumn<QString>("defaultCompany");
        QTest::addColumn<QVariant>("empresa");
        QTest::newRow("company 2") << "2" << QVariant(2);
        // The null QString leaves the parameter out altogether, while "abc" is passed on as it is;
        // both end in company 1.
        QTest::newRow("missing") << QString() << QVariant(1);
        QTest::newRow("not a number") << "abc" << QVariant(1);
    }
    void ownLoginRunsTheSessionSetUp()
    {
        QFETCH(QString, defaultCompany);
        QFETCH(QVariant, empresa);
        TDataModule_Library dm;
        QStringList params = testdb::loginParams("korva_user", qEnvironmentVariable("KORVA_USER_PASSWORD"));
        if (!defaultCompany.isNull())
            params << "DEFAULT COMPANY=" + defaultCompany;
        dm.Database1->setParams(params);
        // Has to come before handle() is used: setParams alone opens no connection.
        QCOMPARE(EmpresaAtual(), empresa);   // the first query logs in by itself
        QVERIFY(!dm.Database1->isAttached());
        PGresult *r = PQexec(dm.Database1->handle(), "select current_setting('datestyle'), current_user");
        QCOMPARE(QString(PQgetvalue(r, 0, 0)), QString("ISO, DMY"));
        QCOMPARE(QString(PQgetvalue(r, 0, 1)), QString("korva_user"));
        PQclear(r);
    }

    // A person's own login: the session acts under the module's role, and is still known by
    // the account that logged in (what counts and readings are stamped with).
    void usuarioBancoIsTheLoginAccount()
    {
        TDataModule_Library dm;
        dm.Database1->setParams(testdb::loginParams("ADMIN", qEnvironmentVariable("KORVA_ADMIN_PASSWORD")));
        QCOMPARE(UsuarioBanco(), QString("ADMIN"));   // the first query logs in and sets the role
        // In PostgreSQL current_user follows the role in force, so it shows the module's role
        // where UsuarioBanco shows the account.
        PGresult *r = PQexec(dm.Database1->handle(), "select current_user");
        QCOMPARE(QString(PQgetvalue(r, 0, 0)), QString("korva_user"));
        PQclear(r);
    }

    void attachedConnectionIsLeftAsItIs()
    {
        TDataModule_Library dm;
        PGconn *host = testdb::rawConnect();
        // rawConnect has already run the session settings, so the style is changed after it. A
        // set-up run by attach would put ISO back and give itself away.
        PQclear(PQexec(host, "set datestyle = 'German'"));
        dm.Database1->attach(host);
        QCOMPARE(EmpresaAtual(), QVariant());   // no company was made current
        PGresult *r = PQexec(host, "select current_setting('datestyle')");
        QCOMPARE(QString(PQgetvalue(r, 0, 0)), QString("German, DMY"));
        PQclear(r);
        // The test opened this connection and closes it; the module lets go first, so it is not
        // left holding a closed one.
        dm.Database1->detach();
        PQfinish(host);
    }

    // Company 77 does not exist. The login happens inside EmpresaAtual, so the error of the set-up
    // has to come out of that call.
    void failingSetUpReachesTheCaller()
    {
        TDataModule_Library dm;
        dm.Database1->setParams(testdb::loginParams("korva_user", qEnvironmentVariable("KORVA_USER_PASSWORD"))
                                << "DEFAULT COMPANY=77");
        try {
            EmpresaAtual();
            QFAIL("no error");
        } catch (const std::exception &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("Empresa 77 não cadastrada."));
        }
        QVERIFY(dm.Database1->isConnected());   // the connection itself stays open
    }

    void translationFile()
    {
        {
            // The inner scope destroys this module before the file is written; the next one then
            // reads the file afresh.
            TDataModule_Library dm;
            QVERIFY(!dm.cxLocalizer.isActive());
            QCOMPARE(dm.cxLocalizer.text("grid.empty", "<sem dados>"), QString("<sem dados>"));
        }
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Languages]\nCount=2\nLanguage0=English\nLanguage1=Portugues\n"
                "[English]\ngrid.empty=<No data>\n[Portugues]\ngrid.empty=<Nenhum registro>\n");
        f.close();
        {
            TDataModule_Library dm;
            QVERIFY(dm.cxLocalizer.isActive());
            // Both sections hold the key, and the Portugues one is used. A key found in neither,
            // as grid.other below, gives back the built-in text.
            QCOMPARE(dm.cxLocalizer.text("grid.empty", "<sem dados>"), QString("<Nenhum registro>"));
            QCOMPARE(dm.cxLocalizer.text("grid.other", "built-in"), QString("built-in"));
        }
        QVERIFY2(!platform::Localizer::instance().isActive(), "released with the data module");
    }

    void unreadableTranslationFileIsReported()
    {
        QVERIFY(QDir().mkpath(iniPath()));   // a folder where the file should be cannot be read
        // Must exist before the data module, whose constructor already shows the message.
        platform::ScriptedDialogs dialogs;
        TDataModule_Library dm;
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown.first().text.contains(TDataModule_Library::TranslationFile));
        QVERIFY(!dm.cxLocalizer.isActive());
        QVERIFY(DataModule_Library == &dm);   // created all the same
    }
};

QTEST_MAIN(TestDataModule)
#include "tst_data_module.moc"
