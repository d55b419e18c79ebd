// Edits, date edit, label and check box bound to a cached query over a real table: what the
// user sees, what reaches the fields when the focus leaves, and what the database then holds.

#include "TestDb.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/dataset/UpdateSql.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/widgets/DbCheckBox.h"
#include "platform/widgets/DbDateEdit.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbLabel.h"
#include "../support/Idioma.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QTest>

using namespace platform;

// Drives data-bound controls with simulated keys and clicks, then checks three places in turn: the
// widget, the dataset's state and fields, and the table as a second connection reads it. The two
// connections and the exception handler last for the whole run, while the table, query, data
// source and window are built anew for each test and each data row. Typed text travels from edit
// to field when the focus leaves, from field to cache on post, and from cache to table in save().
// Errors raised while the focus moves end up in m_errors, so a test can check both that a message
// came and that none did.
class TestDbControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typedTextReachesFieldOnLeaving_data();
    void typedTextReachesFieldOnLeaving();
    void textThatIsNoValueKeepsTheFocus_data();
    void textThatIsNoValueKeepsTheFocus();
    void textThatIsNoValueInTheUsersLanguage_data();
    void textThatIsNoValueInTheUsersLanguage();
    void leaveHandlerRefusingKeepsTheFocus();
    void exitCheckRunsOnceWhileDetached();
    void failingExitCheckStillGivesHandlerAndFocusBack();
    void unwrittenTextGoesWithItsRecord_data();
    void unwrittenTextGoesWithItsRecord();
    void readOnlyEditTakesNoInput();
    void controlsFollowScrollingAndEdits();
    void checkBoxStoresOneOrZero_data();
    void checkBoxStoresOneOrZero();
    void dateEditStoresNoTime_data();
    void dateEditStoresNoTime();

private:
    void typeInto(QWidget *w, const QString &text);
    void save();
    // Reads through m_raw, not through the connection m_q uses, so it sees only what has been
    // committed. An SQL null comes back as the text <null>.
    QString db(const QString &sql) { return testdb::scalar(m_raw, sql); }

    PGconn *m_raw = nullptr;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Query> m_q;
    // The query is given a bare pointer to this object. It is replaced in init(), after cleanup()
    // has already destroyed the query that used it.
    std::unique_ptr<UpdateSql> m_upd;
    std::unique_ptr<DataSource> m_ds;
    std::unique_ptr<QWidget> m_window;
    // The widgets belong to m_window through its layout. These pointers dangle from cleanup()
    // until the next init() sets them again.
    DbEdit *m_nome = nullptr, *m_quantidade = nullptr;
    DbDateEdit *m_data = nullptr;
    DbLabel *m_label = nullptr;
    QLineEdit *m_other = nullptr;
    QStringList m_errors;   // what reached the installed exception handler
    // Kept so that cleanupTestCase() can put it back: the handler installed for the run captures
    // this object.
    HandlerGuard::Handler m_previousHandler;
};

void TestDbControls::initTestCase()
{
    m_raw = testdb::rawConnect();
    m_db = testdb::open();
    // Failures in a focus change happen inside event handling, where the test cannot catch them.
    // The handler turns each one it receives into its message text.
    m_previousHandler = HandlerGuard::setHandler(
        [this](std::exception_ptr e) { m_errors << HandlerGuard::describe(e); });
}

void TestDbControls::cleanupTestCase()
{
    HandlerGuard::setHandler(m_previousHandler);
    // By now cleanup() has destroyed the last query, so nothing still uses the database object.
    m_db.reset();
    PQfinish(m_raw);
}

// Qt Test calls this before each data row too, so a row may change the table and the bindings
// freely without affecting the next one.
void TestDbControls::init()
{
    // Row 1 has a value in every column, with a time of day in data that the date tests expect to
    // lose. Row 2 supplies the unchecked flags and the nulls.
    testdb::run(m_raw, R"(
        drop table if exists public.t_item;
        create table public.t_item (codigo numeric(6) primary key, nome varchar(40), quantidade numeric(15,3),
                                    inteiro integer, ativo numeric(1), ativo_txt varchar(1),
                                    data timestamp(0), data_pura pg_catalog.date);
        insert into public.t_item values
            (1, 'Cimento', 1234.5, 7, 1, '1', '2024-05-10 14:35:00', '2024-05-10'),
            (2, 'Areia', 0.25, null, 0, '0', null, null);)");
    m_upd = std::make_unique<UpdateSql>();
    // Only updates are covered; no test here inserts or deletes through m_q. The row is found by
    // the key it had when read, and codigo itself is never written.
    m_upd->setModifySql({"update public.t_item set nome = :nome, quantidade = :quantidade, inteiro = :inteiro,",
                         " ativo = :ativo, ativo_txt = :ativo_txt, data = :data, data_pura = :data_pura",
                         " where codigo = :old_codigo"});
    m_q = std::make_unique<Query>(m_db.get());
    m_q->setSql({"select codigo, nome, quantidade, inteiro, ativo, ativo_txt, data, data_pura from public.t_item order by codigo"});
    // With cached updates the query can be edited, and a post stays in memory until
    // applyUpdates(). readOnlyEditTakesNoInput() shows the opposite case.
    m_q->setCachedUpdates(true);
    m_q->setUpdateObject(m_upd.get());
    m_q->open();
    // The pattern is written with comma for thousands and point for decimals, but the output is
    // Brazilian: 1234.5 shows as 1.234,500. The columns without a format, such as inteiro, show
    // plain digits.
    m_q->fieldByName("quantidade").setDisplayFormat(",0.000");
    m_ds = std::make_unique<DataSource>(m_q.get());

    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    // The column is called nome; the upper-case name here also exercises a field lookup that
    // ignores case.
    m_nome = new DbEdit(m_ds.get(), "NOME");
    m_nome->setObjectName("DBEdit1");
    m_quantidade = new DbEdit(m_ds.get(), "quantidade");
    m_data = new DbDateEdit(m_ds.get(), "data");
    m_label = new DbLabel(m_ds.get(), "quantidade");
    // Bound to nothing and last in the tab order, it gives the focus somewhere to go when Tab
    // leaves the date edit.
    m_other = new QLineEdit;
    // The layout is already installed on m_window, so adding a widget also makes the window its
    // parent and owner.
    for (QWidget *w : std::initializer_list<QWidget *>{m_nome, m_quantidade, m_data, m_label, m_other})
        layout->addWidget(w);
    m_window->show();
    // Focus and key handling depend on an active window; without this wait the first typeInto()
    // could find that its widget has no focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_errors.clear();
}

void TestDbControls::cleanup()
{
    usaIdioma(LanguageDispatcher::instance(), 1);   // the next test sees Portuguese
    // Taken down from the user's side inwards: the controls point to the data source and the data
    // source to the query, so each goes before what it refers to.
    m_window.reset();
    m_ds.reset();
    m_q.reset();
}

// Focus, select what is there, delete it, type, as a user does.
void TestDbControls::typeInto(QWidget *w, const QString &text)
{
    w->setFocus(Qt::MouseFocusReason);
    // A failure here returns from this helper only; the test that called it carries on, already
    // marked as failed.
    QVERIFY(w->hasFocus());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // For the rows that type an empty text this Delete is the whole input, and keyClicks() then
    // sends nothing.
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

// Needs a record being edited. The order matters: post puts the record in the cache, applyUpdates
// sends the cached changes to the server, and commitUpdates then lets go of them. Only after that
// can db() see the new values.
void TestDbControls::save()
{
    m_q->post();
    m_q->applyUpdates();
    m_q->commitUpdates();
}

void TestDbControls::typedTextReachesFieldOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");    // after leaving, with the display format
    QTest::addColumn<QString>("stored");

    QTest::newRow("thousands and decimal comma") << "quantidade" << false << "1.234,5" << "1.234,500" << "1234.500";
    QTest::newRow("decimal comma") << "quantidade" << false << "0,25" << "0,250" << "0.250";
    QTest::newRow("decimal comma, no thousands") << "quantidade" << false << "1234,567" << "1.234,567" << "1234.567";
    QTest::newRow("negative") << "quantidade" << false << "-3,75" << "-3,750" << "-3.750";
    // A single point followed by exactly three digits is a thousands separator, so this is twelve
    // thousand and not 12,345 with decimals.
    QTest::newRow("thousands without decimals") << "quantidade" << false << "12.345" << "12.345,000" << "12345.000";
    // One digit after the point cannot be a thousands group, so here the point counts as the
    // decimal separator.
    QTest::newRow("keypad decimal point") << "quantidade" << false << "2.5" << "2,500" << "2.500";
    QTest::newRow("whole number") << "quantidade" << false << "7" << "7,000" << "7.000";
    // An emptied number becomes null, not zero, and the display format leaves it blank.
    QTest::newRow("emptied") << "quantidade" << false << "" << "" << "<null>";
    QTest::newRow("integer with thousands") << "inteiro" << false << "1.500" << "1500" << "1500";
    QTest::newRow("text as typed") << "nome" << false << "Areia fina" << "Areia fina" << "Areia fina";
    QTest::newRow("text in upper case") << "nome" << true << "areia fina" << "AREIA FINA" << "AREIA FINA";
}

void TestDbControls::typedTextReachesFieldOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(bool, upperCase);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    // The same edit is rebound to each column in turn, so numbers, integers and text all pass
    // through one control.
    m_nome->setDataField(field);
    m_nome->setCharCase(upperCase ? DbEdit::CharCase::Upper : DbEdit::CharCase::Normal);
    QCOMPARE(m_q->state(), Dataset::State::Browse);
    typeInto(m_nome, typed);
    QCOMPARE(m_q->state(), Dataset::State::Browse);   // nothing reaches the field while typing

    QTest::keyClick(m_nome, Qt::Key_Tab);
    QVERIFY(!m_nome->hasFocus());
    QVERIFY(m_errors.isEmpty());
    // No test code called edit(): writing the changed text to the field is what starts the edit.
    QCOMPARE(m_q->state(), Dataset::State::Edit);
    QCOMPARE(m_nome->text(), shown);
    QVERIFY(m_q->fieldByName(field).isModified());

    save();
    // The server prints numeric(15,3) with three decimals, so 0,25 typed is compared as 0.250.
    QCOMPARE(db("select " + field + " from public.t_item where codigo = 1"), stored);
}

void TestDbControls::textThatIsNoValueKeepsTheFocus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("two commas") << "quantidade" << "1,2,3" << "'1,2,3' não é um valor numérico válido";
    QTest::newRow("letters") << "quantidade" << "12a" << "'12a' não é um valor numérico válido";
    // The group after the point has two digits where three are needed, so the text is refused
    // rather than read as 123,4.
    QTest::newRow("misplaced thousands") << "quantidade" << "1.23,4" << "'1.23,4' não é um valor numérico válido";
    // 2,5 is a number but not a whole one, hence the integer message. The next row is no number at
    // all and gets the numeric message, although the column is an integer too.
    QTest::newRow("fraction in an integer") << "inteiro" << "2,5" << "'2,5' não é um número inteiro válido";
    QTest::newRow("letters in an integer") << "inteiro" << "dois" << "'dois' não é um valor numérico válido";
    QTest::newRow("impossible date") << "data" << "31/02/2024" << "'31/02/2024' não é uma data válida";
}

void TestDbControls::textThatIsNoValueKeepsTheFocus()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    m_nome->setDataField(field);
    typeInto(m_nome, typed);
    QTest::keyClick(m_nome, Qt::Key_Tab);

    // Tab did move the focus away; the failed write brought it back.
    QVERIFY(m_nome->hasFocus());
    // Compares the whole list, so a second report of the same error, say from the focus returning,
    // would fail as well.
    QCOMPARE(m_errors, QStringList{message});
    QCOMPARE(m_nome->text(), typed);   // left for the user to correct
    QCOMPARE(m_q->state(), Dataset::State::Browse);
}

void TestDbControls::textThatIsNoValueInTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("valid");   // then typed: read the Brazilian way in every language
    QTest::addColumn<QString>("shown");

    QTest::newRow("number, pt") << 1 << "quantidade" << "12a" << "'12a' não é um valor numérico válido"
                                << "1.234" << "1.234,000";
    QTest::newRow("number, es") << 2 << "quantidade" << "12a" << "'12a' no es un valor numérico válido"
                                << "1.234" << "1.234,000";
    // The message follows the language but the reading does not: 1.234 remains one thousand two
    // hundred and thirty-four, where an English reading would give a little over one.
    QTest::newRow("number, en") << 3 << "quantidade" << "12a" << "'12a' is not a valid numeric value"
                                << "1.234" << "1.234,000";
    QTest::newRow("integer, es") << 2 << "inteiro" << "2,5" << "'2,5' no es un número entero válido" << "1.500" << "1500";
    QTest::newRow("integer, en") << 3 << "inteiro" << "2,5" << "'2,5' is not a valid integer" << "1.500" << "1500";
    QTest::newRow("date, es") << 2 << "data" << "31/02/2024" << "'31/02/2024' no es una fecha válida"
                              << "29/02/2024" << "29/02/2024";
    // The valid date is 29 February of a leap year, with the day first; read month first, 29 would
    // be no month.
    QTest::newRow("date, en") << 3 << "data" << "31/02/2024" << "'31/02/2024' is not a valid date"
                              << "29/02/2024" << "29/02/2024";
}

// The message the user gets for text that is no value, in the language chosen.
void TestDbControls::textThatIsNoValueInTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, valid);
    QFETCH(QString, shown);
    // The window was built before this call, so the row also covers a language changed while the
    // controls are open.
    usaIdioma(LanguageDispatcher::instance(), language, {"korva_platform"});

    m_nome->setDataField(field);
    typeInto(m_nome, typed);
    QTest::keyClick(m_nome, Qt::Key_Tab);
    QVERIFY(m_nome->hasFocus());
    QCOMPARE(m_errors, QStringList{message});

    // Emptied so that the check after the second attempt sees only what that attempt raised.
    m_errors.clear();
    typeInto(m_nome, valid);
    QTest::keyClick(m_nome, Qt::Key_Tab);
    QCOMPARE(m_errors, QStringList());
    QVERIFY(!m_nome->hasFocus());
    QCOMPARE(m_nome->text(), shown);
}

void TestDbControls::leaveHandlerRefusingKeepsTheFocus()
{
    // Answers and records message boxes in place of real ones, which would otherwise wait for a
    // user.
    ScriptedDialogs dialogs;
    int calls = 0;
    m_nome->setExitHandler([&](DbEdit &sender) {
        ++calls;
        QCOMPARE(&sender, m_nome);
        // The handler reads the field, not the edit, so it can recognise Pedra only if the text
        // was written before the handler ran.
        if (sender.field()->asString() == "Pedra") {
            dialogs::messageBox("Material não cadastrado !", dialogs::TitleWarning, DialogKind::Warning, Ok);
            sender.field()->clear();
            throw SilentAbort();
        }
    });

    typeInto(m_nome, "Pedra");
    QTest::keyClick(m_nome, Qt::Key_Tab);
    QCOMPARE(calls, 1);
    QVERIFY(m_nome->hasFocus());
    QVERIFY(m_errors.isEmpty());   // a silent abort shows nothing more
    QCOMPARE(dialogs.texts(), QStringList{"Material não cadastrado !"});
    // The edit is empty because the handler cleared the field before aborting; the abort keeps the
    // focus but does not bring the typed text back.
    QCOMPARE(m_nome->text(), QString());

    // The refusal left the handler attached, so this second leave calls it again and, with another
    // name, gets through to the next edit.
    typeInto(m_nome, "Brita");
    QTest::keyClick(m_nome, Qt::Key_Tab);
    QCOMPARE(calls, 2);
    QVERIFY(m_quantidade->hasFocus());
    save();
    QCOMPARE(db("select nome from public.t_item where codigo = 1"), "Brita");
}

void TestDbControls::exitCheckRunsOnceWhileDetached()
{
    int calls = 0;
    QString seen;
    m_nome->setExitHandler([&](DbEdit &sender) {
        ++calls;
        seen = sender.field()->asString();
    });
    typeInto(m_nome, "Cal");

    // Called while the edit still has the focus. If the handler stayed attached while the focus
    // moves during the check, it would run a second time and calls would be 2.
    m_nome->runExitCheck();
    QCOMPARE(calls, 1);
    QCOMPARE(seen, "Cal");                       // the text reached the field before the check
    QCOMPARE(m_q->state(), Dataset::State::Edit);
    QVERIFY(m_nome->hasFocus());                 // and the focus came back
    QVERIFY(m_nome->exitHandler());

    QTest::keyClick(m_nome, Qt::Key_Tab);        // still attached for the next leave
    QCOMPARE(calls, 2);
}

void TestDbControls::failingExitCheckStillGivesHandlerAndFocusBack()
{
    int calls = 0;
    m_nome->setExitHandler([&](DbEdit &) {
        ++calls;
        throw SilentAbort();
    });
    typeInto(m_nome, "Cal");

    // Called directly, the check lets the exception out to its caller; on a Tab the same exception
    // is absorbed by the focus handling.
    QVERIFY_THROWS_EXCEPTION(SilentAbort, m_nome->runExitCheck());
    QCOMPARE(calls, 1);
    QVERIFY(m_nome->hasFocus());
    QVERIFY(m_nome->exitHandler());
    // The text was written before the handler threw, and the failure does not undo that write.
    QCOMPARE(m_q->fieldByName("nome").asString(), "Cal");
}

// Text typed and not yet written belongs to the record it was typed for: when that record's edit
// ends or the record is another, it is gone, and the next leave writes nothing.
void TestDbControls::unwrittenTextGoesWithItsRecord_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");     // in the edit afterwards
    QTest::addColumn<QString>("stored");    // after leaving the edit and saving

    QTest::newRow("edit cancelled") << "cancel" << "Cimento" << "Cimento";
    QTest::newRow("posted without it") << "post" << "Cimento" << "Cimento";
    // The edit shows the row moved to, while stored is read from row 1: Pedra must reach neither
    // of them.
    QTest::newRow("row moved") << "next" << "Areia" << "Cimento";
    QTest::newRow("cache cancelled") << "cancelUpdates" << "Cimento" << "Cimento";
    QTest::newRow("reopened") << "reopen" << "Cimento" << "Cimento";
    QTest::newRow("window closed") << "hide" << "Cimento" << "Cimento";
    // This row and the next are the counterpart: a change notice for the same record must not wipe
    // what the user is typing.
    QTest::newRow("another field changed: kept") << "other" << "Pedra" << "Pedra";
    QTest::newRow("edit begun: kept") << "edit" << "Pedra" << "Pedra";
}

void TestDbControls::unwrittenTextGoesWithItsRecord()
{
    QFETCH(QString, what);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    // Most rows type over a record already in edit. The edit row types while browsing, so that the
    // later edit() is the event under test.
    if (what != "edit")
        m_q->edit();
    typeInto(m_nome, "Pedra");
    if (what == "edit") {
        m_q->edit();   // typed while browsing; something else starts the edit
    } else if (what == "cancel") {
        m_q->cancel();
    } else if (what == "post") {
        // Gives the post a real change to carry while nome keeps its old value; the typed text is
        // still only in the control.
        m_q->fieldByName("quantidade").setValue(1);
        m_q->post();
    } else if (what == "next") {
        m_q->next();
    } else if (what == "cancelUpdates") {
        m_q->cancelUpdates();
    } else if (what == "reopen") {
        m_q->close();
        m_q->open();
    } else if (what == "hide") {
        // Hiding is what drops the text. The window must then be active and the edit focused
        // again, or the Tab below would not be a leave of this edit.
        m_window->hide();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_nome->setFocus(Qt::MouseFocusReason);
    } else if (what == "other") {
        m_q->fieldByName("quantidade").setValue(1);
    }
    QCOMPARE(m_nome->text(), shown);

    QTest::keyClick(m_nome, Qt::Key_Tab);
    QVERIFY(m_errors.isEmpty());
    // After a cancel or a reopen the leave writes nothing and the dataset stays in browse, with no
    // record to post. In the kept rows the Tab has just written Pedra and the edit is still open.
    if (m_q->state() != Dataset::State::Browse)
        m_q->post();
    m_q->applyUpdates();
    m_q->commitUpdates();
    QCOMPARE(db("select nome from public.t_item where codigo = 1"), stored);
}

void TestDbControls::readOnlyEditTakesNoInput()
{
    // Read-only still allows the focus, which typeInto() checks; only the keys have no effect.
    m_nome->setReadOnly(true);
    typeInto(m_nome, "Outro");
    QTest::keyClick(m_nome, Qt::Key_Tab);
    QCOMPARE(m_nome->text(), "Cimento");
    QCOMPARE(m_q->state(), Dataset::State::Browse);

    // A dataset without cached updates cannot be changed: its edits take no input either.
    Query plain(m_db.get());
    plain.setSql({"select codigo, nome from public.t_item order by codigo"});
    plain.open();
    DataSource source(&plain);
    m_quantidade->setDataField("nome");
    // The edit leaves the cached query for one that cannot be changed, without being set read-only
    // itself.
    m_quantidade->setDataSource(&source);
    typeInto(m_quantidade, "Outro");
    QTest::keyClick(m_quantidade, Qt::Key_Tab);
    QCOMPARE(m_quantidade->text(), "Cimento");
    QCOMPARE(plain.state(), Dataset::State::Browse);
    // source and plain are locals that end with this function, while the edit lives until
    // cleanup(); it must let go of them first.
    m_quantidade->setDataSource(nullptr);
}

void TestDbControls::controlsFollowScrollingAndEdits()
{
    QCOMPARE(m_label->text(), "1.234,500");
    QCOMPARE(m_quantidade->text(), "1.234,500");
    QCOMPARE(m_data->text(), "10/05/2024");

    m_q->next();
    QCOMPARE(m_label->text(), "0,250");
    QCOMPARE(m_nome->text(), "Areia");
    QCOMPARE(m_data->text(), "//");   // the empty mask

    m_q->edit();
    m_q->fieldByName("quantidade").setValue(42.0);
    // The new value shows at once, before any post, in the label and in the edit bound to the same
    // field.
    QCOMPARE(m_label->text(), "42,000");
    QCOMPARE(m_quantidade->text(), "42,000");

    // With the focus, an edit shows the value without its display format.
    m_quantidade->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_quantidade->text(), "42");

    m_q->cancel();
    m_q->close();
    // A closed dataset has no current record, so the controls go blank instead of keeping the last
    // row's values.
    QCOMPARE(m_label->text(), QString());
    QCOMPARE(m_nome->text(), QString());
}

void TestDbControls::checkBoxStoresOneOrZero_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<QString>("stored");

    // row counts from 0: row 0 is codigo 1, where both flags are set, and row 1 is codigo 2, where
    // both are off.
    QTest::newRow("numeric, unchecking") << "ativo" << 0 << true << "0";
    QTest::newRow("numeric, checking") << "ativo" << 1 << false << "1";
    QTest::newRow("text, unchecking") << "ativo_txt" << 0 << true << "0";
    QTest::newRow("text, checking") << "ativo_txt" << 1 << false << "1";
}

void TestDbControls::checkBoxStoresOneOrZero()
{
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(bool, checkedBefore);
    QFETCH(QString, stored);

    // Created after the window was shown and outside its layout, so it needs its own show(). The
    // window owns it.
    auto *box = new DbCheckBox(m_ds.get(), field, "Ativo", m_window.get());
    box->show();
    m_q->moveTo(row);
    QCOMPARE(box->isChecked(), checkedBefore);

    // Clicks near the left edge at half height, where the box itself is drawn, not at the centre
    // of the widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(box->isChecked(), !checkedBefore);
    QCOMPARE(m_q->state(), Dataset::State::Edit);
    save();
    // Turns the row position into the key: row 0 reads codigo 1.
    QCOMPARE(db(QString("select %1 from public.t_item where codigo = %2").arg(field).arg(row + 1)), stored);

    // save() left the dataset in browse, so the state check below would catch a read-only box that
    // still started an edit.
    box->setReadOnly(true);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(box->isChecked(), !checkedBefore);
    QCOMPARE(m_q->state(), Dataset::State::Browse);
}

void TestDbControls::dateEditStoresNoTime_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // The mask supplies the slashes: 15032024 becomes 15/03/2024. The row held 14:35, and the
    // stored midnight shows that the old time is not carried over to the new date.
    QTest::newRow("date-time column, digits only") << "data" << "15032024" << "2024-03-15 00:00:00";
    QTest::newRow("date-time column, with slashes") << "data" << "01/12/2023" << "2023-12-01 00:00:00";
    QTest::newRow("date column") << "data_pura" << "29022024" << "2024-02-29";
    // With only the empty mask left, the column becomes null.
    QTest::newRow("emptied") << "data" << "" << "<null>";
}

void TestDbControls::dateEditStoresNoTime()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    m_data->setDataField(field);
    QCOMPARE(m_data->text(), "10/05/2024");   // the stored time is not shown
    // Select-all and Delete empty the mask first, so the digits typed fill it from the day
    // onwards.
    typeInto(m_data, typed);
    QTest::keyClick(m_data, Qt::Key_Tab);
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(m_q->state(), Dataset::State::Edit);
    save();
    QCOMPARE(db("select " + field + " from public.t_item where codigo = 1"), stored);
}

// Supplies a main() that creates the application object the widgets need. The moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestDbControls)
#include "tst_db_controls.moc"
