// Start-up, DBSync, the opening of the stock count with its clock check, and LibExit.
#include "../dataset/TestDb.h"
#include "../support/ModalWatch.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "entry/ModuleLifecycle.h"
#include "errors/U_Erro.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/services/ComponentUnits.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"

#include <QtTest>

using namespace korva;
using Rows = QList<QPair<QString, QString>>;

// Runs the module's life in order against one host connection: initTestCase starts it, the slots
// after that call DBSync and open the stock count, libExitReleasesEverything ends it, and the last
// slot starts it afresh without a host connection. The slots share that running module, so they
// depend on their order. The host passes its parameters as session rows, which writeRows inserts
// and the next DBSync consumes. LocalClock and the language also outlive a slot, so tests that
// change the clock set it back.
class TestLifecycle : public QObject {
    Q_OBJECT
    PGconn *host = nullptr;

    QString sql(const QString &s) { return testdb::scalar(host, s); }
    // Numbers the rows from 1 in n_value, so two rows get 1 and 2. "returning 1" gives the insert
    // a result row, since sql() reads a value from each statement it runs.
    void writeRows(const Rows &rows)
    {
        int n = 0;
        for (const auto &[name, value] : rows)
            sql(QString("insert into korva.korva_session (name, c_value, n_value) values ('%1', '%2', %3) returning 1")
                    .arg(name, value).arg(++n));
    }

private slots:
    void initTestCase()
    {
        host = testdb::rawConnect();
        module::StartUp();
        QVERIFY(F_Erro);
        QVERIFY(DataModule_Library);
        QVERIFY(!DataModule_Library->Database1->isConnected());   // not opened at start-up
    }
    void cleanupTestCase()
    {
        // LibExit leaves this pointer null, so it is called here only if an earlier failure left
        // the module running. The host connection closes after it, as the module may still be
        // attached to it.
        if (DataModule_Library)
            module::LibExit();
        PQfinish(host);
    }

    void dbSync_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<int>("language");
        // Without rows there are no parameters, and the language falls back to 1.
        QTest::newRow("no rows") << Rows{} << QStringList{} << 1;
        QTest::newRow("Spanish") << Rows{{"*BDE*USER NAME", "ADMIN"}, {"*BDE*LANGUAGE", "2"}}
                                 << QStringList{"USER NAME=ADMIN", "LANGUAGE=2"} << 2;
        QTest::newRow("English") << Rows{{"*BDE*LANGUAGE", "3"}} << QStringList{"LANGUAGE=3"} << 3;
        QTest::newRow("not a number") << Rows{{"*BDE*LANGUAGE", "x"}} << QStringList{"LANGUAGE=x"} << 1;
        // Both occurrences of "*BDE*" go, not just the leading one: "*BDE*A*BDE*B" becomes "AB".
        // No LANGUAGE is given, so the language is 1.
        QTest::newRow("prefix removed everywhere") << Rows{{"*BDE*A*BDE*B", "1"}} << QStringList{"AB=1"} << 1;
    }
    void dbSync()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, params);
        QFETCH(int, language);
        writeRows(rows);
        module::DBSync(nullptr, host, nullptr);
        QCOMPARE(DataModule_Library->Database1->params(), params);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->language(), language);
        QVERIFY(DataModule_Library->Database1->isAttached());
        // The module works on the host's own connection, the same pointer, and not on a second one
        // opened with the same data.
        QCOMPARE(DataModule_Library->Database1->handle(), host);
        QCOMPARE(sql("select count(*) from korva.korva_session"), QString("0"));
    }

    // Parameters do not add up over calls. The first DBSync selects Spanish and uses up the row;
    // the second finds none, so the list is empty and the language is 1 again.
    void secondDbSyncWithoutRowsFallsBack()
    {
        writeRows({{"*BDE*LANGUAGE", "2"}});
        module::DBSync(nullptr, host, nullptr);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->language(), 2);
        module::DBSync(nullptr, host, nullptr);
        QCOMPARE(DataModule_Library->Database1->params(), QStringList());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->language(), 1);
    }

    void missingSessionTableReachesTheCaller()
    {
        writeRows({{"*BDE*LANGUAGE", "3"}});
        module::DBSync(nullptr, host, nullptr);
        const QStringList params = DataModule_Library->Database1->params();
        // Renaming the view makes the module's reading of the session rows fail.
        sql("alter view korva.korva_session rename to korva_session_x");
        QVERIFY_THROWS_EXCEPTION(platform::DbError, module::DBSync(nullptr, host, nullptr));
        // Renamed back ahead of the checks below, since a failing check leaves the function at
        // once and later tests need the view.
        sql("alter view korva.korva_session_x rename to korva_session");
        QVERIFY(DataModule_Library->Database1->isAttached());
        // The failed call must not leave a half-done state: connection, parameters and the English
        // of the call before are all still in place.
        QCOMPARE(DataModule_Library->Database1->params(), params);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->language(), 3);
    }

    void dbSyncClosesTheModulesDatasets()
    {
        platform::Query q(&Data_Base());
        q.setSql({"select 1 from dual"});
        q.open();
        // The same connection is handed over again, and open datasets are closed all the same.
        module::DBSync(nullptr, host, nullptr);
        QVERIFY(!q.isActive());
        q.open();   // and they reopen on the same connection
        QVERIFY(q.isActive());
    }

    // The host's language menu calls DBSync with the count list open: the list reads its counts
    // again (its column "Estoque" in the new language), stays on the count it was on, and its
    // commands keep working.
    void dbSyncKeepsTheOpenListWorking_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sim");
        QTest::newRow("es") << "2" << QString::fromUtf8("Sí");
        QTest::newRow("en") << "3" << "Yes";
        QTest::newRow("pt") << "1" << "Sim";
    }
    void dbSyncKeepsTheOpenListWorking()
    {
        QFETCH(QString, language);
        QFETCH(QString, sim);
        DataModule_Library->siLangDispatcher_Main->addSearchDir(QStringLiteral(KORVA_CATALOG_DIR));
        module::DBSync(nullptr, host, nullptr);
        module::ex_contagem_balanco(nullptr, false);
        // Becomes null by itself when the window is deleted, which the end of the test waits for.
        QPointer<TF_Contagem_Balanco> lista = F_Contagem_Balanco;
        QVERIFY(lista);
        const int contagens = lista->Q_Balanco->recordCount();
        // With a single count, staying on the same one would prove nothing.
        QVERIFY(contagens > 1);
        lista->Q_Balanco->moveTo(1);
        // The key is remembered rather than the row number, so the later comparison shows that the
        // list is on the same count.
        const QVariant contagem = lista->Q_Balanco->fieldByName("SEQUENCIAL_BALANCO").value();

        writeRows({{"*BDE*LANGUAGE", language}});
        module::DBSync(nullptr, host, nullptr);
        // DBSync closes the list's dataset; this gives the event loop time to let the list read
        // again.
        QTRY_VERIFY(lista->Q_Balanco->isActive());
        QCOMPARE(lista->Q_Balanco->recordCount(), contagens);
        QCOMPARE(lista->DBGrid1->model()->rowCount(), contagens);
        QCOMPARE(lista->Q_Balanco->fieldByName("SEQUENCIAL_BALANCO").value(), contagem);
        // Goes to a count whose flag is 1, where the descriptive column must show "Yes" in the new
        // language. It comes after the position check because it moves the list.
        QVERIFY(lista->Q_Balanco->locate("ATUALIZA_ESTOQUE", {1}));
        QCOMPARE(lista->Q_Balanco->fieldByName("DESCRICAO_ATUALIZA_ESTOQUE").asString(), sim);

        platform::ScriptedDialogs dialogs;
        bool detalhe = false;
        // The click opens a modal window and returns only when that is gone, so the watcher has to
        // exist first.
        ModalWatch watch([&](QWidget *w) { detalhe = qobject_cast<TF_Contagem_Balanco_Detalhe *>(w) != nullptr; });
        lista->B_Altera->click();
        QVERIFY(watch.seen);
        // If a message came up in place of the detail window, its text becomes the failure
        // message.
        QVERIFY2(detalhe, qPrintable(dialogs.texts().join(" | ")));
        lista->close();
        QTRY_VERIFY(!lista);
    }

    void dbSyncInstallsTheErrorWindow()
    {
        module::DBSync(nullptr, host, nullptr);
        bool shown = false;
        // Compares with the module's own F_Erro object, so another dialog showing the same text
        // would not pass.
        ModalWatch watch([&](QWidget *w) { shown = w == F_Erro; });
        platform::HandlerGuard::report(std::make_exception_ptr(std::runtime_error("falhou")));
        QVERIFY(watch.seen);
        QVERIFY(shown);
        QCOMPARE(F_Erro->technicalMessage(), QString("falhou"));
    }

    // The limit is an eighth of a day: 86400 s * 0.125 = 10800 s. Exactly that much still opens in
    // both directions, one second more does not.
    void clockCheck_data()
    {
        QTest::addColumn<int>("serverAheadSecs");
        QTest::addColumn<bool>("opens");
        QTest::newRow("same time") << 0 << true;
        QTest::newRow("exactly 0.125 day ahead") << 10800 << true;
        QTest::newRow("exactly 0.125 day behind") << -10800 << true;
        QTest::newRow("one second more ahead") << 10801 << false;
        QTest::newRow("one second more behind") << -10801 << false;
    }
    void clockCheck()
    {
        QFETCH(int, serverAheadSecs);
        QFETCH(bool, opens);
        module::DBSync(nullptr, host, nullptr);
        // The server's clock cannot be stopped. With the server 10800 s ahead, one second passing
        // during the call makes the difference 10801 and the window is refused, so such a run is
        // thrown away and measured again, up to five times.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QDateTime servidor = DataHoraServidor();
            // A server that is ahead means a local clock that is behind, hence the minus sign. The
            // captured time stays fixed during the call.
            module::LocalClock = [=] { return servidor.addSecs(-serverAheadSecs); };
            platform::ScriptedDialogs dialogs;
            bool windowShown = false;
            ModalWatch watch([&](QWidget *w) { windowShown = qobject_cast<TF_Contagem_Balanco *>(w) != nullptr; });
            module::ex_contagem_balanco(nullptr, true);
            // The same second before and after the call means that the module saw this value as
            // well.
            if (DataHoraServidor() != servidor)
                continue;   // the server's second turned during the call: measure again
            QCOMPARE(windowShown, opens);
            QCOMPARE(dialogs.texts(), opens ? QStringList()
                                            : QStringList{"Data/hora do servidor é muito diferente do computador local."});
            QVERIFY2(!F_Contagem_Balanco, "the modal window is released before returning");
            // LocalClock belongs to the module and outlives this test, so the real clock goes back
            // in.
            module::LocalClock = [] { return QDateTime::currentDateTime(); };
            return;
        }
        QFAIL("the server clock kept moving");
    }

    // The language the host's session chose: the clock warning in it.
    void clockMessageInTheSessionLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("es") << "2" << "La fecha/hora del servidor es muy diferente de la del equipo local.";
        QTest::newRow("en") << "3" << "The server's date/time is very different from this computer's.";
        QTest::newRow("pt") << "1" << "Data/hora do servidor é muito diferente do computador local.";
    }
    void clockMessageInTheSessionLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        DataModule_Library->siLangDispatcher_Main->addSearchDir(KORVA_CATALOG_DIR);   // the module's folder here
        writeRows({{"*BDE*LANGUAGE", language}});
        module::DBSync(nullptr, host, nullptr);
        // One day is far beyond the limit of three hours, so the warning comes and no window opens
        // that would have to be closed.
        module::LocalClock = [] { return QDateTime::currentDateTime().addDays(1); };
        platform::ScriptedDialogs dialogs;
        module::ex_contagem_balanco(nullptr, true);
        module::LocalClock = [] { return QDateTime::currentDateTime(); };
        module::DBSync(nullptr, host, nullptr);   // no rows: Portuguese again
        // Compared last, so that a failure leaves neither the false clock nor the foreign language
        // behind.
        QCOMPARE(dialogs.texts(), QStringList{message});
    }

    void nonModalSkipsTheClockCheck()
    {
        // Ten hours off: if the check ran for a non-modal opening, the warning would be recorded.
        module::LocalClock = [] { return QDateTime::currentDateTime().addSecs(36000); };
        platform::ScriptedDialogs dialogs;
        module::ex_contagem_balanco(nullptr, false);
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(F_Contagem_Balanco);
        QVERIFY(F_Contagem_Balanco->isVisible());
        F_Contagem_Balanco->close();
        QTRY_VERIFY(!F_Contagem_Balanco);   // closing releases it
        module::LocalClock = [] { return QDateTime::currentDateTime(); };
    }

    // From here on the module is down. The error handler must have been released together with the
    // error window: a handler still pointing at it would use a deleted object at the next error.
    void libExitReleasesEverything()
    {
        module::LibExit();
        QVERIFY(!F_Erro);
        QVERIFY(!DataModule_Library);
        QVERIFY(!platform::ComponentUnits::pendingFinalization());
        // no handler points at the released window: an error now shows in a plain dialog
        platform::ScriptedDialogs dialogs;
        platform::HandlerGuard::report(std::make_exception_ptr(std::runtime_error("depois do fim")));
        QCOMPARE(dialogs.texts(), QStringList{"depois do fim"});
        QCOMPARE(sql("select 1"), QString("1"));   // the host's connection stays open
    }

    void openingBeforeDbSyncLogsInByItself()
    {
        QTemporaryFile conf;
        QVERIFY(conf.open());
        conf.write(QString("[database]\nhost=%1\nport=%2\nname=%3\nuser=korva_user\npassword=%4\n")
                       .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"),
                            qEnvironmentVariable("KORVA_TEST_DB"), qEnvironmentVariable("KORVA_USER_PASSWORD"))
                       .toUtf8());
        // Closing writes the buffered text to disk; the file itself stays until conf is destroyed
        // at the end of the test.
        conf.close();
        // Set before the module starts again, so that it finds this configuration whenever it logs
        // in.
        qputenv("KORVA_MODULE_CONF", conf.fileName().toUtf8());
        module::StartUp();
        // No callback is needed; the test only asks whether a modal window appeared.
        ModalWatch watch(nullptr);
        module::ex_contagem_balanco(nullptr, true);
        QVERIFY(watch.seen);
        QVERIFY(DataModule_Library->Database1->isConnected());
        // Connected but not attached: the module opened this connection itself, with the data from
        // the file, since no host gave it one.
        QVERIFY(!DataModule_Library->Database1->isAttached());
        QCOMPARE(EmpresaAtual(), QVariant(1));   // DEFAULT COMPANY of the design-time parameters
        // Ends the second start as well, so cleanupTestCase finds nothing left to release.
        module::LibExit();
        qunsetenv("KORVA_MODULE_CONF");
    }
};

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
