// Platform services: the dialog service answered by a test, the handler guard, the hourglass
// cursor and the language dispatcher.

#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/services/LanguageDispatcher.h"
#include "platform/services/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace platform;

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void messageBoxesAreRecordedAndAnswered();
    void inputBoxes();
    void answererRestoresThePreviousOne();
    void guardDropsSilentAbortAndHandsOnTheRest();
    void guardWithoutHandlerShowsTheError();
    void hourglassRestoredOnEveryPath();
    void languageSwitch_data();
    void languageSwitch();
    void unknownLanguageIsRefused();
};

void TestServices::messageBoxesAreRecordedAndAnswered()
{
    ScriptedDialogs dlg;
    dlg.answer(No);
    const DialogButton pressed = dialogs::messageBox("Deseja finalizar a contagem de Materiais?",
                                                     dialogs::TitleConfirmation, DialogKind::Information, Yes | No);
    QCOMPARE(pressed, No);
    QCOMPARE(dlg.shown.size(), 1);
    const DialogRequest &r = dlg.shown[0];
    QCOMPARE(r.style, DialogRequest::Style::MessageBox);
    QCOMPARE(r.title, QString(".:: Confirmação ::."));
    QCOMPARE(r.kind, DialogKind::Information);
    QCOMPARE(r.buttons, Yes | No);

    // Not scripted: Ok when offered, else the first button offered.
    QCOMPARE(dialogs::messageDlg("Deseja excluir registro?", DialogKind::Confirmation, Yes | No), Yes);
    QCOMPARE(dlg.shown[1].title, QString("Confirmação"));
    QCOMPARE(dlg.shown[1].style, DialogRequest::Style::MessageDialog);
    QCOMPARE(dialogs::messageDlg("Erro!", DialogKind::Error, Ok), Ok);
    QCOMPARE(dlg.texts(), (QStringList{"Deseja finalizar a contagem de Materiais?", "Deseja excluir registro?", "Erro!"}));
    QCOMPARE(dialogs::TitleWarning, QString(".:: Advertência ::."));
    QCOMPARE(dialogs::TitleError, QString(".:: Erro ::."));
}

void TestServices::inputBoxes()
{
    ScriptedDialogs dlg;
    QCOMPARE(dialogs::inputBox("Pasta", "Informe a pasta", "/tmp"), QString("/tmp"));   // cancelled
    dlg.answerInput(QString("/dados"));
    QString value = "/tmp";
    QVERIFY(dialogs::inputQuery("Pasta", "Informe a pasta", value));
    QCOMPARE(value, QString("/dados"));
    QCOMPARE(dlg.asked.size(), 2);
    QCOMPARE(dlg.asked[1].prompt, QString("Informe a pasta"));
    QCOMPARE(dlg.asked[1].value, QString("/tmp"));
}

void TestServices::answererRestoresThePreviousOne()
{
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        dialogs::messageDlg("dentro", DialogKind::Warning, Ok);
        QCOMPARE(inner.shown.size(), 1);
    }
    dialogs::messageDlg("fora", DialogKind::Warning, Ok);
    QCOMPARE(outer.texts(), QStringList{"fora"});
}

void TestServices::guardDropsSilentAbortAndHandsOnTheRest()
{
    QStringList handled;
    const auto previous = HandlerGuard::setHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const DbError &db) {
            handled << "db:" + db.sqlState();
        } catch (const std::exception &other) {
            handled << QString::fromUtf8(other.what());
        }
    });
    ScriptedDialogs dlg;
    bool ranAfterAbort = false;
    QVERIFY(!HandlerGuard::run([&] {
        dialogs::messageBox("Almoxarifado não cadastrado ou não esta ativo !", dialogs::TitleWarning,
                            DialogKind::Warning, Ok);
        throw SilentAbort();
        ranAfterAbort = true;
    }));
    QVERIFY(!ranAfterAbort);
    QVERIFY(handled.isEmpty());
    QCOMPARE(dlg.shown.size(), 1);   // only the action's own message

    QVERIFY(!HandlerGuard::run([] { throw DbError("23505", "duplicate key"); }));
    QVERIFY(HandlerGuard::run([] {}));

    // Handlers bound to signals with arguments.
    QAction action;
    QObject::connect(&action, &QAction::triggered, HandlerGuard::wrap([] { throw std::runtime_error("falhou"); }));
    action.trigger();
    // A handler that fails itself does not escape either.
    HandlerGuard::setHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    QVERIFY(!HandlerGuard::run([] { throw std::runtime_error("x"); }));
    HandlerGuard::setHandler(previous);
    QCOMPARE(handled, (QStringList{"db:23505", "falhou"}));
}

void TestServices::guardWithoutHandlerShowsTheError()
{
    const auto previous = HandlerGuard::setHandler(nullptr);
    ScriptedDialogs dlg;
    HandlerGuard::run([] { throw DbError("P0001", "Saldo insuficiente"); });
    HandlerGuard::run([] { throw SilentAbort(); });
    HandlerGuard::setHandler(previous);
    QCOMPARE(dlg.texts(), QStringList{"Saldo insuficiente"});
    QCOMPARE(dlg.shown[0].kind, DialogKind::Error);
}

void TestServices::hourglassRestoredOnEveryPath()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        HourglassGuard outer;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        try {
            HourglassGuard inner;
            throw std::runtime_error("falhou");
        } catch (const std::exception &) {
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

class LanguageWatcher : public QWidget {
public:
    int changes = 0;
protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(e);
    }
};

void TestServices::languageSwitch_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("qtYes");   // Qt's own standard button, from Qt's catalog
    QTest::newRow("Spanish") << 2 << "Guardar" << "&Sí";
    QTest::newRow("English") << 3 << "Save" << "&Yes";
    QTest::newRow("Portuguese, the source texts") << 1 << "Gravar" << "&Sim";
}

void TestServices::languageSwitch()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, qtYes);
    LanguageDispatcher &d = LanguageDispatcher::instance();
    d.setSearchPath({QCoreApplication::applicationDirPath()});
    d.addCatalog("services_test");
    d.setLanguage(language == 1 ? 2 : 1);   // start from another language
    LanguageWatcher window;
    QSignalSpy spy(&d, &LanguageDispatcher::languageChanged);
    QVERIFY(d.setLanguage(language));
    QCOMPARE(d.language(), language);
    QCOMPARE(QCoreApplication::translate("services_test", "Gravar"), text);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtYes);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), language);
    QTRY_VERIFY_WITH_TIMEOUT(window.changes >= 1, 2000);   // posted by Qt: windows retranslate
}

void TestServices::unknownLanguageIsRefused()
{
    LanguageDispatcher &d = LanguageDispatcher::instance();
    d.setLanguage(3);
    QVERIFY(!d.setLanguage(4));
    QCOMPARE(d.language(), 3);
    QCOMPARE(QCoreApplication::translate("services_test", "Gravar"), QString("Save"));
    d.setLanguage(1);
}

QTEST_MAIN(TestServices)
#include "tst_services.moc"
