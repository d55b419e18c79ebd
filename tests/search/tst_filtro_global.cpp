// The filter builder: fragments the operator buttons append, the sort order, the statements
// OK builds and tests, and the hidden mode.
#include "SearchFixture.h"

#include "platform/dataset/Query.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/widgets/DbGrid.h"
#include "framework/C_EntryGrid2.h"
#include "search/SearchDialogs.h"
#include "search/SearchSql.h"
#include "search/U_FiltroGlobal.h"

using namespace korva;

namespace {

// A number, a text and a date column, so that each way of writing a value into a filter has a
// column to act on. The date follows from the code: mod 0 gives 05/01/2024 (code 3), mod 1 gives
// 06/01 (code 1), mod 2 gives 07/01 (code 2). Codes 1 to 300 therefore put 100 rows on each date,
// which the row counts below rely on.
const QString Browse = "select codigo_material, nome, date '2024-01-05' + mod(codigo_material, 3) data "
                       "from korva_mat.material where tipo_material = :tipo and codigo_material <= 300";

// Copies the texts in display order, so a comparison checks the order of the entries as well as
// their presence. The copy stays valid after the dialog has closed.
QStringList Items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Makes the entry with exactly this text current, as a click would. The QVERIFY2 leaves only this
// helper when the text is missing: the test is marked as failed, but its caller runs on with the
// selection it had.
void Select(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

// The smallest browse window: a list of materials of one type.
class Lista : public TF_EntryGrid2 {
public:
    platform::Query *Q_Lista;
    platform::DbGrid *DBGrid1;
    Lista()
    {
        // Owned by the window through its parent, as the grid is, so neither needs a delete. The
        // constructor leaves the query closed.
        Q_Lista = new platform::Query(&Data_Base(), this);
        Q_Lista->setSql({Browse});
        Q_Lista->param("tipo").setAsString("M");
        MainTable = Q_Lista;
        DBGrid1 = new platform::DbGrid(this);
        DBGrid1->setDataset(Q_Lista);
        Body()->addWidget(DBGrid1);
        // The title sort test clicks this grid's header, so the grid has to be wired here for
        // those clicks to sort.
        LigaCliqueTitulo(DBGrid1);
    }
};

} // namespace

// Each test builds its own filter dialog with fresh(), arms a ModalWatch with what the user would
// do, and then calls Filtro, which blocks while the dialog is open. Whatever has to be seen in the
// open dialog is copied to locals inside the watch and compared after Filtro returns.
class TestFiltroGlobal : public QObject {
    Q_OBJECT
    searchtest::Database db;
    // The open query handed to Filtro by the tests that call the builder directly. Its statement
    // is also the expected result of each cancelled dialog, so no test may change it.
    std::unique_ptr<platform::Query> browse;

    // A new builder for each call, so criterion, extra condition and sort order never leak from
    // one data row into the next. The order is a comma text: an item with a blank in it is quoted,
    // as in "data desc",nome.
    std::unique_ptr<TF_FiltroGlobal> fresh(const QString &criterion = {}, const QString &extra = {},
                                           const QString &order = {})
    {
        auto f = std::make_unique<TF_FiltroGlobal>();
        f->SQL_MAINTABLE = Browse;
        f->MemoWhere->setPlainText(criterion);
        f->CONDICAO_EXTRA = extra;
        f->SetOrderCommaText(order);
        return f;
    }

private slots:
    // The database comes first, since the query is built on Data_Base() and opened at once.
    void initTestCase()
    {
        db.setUp();
        browse = std::make_unique<platform::Query>(&Data_Base());
        browse->setSql({Browse});
        browse->param("tipo").setAsString("M");
        browse->open();
    }
    void cleanupTestCase()
    {
        // The query goes before the database it reads from is torn down; as a member it would
        // otherwise outlive it.
        browse.reset();
        db.tearDown();
    }

    // An empty field means that nothing is selected. The typed texts answer the input prompts in
    // order, prompts holds the titles those must carry, and an empty message means that no message
    // may show.
    void operatorButtons_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("message");
        // The typed text is trimmed before the wildcards go round it: two blanks, ab and a blank
        // become '%ab%'.
        QTest::newRow("contains, blanks stripped, case kept")
            << "nome" << "SpeedButton11" << QStringList{"  ab "} << " \"nome\" like '%ab%'" << QStringList{"Contendo"} << "";
        // The typed text is a, one backslash and an underscore. The backslash is doubled, so LIKE
        // matches a real backslash, while the underscore keeps its meaning of any one character.
        QTest::newRow("contains a backslash: a backslash, not LIKE's escape")
            << "nome" << "SpeedButton11" << QStringList{"a\\_"} << " \"nome\" like '%a\\\\_%'" << QStringList{"Contendo"} << "";
        QTest::newRow("starts with") << "nome" << "SpeedButton7" << QStringList{"ab"} << " \"nome\" like 'ab%'"
                                     << QStringList{"Iniciado por"} << "";
        QTest::newRow("ends with, apostrophe doubled") << "nome" << "SpeedButton10" << QStringList{"d'água"}
                                                       << " \"nome\" like '%d''água'" << QStringList{"Finalizado por"} << "";
        // The column is cast to text and its decimal point turned into a comma, so 1.5 is searched
        // as 1,5. A digit test on a whole number such as 4 passes through unchanged.
        QTest::newRow("contains on a number: the text the grid shows")
            << "codigo_material" << "SpeedButton11" << QStringList{"4"}
            << " pg_catalog.replace(CAST(\"codigo_material\" AS text), '.', ',') like '%4%'" << QStringList{"Contendo"} << "";
        // A date is first written with its time, then ' 00:00:00' is cut out. Code 1 becomes
        // '06/01/2024 00:00:00', then '06/01/2024', which the pattern '06/01%' matches.
        QTest::newRow("starts with on a date: dd/mm/yyyy")
            << "data" << "SpeedButton7" << QStringList{"06/01"}
            << " pg_catalog.replace(pg_catalog.to_char(\"data\", 'DD/MM/YYYY HH24:MI:SS'), ' 00:00:00', '') like '06/01%'"
            << QStringList{"Iniciado por"} << "";
        QTest::newRow("= on a number is bare") << "codigo_material" << "SpeedButton3" << QStringList{"10"}
                                               << " \"codigo_material\" = 10" << QStringList{"Valor igual a"} << "";
        // With each apostrophe doubled, the whole input stays one literal. Undoubled, the first
        // apostrophe would end it and the rest would be read as a condition.
        QTest::newRow("= on text is quoted, apostrophe doubled")
            << "nome" << "SpeedButton3" << QStringList{"x' or '1'='1"} << " \"nome\" = 'x'' or ''1''=''1'"
            << QStringList{"Valor igual a"} << "";
        // The value has slashes and the mask hyphens; PostgreSQL's TO_DATE lets one separator
        // stand where the mask has another, so day, month and year are still read in that order.
        QTest::newRow("= on a date") << "data" << "SpeedButton3" << QStringList{"05/01/2024"}
                                     << " \"data\" = TO_DATE('05/01/2024', 'DD-MM-YYYY')" << QStringList{"Valor igual a"} << "";
        QTest::newRow("<> ") << "codigo_material" << "SpeedButton6" << QStringList{"3"} << " \"codigo_material\" <> 3"
                             << QStringList{"Diferente de"} << "";
        QTest::newRow("<") << "codigo_material" << "SpeedButton14" << QStringList{"3"} << " \"codigo_material\" < 3"
                           << QStringList{"Menor que"} << "";
        QTest::newRow(">") << "codigo_material" << "SpeedButton16" << QStringList{"3"} << " \"codigo_material\" > 3"
                           << QStringList{"Maior que"} << "";
        QTest::newRow("<=") << "codigo_material" << "SpeedButton13" << QStringList{"3"} << " \"codigo_material\" <= 3"
                            << QStringList{"Menor ou igual a"} << "";
        QTest::newRow(">=") << "codigo_material" << "SpeedButton15" << QStringList{"3"} << " \"codigo_material\" >= 3"
                            << QStringList{"Maior ou igual a"} << "";
        // Two prompts, answered in turn: the first text becomes the lower bound and the second the
        // upper. BETWEEN includes both ends.
        QTest::newRow("period") << "codigo_material" << "SpeedButton12" << QStringList{"1", "9"}
                                << " \"codigo_material\" BETWEEN 1 AND 9" << QStringList{"Valor Inicial", "Valor Final"} << "";
        // The connectors and parentheses need neither field nor value. They bring their own
        // blanks, so they can follow whatever the memo already ends with.
        QTest::newRow("E") << "" << "SpeedButton9" << QStringList{} << " AND " << QStringList{} << "";
        QTest::newRow("OU") << "" << "SpeedButton8" << QStringList{} << " OR " << QStringList{} << "";
        QTest::newRow("(") << "" << "SpeedButton4" << QStringList{} << " ( " << QStringList{} << "";
        QTest::newRow(")") << "" << "SpeedButton5" << QStringList{} << " ) " << QStringList{} << "";
        // The prompt has been shown, but an empty answer leaves the memo as it was and gives no
        // message.
        QTest::newRow("empty value appends nothing") << "nome" << "SpeedButton3" << QStringList{""} << ""
                                                     << QStringList{"Valor igual a"} << "";
        // 31 February has the right shape but is no date, so the value is refused with a message
        // and nothing reaches the memo.
        QTest::newRow("bad date") << "data" << "SpeedButton3" << QStringList{"31/02/2024"} << ""
                                  << QStringList{"Valor igual a"} << "Data Inválida!\n\rEstilo válido : DD/MM/AAAA";
        // The missing field is noticed only after the value was asked for, hence one prompt and
        // then the message. The period and LIKE buttons in the next two rows refuse before asking.
        QTest::newRow("= without a field asks, then refuses")
            << "" << "SpeedButton3" << QStringList{"10"} << "" << QStringList{"Valor igual a"}
            << "Selecione um campo disponível!";
        QTest::newRow("period without a field") << "" << "SpeedButton12" << QStringList{} << "" << QStringList{}
                                                << "Selecione um campo disponível!";
        QTest::newRow("like without a field") << "" << "SpeedButton11" << QStringList{} << "" << QStringList{}
                                              << "Nenhum campo foi selecionado !";
    }
    void operatorButtons()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QStringList, typed);
        QFETCH(QString, appended);
        QFETCH(QStringList, prompts);
        QFETCH(QString, message);
        platform::ScriptedDialogs dialogs;
        // The answers are queued before the dialog opens, because the prompts come up inside the
        // button's click, where the test has no other chance to reply.
        for (const QString &t : typed)
            dialogs.answerInput(t);
        // Starting from a criterion that is not empty shows that the button appends to the memo
        // instead of replacing it.
        auto f = fresh("codigo_material > 0 AND");
        QString memo;
        searchtest::ModalWatch watch([&](QWidget *) {
            if (!field.isEmpty())
                Select(f->ListFieldWhere, field);
            f->findChild<QAbstractButton *>(button)->click();
            memo = f->MemoWhere->toPlainText();
        });
        QCOMPARE(f->Filtro(*browse, false), browse->sqlText());   // closed: cancelled
        QCOMPARE(memo, "codigo_material > 0 AND" + appended);
        QStringList asked;
        for (const auto &a : dialogs.asked)
            asked << a.title;
        // Titles are compared as a list, so a missing, extra or misordered prompt fails as well as
        // a wrong title.
        QCOMPARE(asked, prompts);
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // The LIKE tests on a number or a date column run, and find what the user reads in the grid.
    void likeOnNumbersAndDates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        // Of the codes 1 to 300, the digits 42 occur in 42, 142 and 242. Only 42 itself starts
        // with them, since 420 is out of range.
        QTest::newRow("number contains") << "codigo_material" << "SpeedButton11" << "42" << 3;
        QTest::newRow("number starts with") << "codigo_material" << "SpeedButton7" << "42" << 1;
        // Codes with mod 1 (1, 4, ... 298) carry this date: 100 rows. The text can match at its
        // end only because the midnight time was cut off.
        QTest::newRow("date ends with") << "data" << "SpeedButton10" << "06/01/2024" << 100;
        QTest::newRow("date starts with") << "data" << "SpeedButton7" << "05/01" << 100;
    }
    void likeOnNumbersAndDates()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(int, rows);
        platform::ScriptedDialogs dialogs;
        dialogs.answerInput(typed);
        auto f = fresh();
        searchtest::ModalWatch watch([&](QWidget *) {
            Select(f->ListFieldWhere, field);
            f->findChild<QAbstractButton *>(button)->click();
            f->B_OK->click();
        });
        // The watch clicked OK, so this is the accepted statement and no longer the browse's own.
        const QString got = f->Filtro(*browse, false);
        QCOMPARE(dialogs.texts(), QStringList());   // no "Erro no filtro!"
        platform::Query q(&Data_Base());
        q.setSql({got});
        // The filtered statement still holds :tipo, so a query running it must be given the value
        // again.
        q.param("tipo").setAsString("M");
        q.open();
        QCOMPARE(q.recordCount(), rows);
    }

    // A value typed for a text column stays one literal while the server reads backslashes as
    // escapes: the filter is accepted and finds no row, instead of a statement cut short.
    void valueStaysItsLiteral()
    {
        testdb::run(db.raw, "set standard_conforming_strings = off");
        platform::ScriptedDialogs dialogs;
        dialogs.answerInput("x\\' or 1 = 1 --");
        auto f = fresh();
        searchtest::ModalWatch watch([&](QWidget *) {
            Select(f->ListFieldWhere, "nome");
            f->SpeedButton3->click();
        });
        // This first call only fills the memo: the watch picks the field and the value, and the
        // dialog ends without OK. The second call reuses the memo and, being hidden, builds and
        // tests the statement without a user.
        f->Filtro(*browse, false);
        const QString criterion = f->MemoWhere->toPlainText();
        QString got;
        try {
            // Hidden mode throws when its test statement fails. Catching it here leaves got empty
            // and lets the test reach the line that restores the setting.
            got = f->Filtro(*browse, true);
        } catch (const platform::SilentAbort &) {
        }
        // Stays -1 when the filter was refused, which keeps that case apart from a filter that ran
        // and found 0 rows.
        int rows = -1;
        if (!got.isEmpty()) {
            platform::Query q(&Data_Base());
            q.setSql({got});
            q.param("tipo").setAsString("M");
            q.open();
            rows = q.recordCount();
        }
        // Restored ahead of the comparisons, since a failing QCOMPARE returns at once and would
        // leave the setting off for the tests that follow.
        testdb::run(db.raw, "set standard_conforming_strings = on");
        // Both the backslash and the apostrophe are doubled. Read with escapes, the pair of
        // backslashes is one backslash and the pair of apostrophes one apostrophe, so the literal
        // ends only at the last quote. Were the backslash left single, it would take the first
        // apostrophe and the second would close the literal.
        QCOMPARE(criterion, QString(" \"nome\" = 'x\\\\'' or 1 = 1 --'"));
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(rows, 0);
    }

    // For each input: the statement Filtro returns, the one OK runs as its test, and the name in
    // the first row when the result is executed.
    void statements_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("firstName");
        const QString base = "SELECT * FROM ( " + Browse + ") X";
        // Without any condition the result has no where at all, so the test brings its own. 1 = 0
        // makes the server parse the whole statement and return no row.
        QTest::newRow("nothing") << "" << "" << "" << base << base + " where 1 = 0" << "Parafuso sextavado 3 mm (1)";
        // The blanks typed round the criterion stay inside its parentheses. The test continues the
        // existing where with and 1 = 0.
        QTest::newRow("criterion only") << " \"nome\" like 'Graxa%' " << "" << ""
                                        << base + " where ( \"nome\" like 'Graxa%' )"
                                        << base + " where ( \"nome\" like 'Graxa%' ) and 1 = 0"
                                        << "Graxa de rolamento 3 mm (7)";
        // Each condition gets its own parentheses, so an OR inside one cannot swallow the other.
        // Graxa comes at every 15th code from 7 on, and the first above 100 is 112.
        QTest::newRow("criterion and extra condition, criterion first")
            << "\"nome\" like 'Graxa%'" << "codigo_material > 100" << ""
            << base + " where (\"nome\" like 'Graxa%') AND (codigo_material > 100)"
            << base + " where (\"nome\" like 'Graxa%') AND (codigo_material > 100) and 1 = 0"
            << "Graxa de rolamento 25 mm (112)";
        // The item "data desc" becomes the quoted column followed by desc, while nome goes in as
        // it is. The test's 1 = 0 has to stand before the sort marker to belong to the where.
        // Below code 20, the latest date falls on codes 2, 5, 8, 11, 14 and 17, and code 8 has the
        // first name of these.
        QTest::newRow("extra only, sorted descending then ascending")
            << "" << "codigo_material < 20" << "\"data desc\",nome"
            << base + " where (codigo_material < 20)/* Clausula ORDER BY */ order by \"data\" desc,nome"
            << base + " where (codigo_material < 20) and 1 = 0/* Clausula ORDER BY */ order by \"data\" desc,nome"
            << "Cabo elétrico 3 mm (8)";
    }
    void statements()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, extra);
        QFETCH(QString, order);
        QFETCH(QString, result);
        QFETCH(QString, test);
        QFETCH(QString, firstName);
        auto f = fresh(criterion, extra, order);
        searchtest::ModalWatch watch([&](QWidget *) { f->B_OK->click(); });
        const QString got = f->Filtro(*browse, false);
        QCOMPARE(got, result);
        QCOMPARE(f->ResultCommand, result);
        QCOMPARE(f->TestCommand(), test);
        // The builder lists the browse query's parameters with name, value and type, so a caller
        // can set them on the new statement.
        QCOMPARE(f->ParametersCount, 1);
        QCOMPARE(f->ParametersValues.value(0).nome, QString("tipo"));
        QCOMPARE(f->ParametersValues.value(0).valor, QVariant("M"));
        QCOMPARE(f->ParametersValues.value(0).tipo, platform::FieldType::String);
        // The statement runs with the parameters carried over.
        platform::Query q(&Data_Base());
        q.setSql({got});
        q.param("tipo").setAsString("M");
        q.open();
        QCOMPARE(q.fieldByName("nome").asString(), firstName);
    }

    void failedTestKeepsTheDialogOpen()
    {
        platform::ScriptedDialogs dialogs;
        // An empty lower bound is not dropped as an empty value for = is: the text becomes
        // BETWEEN, two blanks, AND 9, which the server rejects.
        dialogs.answerInput(QString());   // empty lower bound
        dialogs.answerInput("9");
        auto f = fresh();
        bool open = false;
        searchtest::ModalWatch watch([&](QWidget *w) {
            Select(f->ListFieldWhere, "codigo_material");
            f->SpeedButton12->click();
            f->B_OK->click();
            // Read right after the OK click and before the watch ends, the only moment at which it
            // shows whether the failed test kept the dialog up.
            open = w->isVisible();
        });
        // With OK refused the dialog ends as cancelled, so the browse keeps its statement, while
        // the broken criterion stays in the memo.
        QCOMPARE(f->Filtro(*browse, false), browse->sqlText());
        QCOMPARE(f->MemoWhere->toPlainText(), QString(" \"codigo_material\" BETWEEN  AND 9"));
        QVERIFY(open);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, platform::DialogKind::Error);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"
                                        "syntax error at or near \"AND\""));
    }

    void hidden_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("passes");
        QTest::newRow("builds without showing") << "codigo_material = 42" << true;
        // The column name lacks its last letter, so the server rejects the test statement.
        QTest::newRow("failing test ends silently") << "codigo_materia = 42" << false;
    }
    void hidden()
    {
        QFETCH(QString, extra);
        QFETCH(bool, passes);
        platform::ScriptedDialogs dialogs;
        auto f = fresh("\"nome\" like 'P%'", extra);
        // A watch without an action, which only records in seen whether a dialog came up.
        searchtest::ModalWatch watch(nullptr, 300);
        if (passes) {
            QCOMPARE(f->Filtro(*browse, true),
                     "SELECT * FROM ( " + Browse + ") X where (\"nome\" like 'P%') AND (" + extra + ")");
            QVERIFY(dialogs.shown.isEmpty());
        } else {
            // The message is shown first and the exception follows, so the caller stops without a
            // second message. Only the start of the text is compared, because the server's own
            // words come after it.
            QVERIFY_THROWS_EXCEPTION(platform::SilentAbort, f->Filtro(*browse, true));
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY(dialogs.shown[0].text.startsWith("Erro no filtro!\r"));
        }
        QVERIFY(!watch.seen);
        QCOMPARE(f->CONDICAO_EXTRA, extra);
    }

    void sortOrderMoves()
    {
        // The order given in advance already uses nome, so the builder must open with it in the
        // chosen list and missing from the available one.
        auto f = fresh("", "", "\"nome desc\"");
        QStringList available, afterAdd, chosen, afterRemove;
        searchtest::ModalWatch watch([&](QWidget *) {
            available = Items(f->ListFieldOrder);
            f->ckDesc->setChecked(true);
            f->B_adiciona->click();   // nothing selected: nothing moves
            Select(f->ListFieldOrder, "data");
            f->B_adiciona->click();
            f->ckDesc->setChecked(false);
            Select(f->ListFieldOrder, "codigo_material");
            f->B_adiciona->click();
            afterAdd = Items(f->ListFieldOrder);
            chosen = Items(f->ListFieldOrderSelect);
            // An entry loses its direction when it goes back: nome desc returns to the available
            // list as nome.
            Select(f->ListFieldOrderSelect, "nome desc");
            f->B_Remove->click();
            afterRemove = Items(f->ListFieldOrder);
        });
        f->Filtro(*browse, false);
        QCOMPARE(available, QStringList({"codigo_material", "data"}));
        QCOMPARE(afterAdd, QStringList{});
        QCOMPARE(chosen, QStringList({"nome desc", "data desc", "codigo_material"}));
        QCOMPARE(afterRemove, QStringList{"nome"});
        // An item with a blank is quoted and a plain one is not, the same form SetOrderCommaText
        // takes.
        QCOMPARE(f->OrderCommaText(), QString("\"data desc\",codigo_material"));
        QCOMPARE(f->PageControl1->currentIndex(), 0);
    }

    // SpeedButton1 empties the memo and SpeedButton2 brings back the criterion the dialog opened
    // with. Cancelling then leaves the browse statement alone, although the memo holds a
    // criterion.
    void clearAndRestore()
    {
        auto f = fresh("codigo_material = 1");
        QStringList seen;
        searchtest::ModalWatch watch([&](QWidget *) {
            f->SpeedButton1->click();
            seen << f->MemoWhere->toPlainText();
            f->SpeedButton2->click();
            seen << f->MemoWhere->toPlainText();
            f->B_Cancela->click();
        });
        QCOMPARE(f->Filtro(*browse, false), browse->sqlText());
        QCOMPARE(seen, QStringList({"", "codigo_material = 1"}));
    }

    // The sort marker's words typed into a filter value leave the next title sorts working: the
    // sort cuts the statement at the marker the filter wrote (or, without one, wraps it).
    void markerWordsInAValueKeepTheTitleSort_data()
    {
        QTest::addColumn<QString>("order");
        // With no sort order the filter writes no marker of its own, so the only one in the
        // statement is inside the value. The second row has both.
        QTest::newRow("filter without a sort order") << "";
        QTest::newRow("filter sorted by the code") << "codigo_material";
    }
    void markerWordsInAValueKeepTheTitleSort()
    {
        QFETCH(QString, order);
        QStringList errors;
        // Collects what event handlers throw, since a failed sort inside a click cannot throw into
        // the test. The lambda refers to the local list, so the handler is taken off again before
        // the test returns.
        platform::HandlerGuard::setHandler([&](std::exception_ptr e) { errors << platform::HandlerGuard::describe(e); });
        CreateSearchDialogs(nullptr);
        QStringList firstNames;
        {
            Lista lista;
            lista.show();
            lista.ULTIMO_ORDER_BY_Filtro = order;
            // The value contains the marker itself, yet the condition holds for all of codes 1 to
            // 4, so the count of 4 shows that the filter survived both sorts.
            lista.AplicaFiltro("nome <> '" + OrderMarker + "' and codigo_material < 5");
            for (int click = 0; click < 2; ++click) {
                searchtest::clickTitle(lista.DBGrid1, lista.DBGrid1->columnIndex("nome"));
                // The first click sorts ascending and the second descending, giving the first and
                // last of the four names. A query closed by an error adds an empty text, which
                // fails the comparison.
                firstNames << (lista.Q_Lista->isActive() ? lista.Q_Lista->fieldByName("nome").asString() : QString());
            }
            QCOMPARE(lista.Q_Lista->recordCount(), 4);
        }
        ReleaseSearchDialogs();
        platform::HandlerGuard::setHandler({});
        QCOMPARE(errors, QStringList());
        QCOMPARE(firstNames, QStringList({"Arruela lisa 3 mm (3)", "Porca sextavada 3 mm (2)"}));
    }

    // The browse window's filter command and AplicaFiltro reach the builder registered at start-up.
    void throughTheBrowseWindow()
    {
        CreateSearchDialogs(nullptr);
        Lista lista;
        lista.show();
        const QString base = "SELECT * FROM ( " + Browse + ") X";
        lista.AplicaFiltro("codigo_material < 50");
        QCOMPARE(lista.Q_Lista->sqlText(), base + " where (codigo_material < 50)");
        QCOMPARE(lista.Q_Lista->recordCount(), 49);
        // Replacing the statement must not lose the value of :tipo.
        QCOMPARE(lista.Q_Lista->param("tipo").value(), QVariant("M"));
        QCOMPARE(lista.ULTIMA_CONDICAO_EXTRA, QString("codigo_material < 50"));

        QString extraShown;
        searchtest::ModalWatch filter([&](QWidget *w) {
            // The watch is handed the modal window as a plain QWidget. The cast gives access to
            // its controls and shows that it is the filter builder that opened.
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            QVERIFY(f);
            extraShown = f->CONDICAO_EXTRA;
            f->MemoWhere->setPlainText("\"nome\" like 'Parafuso%'");
            Select(f->ListFieldOrder, "nome");
            f->ckDesc->setChecked(true);
            f->B_adiciona->click();
            f->B_OK->click();
        });
        lista.B_FiltroClick();
        QVERIFY(filter.seen);
        QCOMPARE(extraShown, QString("codigo_material < 50"));
        const QString filtered = base + " where (\"nome\" like 'Parafuso%') AND (codigo_material < 50)"
                                        "/* Clausula ORDER BY */ order by \"nome\" desc";
        QCOMPARE(lista.Q_Lista->sqlText(), filtered);
        QCOMPARE(lista.Q_Lista->fieldByName("nome").asString(), QString("Parafuso sextavado M8 x 30 - caixa"));
        QCOMPARE(lista.Q_Lista->recordCount(), 5);
        // Criterion and sort order are remembered apart from the extra condition, so the next
        // opening shows the user only what was entered there.
        QCOMPARE(lista.ULTIMO_CRITERIO_Filtro, QString("\"nome\" like 'Parafuso%'"));
        QCOMPARE(lista.ULTIMO_ORDER_BY_Filtro, QString("\"nome desc\""));

        QStringList shownAgain;
        searchtest::ModalWatch cancel([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            shownAgain << f->MemoWhere->toPlainText() << Items(f->ListFieldOrderSelect);
            // The memo is edited before Cancel, so the unchanged statement afterwards shows that
            // the edit was thrown away.
            f->MemoWhere->setPlainText("codigo_material = 1");
            f->B_Cancela->click();
        });
        lista.B_FiltroClick();
        QCOMPARE(shownAgain, QStringList({"\"nome\" like 'Parafuso%'", "nome desc"}));
        QCOMPARE(lista.Q_Lista->sqlText(), filtered);
        ReleaseSearchDialogs();
        // Once the dialogs are released, the factory function must give null.
        QVERIFY(!CriaFiltroGlobal());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestFiltroGlobal)
#include "tst_filtro_global.moc"
