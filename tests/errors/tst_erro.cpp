// The error window: the database's text for an error, the technical text copied, and errors
// that report accounting inconsistencies listed in their viewer.
#include "../support/ModuleDatabase.h"
#include "../support/ModalWatch.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/services/ScriptedDialogs.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace korva;

// All tests share one connection, raw, and one TF_Erro, so a test that changes the connection has
// to put it back before it ends. Translate() opens a modal window, so the checks on that window
// run inside a ModalWatch callback and pass what they read out through local variables.
class TestErro : public QObject, private ModuleDatabase {
    Q_OBJECT
    std::unique_ptr<TF_Erro> erro;

    QString sql(const QString &s) { return testdb::scalar(raw, s); }

    // The exception a failing statement raises.
    std::exception_ptr errorOf(const QString &statement)
    {
        // Catching everything keeps the exception whatever its type, and current_exception() keeps
        // it alive after the handler ends, so a test can hand the same error to Translate() and to
        // errorText(). A null result means that the statement succeeded; the last test relies on
        // this to show that statements run again.
        try {
            platform::Query q(&Data_Base());
            q.setSql({statement});
            q.execSql();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        setUp();
        erro = std::make_unique<TF_Erro>();
    }
    void cleanupTestCase()
    {
        // The window goes before the database it was created after, the reverse of initTestCase().
        erro.reset();
        tearDown();
    }

    void pathATranslates_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("shown");
        QTest::newRow("duplicate key") << "insert into korva_mat.unidade_medida values ('UN', 'x')"
                                       << "Registro já cadastrado: já existe um registro com esta chave.";
        QTest::newRow("routine's own message") << "call pkg_balanco.desfazer_inventario_material(3)"
                                               << "O inventário 3 não está finalizado.";
        // Words that no translation knows: only the code can tell what the error is.
        QTest::newRow("by its SQLSTATE alone")
            << "do $$ begin raise exception using errcode = 'unique_violation', message = 'chave repetida'; end $$"
            << "Registro já cadastrado: já existe um registro com esta chave.";
        // The marker that sends an error to the inconsistency viewer is matched with its case:
        // "CTB_ONLINE" opens the viewer in the tests below, while this text is shown as an
        // ordinary message.
        QTest::newRow("lower-case ctb_online is an ordinary error")
            << "do $$ begin raise exception 'ctb_online: falhou'; end $$" << "ctb_online: falhou";
    }
    void pathATranslates()
    {
        QFETCH(QString, statement);
        QFETCH(QString, shown);
        std::exception_ptr e = errorOf(statement);
        // A null pointer here would mean that the statement ran, leaving nothing to translate.
        QVERIFY(e);
        QString memo, title;
        // Both texts are copied while the window is up, so the comparisons after Translate() don't
        // depend on what the window holds once closed.
        ModalWatch watch([&](QWidget *w) {
            memo = w->findChild<QPlainTextEdit *>("Memo1")->toPlainText();
            title = w->windowTitle();
        });
        erro->Translate(nullptr, e);
        QVERIFY(watch.seen);
        QCOMPARE(memo, shown);
        QCOMPARE(title, QString("Mensagem"));
        // The technical message is the full text of the error, even when the memo shows a
        // translated or shortened one.
        QCOMPARE(erro->technicalMessage(), TF_Erro::errorText(e));
    }

    void copiesDisplayedAndTechnicalText()
    {
        std::exception_ptr e = errorOf("insert into korva_mat.unidade_medida values ('UN', 'x')");
        // The copy command runs while the message is displayed, because the clipboard text
        // combines the displayed message with the technical one.
        ModalWatch watch([&](QWidget *) { erro->Copiarinformaestcnicas1Click(); });
        erro->Translate(nullptr, e);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.value(0), QString("****** Mensagem Exibida ******"));
        QCOMPARE(lines.value(1), QString("Registro já cadastrado: já existe um registro com esta chave."));
        QCOMPARE(lines.value(2), QString());
        QCOMPARE(lines.value(3), QString("****** Mensagem Técnica ******"));
        QCOMPARE(lines.mid(4).join('\n'), TF_Erro::errorText(e));
        QVERIFY(lines.value(4).startsWith("ERROR:  23505: duplicate key value violates unique constraint"));
    }

    void enterAndOkClose_data()
    {
        QTest::addColumn<bool>("useEnter");
        QTest::newRow("Enter") << true;
        QTest::newRow("OK button") << false;
    }
    void enterAndOkClose()
    {
        QFETCH(bool, useEnter);
        bool closedByUs = false;
        ModalWatch watch([&](QWidget *w) {
            if (useEnter)
                QTest::keyClick(w, Qt::Key_Return);
            else
                QTest::mouseClick(w->findChild<QWidget *>("SpeedButton1"), Qt::LeftButton);
            // Visibility is read right after the key or click, so only a window closed by that
            // action counts, not one closed later by other means.
            closedByUs = !w->isVisible();
        });
        erro->Translate(nullptr, QString("qualquer erro"));
        QVERIFY(watch.seen);
        QVERIFY(closedByUs);
        // Enter and the button must end the dialog with the same result.
        QCOMPARE(erro->result(), int(QDialog::Accepted));
    }

    void rawTextWhenTheTranslationFails()
    {
        // The working parameters are kept, then replaced by a socket directory that doesn't exist,
        // so that no connection can be made to look up a translation. The text must then reach the
        // memo unchanged.
        const QStringList params = dm->Database1->params();
        dm->Database1->detach();
        dm->Database1->setParams({"host=/nonexistent", "dbname=none"});
        QString memo;
        ModalWatch watch([&](QWidget *w) { memo = w->findChild<QPlainTextEdit *>("Memo1")->toPlainText(); });
        erro->Translate(nullptr, QString("server closed the connection unexpectedly"));
        QCOMPARE(memo, QString("server closed the connection unexpectedly"));
        // The parameters return first and the open connection is attached after them, ready for
        // the next test.
        dm->Database1->setParams(params);
        dm->Database1->attach(raw);
    }

    void pathBListsInconsistencies()
    {
        std::exception_ptr e = errorOf("call pkg_balanco.finalizar_inventario_material(4)");
        // Confirms that the error carries the marker that selects the viewer; otherwise the checks
        // below would be testing the ordinary message window.
        QVERIFY(TF_Erro::errorText(e).contains("CTB_ONLINE"));
        int rows = -1;
        QString footer, empresa;
        ModalWatch watch([&](QWidget *w) {
            auto *viewer = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
            // QVERIFY leaves only the lambda here. With another kind of window, rows stays at -1
            // and the comparison with 2 after Translate() fails as well.
            QVERIFY(viewer);
            rows = viewer->cxGrid1DBTableView1->model()->rowCount();
            footer = viewer->footerTotal->text();
            empresa = viewer->sEmpresaContabil;
        });
        erro->Translate(nullptr, e);
        QVERIFY(watch.seen);
        QCOMPARE(rows, 2);
        QCOMPARE(footer, QString("Total:2"));
        QCOMPARE(empresa, QString("KORVA DEMONSTRAçãO INDúSTRIA E COMéRCIO LTDA"));
        // The rows are gone once the viewer has closed, so the next error doesn't list them again.
        QCOMPARE(sql("select count(*) from korva_fis.inconsistencia_contabilizacao"), QString("0"));
        QVERIFY2(!erro->isVisible(), "the message window is not shown on this path");
    }

    void pathBWithoutRowsShowsNothing()
    {
        ModalWatch watch(nullptr, 500);
        // The marker is recognised in the middle of a text, but with no rows to list neither the
        // viewer nor the message window opens.
        erro->Translate(nullptr, QString("falha CTB_ONLINE no meio do texto"));
        // The wait keeps the event loop running beyond the 500 given to the watch, so a window
        // that opens late is still noticed.
        QTest::qWait(600);
        QVERIFY(!watch.seen);
        QCOMPARE(sql("select count(*) from korva_fis.inconsistencia_contabilizacao"), QString("0"));
    }

    void pathBAlwaysEmptiesTheTable()
    {
        // This row belongs to no error raised here. It is enough to open the viewer for a bare
        // marker, and it is removed like the others.
        sql("insert into korva_fis.inconsistencia_contabilizacao values (1, now(), 9, 'X', '9', 'deixada para trás')");
        ModalWatch watch(nullptr);
        erro->Translate(nullptr, QString("CTB_ONLINE"));
        QVERIFY(watch.seen);
        QCOMPARE(sql("select count(*) from korva_fis.inconsistencia_contabilizacao"), QString("0"));
    }

    // Last: it kills the suite's connection.
    // The server ends the session: the translations cannot be read, so the module says it in
    // its own words (not libpq's English), and offers to connect again; "Não" leaves the
    // connection lost, "Sim" connects it again and statements run again.
    void lostConnectionSaidAndConnectedAgain_data()
    {
        QTest::addColumn<bool>("conecta");
        QTest::newRow("not now") << false;
        QTest::newRow("connect again") << true;
    }
    void lostConnectionSaidAndConnectedAgain()
    {
        QFETCH(bool, conecta);
        // A second session ends the first and then watches it disappear, which the ended session
        // couldn't do itself.
        PGconn *other = testdb::rawConnect();
        const QString pid = QString::number(PQbackendPID(raw));
        testdb::scalar(other, "select pg_terminate_backend(" + pid + ")");
        // pg_terminate_backend() only sends a signal, so the test polls until the server no longer
        // lists the process. A statement sent earlier might still succeed.
        QTRY_COMPARE(testdb::scalar(other, "select count(*) from pg_stat_activity where pid = " + pid), QString("0"));
        PQfinish(other);
        // The client learns of the loss when it next uses the connection, so a harmless statement
        // is run to raise the error.
        std::exception_ptr e = errorOf("select 1 from dual");
        QVERIFY(e);
        QVERIFY(Data_Base().connectionLost());
        platform::ScriptedDialogs dlg;
        dlg.answer(conecta ? platform::Yes : platform::No);
        erro->Translate(nullptr, e);
        QStringList esperado{QString::fromUtf8("A conexão com o banco de dados foi perdida (o servidor foi reiniciado, a rede "
                                               "caiu ou a sessão foi encerrada). O que não foi gravado não foi gravado.\n\n"
                                               "Deseja conectar novamente?")};
        // Only "Sim" leads to a second message; after "Não" the question must be the only text
        // shown.
        if (conecta)
            esperado << QString::fromUtf8("Conexão restabelecida. As janelas mostram de novo o que o banco de dados tem: "
                                          "confira e repita o que não foi gravado.");
        QCOMPARE(dlg.texts(), esperado);
        QCOMPARE(Data_Base().connectionLost(), !conecta);
        if (!conecta) {
            QVERIFY(Data_Base().reconnect());   // for the next row and the suite's end
            return;
        }
        QVERIFY(!errorOf("select 1 from dual"));
        // the session is set up again: its company, and the limit to lock waits
        platform::Query q(&Data_Base());
        q.setSql({"select pkg_korva.get_empresa()::text || ' ' || current_setting('lock_timeout') as x from dual"});
        q.open();
        // "1" is the company and "5s" the lock timeout, read in one statement from the new
        // session.
        QCOMPARE(q.fieldByName("x").asString(), QString("1 5s"));
    }
};

QTEST_MAIN(TestErro)
#include "tst_erro.moc"
