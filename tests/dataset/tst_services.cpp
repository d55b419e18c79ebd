// Platform services: the dialog service answered by a test and, in each language, shown by the
// real widgets; the handler guard, the hourglass cursor and the language dispatcher.

#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/services/LanguageDispatcher.h"
#include "platform/services/ScriptedDialogs.h"
#include "../support/Idioma.h"
#include "../support/ModalWatch.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace platform;

// Each slot calls one platform service the way a form would and compares what comes back. While a
// ScriptedDialogs object lives, dialog requests go to it, are recorded and get a scripted or
// default answer; without one the real widgets open, and a ModalWatch callback has to be in place
// before the blocking call to read and press them. The dispatcher's language, the HandlerGuard
// handler and the override cursor are shared by the whole process. So cleanup() puts the language
// back after each run, and the tests that install a handler put the previous one back themselves.
class TestServices : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void messageBoxesAreRecordedAndAnswered();
    void dialogsInTheUsersLanguage_data();
    void dialogsInTheUsersLanguage();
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
    // One answer serves one request: the first box returns No, while the Yes/No question further
    // down no longer finds a script and gets Yes.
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
    // messageDlg takes no title, so the window title follows from the kind: Confirmation gives
    // "Confirmação". messageBox shows the title its caller passes.
    QCOMPARE(dlg.shown[1].title, QString("Confirmação"));
    QCOMPARE(dlg.shown[1].style, DialogRequest::Style::MessageDialog);
    QCOMPARE(dialogs::messageDlg("Erro!", DialogKind::Error, Ok), Ok);
    QCOMPARE(dlg.texts(), (QStringList{"Deseja finalizar a contagem de Materiais?", "Deseja excluir registro?", "Erro!"}));
    QCOMPARE(dialogs::TitleWarning, QString(".:: Advertência ::."));
    QCOMPARE(dialogs::TitleError, QString(".:: Erro ::."));
}

void TestServices::cleanup()
{
    // QtTest runs this after each test function and after each data row, also when a check failed,
    // so a row that stopped in Spanish or English does not change the texts the next one compares.
    usaIdioma(LanguageDispatcher::instance(), 1);   // the next test sees Portuguese
}

// The test addresses both lists by position. titles[3] is the confirmation dialog and titles[5]
// the confirmation box; buttons[0] to buttons[3] are Yes, No, OK and Cancel. A new caption has to
// go in at the same place in all three rows and in the order array of the test.
void TestServices::dialogsInTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("titles");    // warning, error, information, confirmation dialogs; then
                                                // the module's warning, confirmation and error boxes
    QTest::addColumn<QStringList>("buttons");   // Yes, No, OK, Cancel, Abort, Retry, Ignore, Yes to all,
                                                // No to all, Help
    QTest::newRow("Portuguese")
        << 1
        << QStringList{"Aviso", "Erro", "Informação", "Confirmação",
                       ".:: Advertência ::.", ".:: Confirmação ::.", ".:: Erro ::."}
        << QStringList{"&Sim", "&Não", "OK", "Cancelar", "&Abortar", "&Repetir", "&Ignorar",
                       "Sim para &todos", "Não para t&odos", "Aj&uda"};
    QTest::newRow("Spanish")
        << 2
        << QStringList{"Aviso", "Error", "Información", "Confirmación",
                       ".:: Advertencia ::.", ".:: Confirmación ::.", ".:: Error ::."}
        << QStringList{"&Sí", "&No", "Aceptar", "Cancelar", "&Anular", "&Reintentar", "&Ignorar",
                       "Sí a &todos", "No a t&odos", "Ay&uda"};
    QTest::newRow("English")
        << 3
        << QStringList{"Warning", "Error", "Information", "Confirmation",
                       ".:: Warning ::.", ".:: Confirmation ::.", ".:: Error ::."}
        << QStringList{"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore",
                       "Yes to a&ll", "No &to all", "&Help"};
}

// The real message box and input box, driven offscreen: what the user reads on them.
void TestServices::dialogsInTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, buttons);
    usaIdioma(LanguageDispatcher::instance(), language, {"korva_platform"});

    {   // Every title as shown; a caller's own title passes unchanged.
        // The inner block ends the scripted answers before the real widgets are needed; while dlg
        // lived, no message box would open for the watchers below.
        ScriptedDialogs dlg;
        // The kinds run in the order of the titles column: four dialogs, then the three module
        // titles, then the caller's own, which makes eight titles to compare.
        for (DialogKind kind : {DialogKind::Warning, DialogKind::Error, DialogKind::Information, DialogKind::Confirmation})
            dialogs::messageDlg("texto", kind, Ok);
        for (const QString &title : {dialogs::TitleWarning, dialogs::TitleConfirmation, dialogs::TitleError})
            dialogs::messageBox("texto", title, DialogKind::Warning, Ok);
        dialogs::messageBox("texto", "Título do chamador", DialogKind::Warning, Ok);
        QStringList shown;
        for (const DialogRequest &r : dlg.shown)
            shown << r.title;
        QCOMPARE(shown, titles + QStringList{"Título do chamador"});
    }

    // Same order as the buttons column, because the captions are collected by walking this array
    // and compared as a whole list.
    static const QMessageBox::StandardButton order[] = {
        QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Abort,
        QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::YesToAll, QMessageBox::NoToAll, QMessageBox::Help};
    QString title;
    QStringList captions, clashes;
    // messageBox blocks until a button is pressed, so the reading and the click happen in this
    // callback, set up before the call. The results go to the variables outside it, since the box
    // is not to be used once the call has returned.
    ModalWatch watchBox([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return;
        title = box->windowTitle();
        // A missing button leaves "(none)" in its place, so the later captions keep their
        // positions and the failed comparison names the one that is absent.
        for (QMessageBox::StandardButton b : order)
            captions << (box->button(b) ? box->button(b)->text() : QString("(none)"));
        clashes = aceleradoresRepetidos(box);
        // NoToAll is the next to last of the ten buttons offered, so getting it back shows that
        // the click itself was translated into the answer and not some default.
        box->button(QMessageBox::NoToAll)->click();
    });
    const DialogButton pressed = dialogs::messageBox("Substituir os arquivos?", dialogs::TitleConfirmation,
                                                     DialogKind::Confirmation,
                                                     Yes | No | Ok | Cancel | Abort | Retry | Ignore | YesToAll | NoToAll | Help);
    QVERIFY(watchBox.seen);
    QCOMPARE(title, titles[5]);
    QCOMPARE(captions, buttons);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(", ")));
    QCOMPARE(pressed, NoToAll);   // the captions changed, the answer did not

    // The second callback appends to the same list, so the ten captions of the first box have to
    // go first.
    title.clear();
    captions.clear();
    ModalWatch watchDialog([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return;
        title = box->windowTitle();
        // This takes whatever buttons the box has instead of asking for known ones, so one button
        // too many would show up as well.
        for (QAbstractButton *b : box->buttons())
            captions << b->text();
        box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(dialogs::messageDlg("Deseja excluir registro?", DialogKind::Confirmation, Yes | No), Yes);
    QVERIFY(watchDialog.seen);
    QCOMPARE(title, titles[3]);
    QStringList yesNo{buttons[0], buttons[1]};
    // QMessageBox::buttons() does not promise the order in which the buttons were requested; both
    // lists are sorted so that only the set of captions counts.
    captions.sort();
    yesNo.sort();
    QCOMPARE(captions, yesNo);

    QStringList inputCaptions;
    ModalWatch watchInput([&](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        // QInputDialog gives no access to its button box, so it is looked up among the children.
        // The null checks leave other modal windows alone.
        auto *box = w->findChild<QDialogButtonBox *>();
        if (!input || !box)
            return;
        inputCaptions << box->button(QDialogButtonBox::Ok)->text() << box->button(QDialogButtonBox::Cancel)->text();
        input->setTextValue("/dados/coletor");
        box->button(QDialogButtonBox::Ok)->click();
    });
    // The argument goes in as the proposed text and comes out as the accepted one: "/tmp" turns
    // into "/dados/coletor", which the callback typed before pressing OK.
    QString folder = "/tmp";
    QVERIFY(dialogs::inputQuery("Pasta", "Informe a pasta", folder));
    QVERIFY(watchInput.seen);
    QCOMPARE(inputCaptions, (QStringList{buttons[2], buttons[3]}));
    QCOMPARE(folder, QString("/dados/coletor"));
}

void TestServices::inputBoxes()
{
    ScriptedDialogs dlg;
    // With no input scripted the request counts as cancelled, and inputBox then returns the
    // default it was given.
    QCOMPARE(dialogs::inputBox("Pasta", "Informe a pasta", "/tmp"), QString("/tmp"));   // cancelled
    dlg.answerInput(QString("/dados"));
    QString value = "/tmp";
    QVERIFY(dialogs::inputQuery("Pasta", "Informe a pasta", value));
    QCOMPARE(value, QString("/dados"));
    // The cancelled request was recorded too, so the scripted one is at index 1.
    QCOMPARE(dlg.asked.size(), 2);
    QCOMPARE(dlg.asked[1].prompt, QString("Informe a pasta"));
    // The record keeps the text as it was proposed: still "/tmp", although value already holds
    // "/dados".
    QCOMPARE(dlg.asked[1].value, QString("/tmp"));
}

// Answerers nest like scopes. The inner one takes all requests while it lives, and its destruction
// makes the outer one current again. The outer list holding just "fora" shows both that "dentro"
// never reached it and that it was put back.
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
    // setHandler returns the handler it replaces. That one has to be kept and set again at the
    // end, because this lambda refers to the local list handled, which is gone once the test
    // returns.
    const auto previous = HandlerGuard::setHandler([&](std::exception_ptr e) {
        try {
            // An exception_ptr can only be examined by throwing it again. The first matching catch
            // wins, so the DbError clause stands ahead of the general one; otherwise the SQL state
            // could be lost.
            std::rethrow_exception(e);
        } catch (const DbError &db) {
            handled << "db:" + db.sqlState();
        } catch (const std::exception &other) {
            handled << QString::fromUtf8(other.what());
        }
    });
    ScriptedDialogs dlg;
    bool ranAfterAbort = false;
    // run returns false whenever the action did not finish, for a silent abort as well. What
    // differs is that SilentAbort never gets to the handler, so handled is still empty afterwards.
    QVERIFY(!HandlerGuard::run([&] {
        dialogs::messageBox("Almoxarifado não cadastrado ou não esta ativo !", dialogs::TitleWarning,
                            DialogKind::Warning, Ok);
        throw SilentAbort();
        ranAfterAbort = true;
    }));
    QVERIFY(!ranAfterAbort);
    QVERIFY(handled.isEmpty());
    QCOMPARE(dlg.shown.size(), 1);   // only the action's own message

    // Also false, but this error is handed on: the handler adds "db:23505". An action that ends
    // normally gives true and adds nothing.
    QVERIFY(!HandlerGuard::run([] { throw DbError("23505", "duplicate key"); }));
    QVERIFY(HandlerGuard::run([] {}));

    // Handlers bound to signals with arguments.
    QAction action;
    // triggered carries a bool and the wrapped lambda takes no argument, so wrap has to accept and
    // drop it. It also ends the exception inside the slot, because Qt does not support exceptions
    // passing through its signal delivery.
    QObject::connect(&action, &QAction::triggered, HandlerGuard::wrap([] { throw std::runtime_error("falhou"); }));
    action.trigger();
    // A handler that fails itself does not escape either.
    HandlerGuard::setHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    // The action throws and then the handler throws too; run still returns false and lets neither
    // of them out.
    QVERIFY(!HandlerGuard::run([] { throw std::runtime_error("x"); }));
    HandlerGuard::setHandler(previous);
    // Two entries from four failing actions: the silent abort was dropped, and "x" went to the
    // handler that broke, which records nothing.
    QCOMPARE(handled, (QStringList{"db:23505", "falhou"}));
}

// With a null handler the guard reports by itself through the dialog service, as an Error with the
// exception's message and without the state "P0001". SilentAbort stays silent here too, so one
// text is recorded for two failures.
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
            // Qt keeps override cursors on a stack. The inner guard is destroyed while the
            // exception unwinds and takes off just its own entry, so the outer guard's wait cursor
            // must still be there after the catch.
            HourglassGuard inner;
            throw std::runtime_error("falhou");
        } catch (const std::exception &) {
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Stands for any open window of the program. Qt sends LanguageChange to widgets when translators
// are installed or removed, and this one counts the arrivals; passing the event on to QWidget
// keeps the normal handling.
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

// The program's texts are written in Portuguese, so language 1 must give back "Gravar" itself.
// Qt's own sources are English, so "&Sim" still has to come from a catalog even in that row.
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
    d.addSearchDir(QCoreApplication::applicationDirPath());   // its own catalogs, the build's stay searched
    d.addCatalog("services_test");
    // Language 1 starts from 2, the others from 1, so the call under test is always a real change.
    // The window and the spy are created after this step and do not see its signal.
    d.setLanguage(language == 1 ? 2 : 1);   // start from another language
    LanguageWatcher window;
    QSignalSpy spy(&d, &LanguageDispatcher::languageChanged);
    QVERIFY(d.setLanguage(language));
    QCOMPARE(d.language(), language);
    QCOMPARE(QCoreApplication::translate("services_test", "Gravar"), text);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtYes);
    // One change gives one signal, however many catalogs were exchanged, and its argument is the
    // new language.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), language);
    // At least one, not exactly one: each translator put in or taken out can post an event of its
    // own.
    QTRY_VERIFY_WITH_TIMEOUT(window.changes >= 1, 2000);   // posted by Qt: windows retranslate
}

// A refused number must change nothing: the language stays 3 and its catalogs stay loaded, so
// "Gravar" still reads "Save". The services_test catalog was added in languageSwitch, which runs
// earlier because QtTest follows the order in which the slots are declared.
void TestServices::unknownLanguageIsRefused()
{
    LanguageDispatcher &d = LanguageDispatcher::instance();
    d.setLanguage(3);
    QVERIFY(!d.setLanguage(4));
    QCOMPARE(d.language(), 3);
    QCOMPARE(QCoreApplication::translate("services_test", "Gravar"), QString("Save"));
    d.setLanguage(1);
}

// This main creates the QApplication that the real message and input boxes need.
QTEST_MAIN(TestServices)
#include "tst_services.moc"
