// The plain lookup: searches through the statement's "wordsearch" parameter, the title sort
// that toggles direction, and what Open and GetResults hand back.
#include "SearchFixture.h"

#include "platform/dataset/Query.h"
#include "platform/services/ScriptedDialogs.h"
#include "search/U_PesquisaGlobal.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace korva;

namespace {

// Each list entry is one line of the statement; Query joins them with line breaks in sqlText().
// The quoted aliases become the grid titles. With this order the rows are Central (code 1), de
// Manutenção (code 2) and Filial Sul (code 10), and the tests below rely on those positions and
// codes.
const QStringList Almoxarifados{
    "select nome \"Nome\", codigo_almoxarifado \"Código\" from korva_mat.v_almoxarifado",
    "where upper(nome) like :wordsearch", "order by nome"};
// The code comes first here and the name second, the reverse of the warehouse statement, so
// ResultField 1 is the code. The upper-case ORDER BY stands on its own line, which
// titleSortToggles() expects to see replaced by the clicked column.
const QStringList Materiais{
    "select codigo_material \"Código\", nome \"Material\" from korva_mat.material",
    "where tipo_material = 'M' and upper(nome) like :wordsearch", "ORDER BY nome"};

} // namespace

// Each test sets up the dialog with prepare(), registers a ModalWatch handler and then calls
// Open(). The handler acts on the dialog while Open() is still running and copies what it sees
// into locals. The checks come after Open() returns, because a failing QCOMPARE or QVERIFY inside
// the lambda would leave only the lambda and the test would carry on. A handler may finish without
// closing the dialog; Open() then still returns, with an empty QVariant.
class TestPesquisaGlobal : public QObject {
    Q_OBJECT
    searchtest::Database db;
    // One dialog serves all tests, so text, radio buttons and stored results carry over from one
    // test to the next unless a test or the dialog itself resets them.
    std::unique_ptr<TF_PesquisaGlobal> dlg;

    // Sets what a caller must supply before Open(). resultField counts from 1: with the warehouse
    // statement, 2 makes Open() return the code and 1 would make it return the name.
    void prepare(const QStringList &sql, int resultField, bool wordSearch)
    {
        dlg->Query->setSql(sql);
        dlg->ResultField = resultField;
        dlg->WordSearch = wordSearch;
    }
    // Grid columns count from 0, unlike ResultField and GetResults(). Column 0 holds names only
    // for statements that select the name first, so this does not suit Materiais.
    QStringList names() const { return searchtest::columnTexts(dlg->DBGrid1, 0); }

private slots:
    void initTestCase()
    {
        // The database is set up before the dialog is built and torn down after it is destroyed,
        // so the dialog and its Query never outlive it.
        db.setUp();
        dlg = std::make_unique<TF_PesquisaGlobal>();
    }
    void cleanupTestCase()
    {
        dlg.reset();
        db.tearDown();
    }

    void searchModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QStringList>("listed");
        // names sort without regard to letter case
        const QStringList all{"Almoxarifado Central", "Almoxarifado de Manutenção", "Almoxarifado Filial Sul"};
        // An empty box still sends a pattern: nothing between two percent signs gives "%%", which
        // matches every name.
        QTest::newRow("empty box lists every row") << "RadioButton1" << "" << "%%" << all;
        QTest::newRow("contents, blanks stripped, upper case")
            << "RadioButton1" << "  central " << "%CENTRAL%" << QStringList{"Almoxarifado Central"};
        QTest::newRow("starts with") << "RadioButton2" << "almox" << "ALMOX%" << all;
        QTest::newRow("starts with, no match") << "RadioButton2" << "central" << "CENTRAL%" << QStringList{};
        QTest::newRow("ends with") << "RadioButton3" << "sul" << "%SUL" << QStringList{"Almoxarifado Filial Sul"};
        QTest::newRow("apostrophe and statement searched literally")
            << "RadioButton1" << searchtest::TextoInvasor << "%\\\\' OR PUBLIC.T_INVADE() = 1 --%" << QStringList{};
        // a typed backslash is a backslash, not LIKE's escape character
        QTest::newRow("ends with a backslash") << "RadioButton3" << "l\\" << "%L\\\\" << QStringList{};
        // The typed backslash is doubled, while the typed percent sign stays as it is and the mode
        // adds its own: almox\% becomes ALMOX\\%%. The pattern then needs a real backslash after
        // ALMOX, and no stored name has one.
        QTest::newRow("backslash before a wildcard") << "RadioButton2" << "almox\\%" << "ALMOX\\\\%%" << QStringList{};
    }
    void searchModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QString, parameter);
        QFETCH(QStringList, listed);
        searchtest::Canario canario(db);
        canario.LiteraisPadrao(false);   // the value is bound: backslashes do not matter
        prepare(Almoxarifados, 2, true);
        QString sent, focus;
        QStringList shown;
        searchtest::ModalWatch watch([&](QWidget *) {
            // The mode column holds the object name of the radio button, so a new row needs no
            // change here.
            dlg->findChild<QRadioButton *>(mode)->setChecked(true);
            QTest::keyClicks(dlg->Word_Search, typed);
            QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
            // Read while the dialog is open, after Return has run the search and before Esc ends
            // the dialog.
            sent = dlg->Query->param("wordsearch").value().toString();
            shown = names();
            focus = dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString();
            QTest::keyClick(dlg->DBGrid1, Qt::Key_Escape);
        });
        // Esc in the grid cancels, so Open() returns an empty QVariant even though the search had
        // listed rows.
        QCOMPARE(dlg->Open(), QVariant());
        QVERIFY(watch.seen);
        QCOMPARE(sent, parameter);
        QCOMPARE(shown, listed);
        // A search moves the focus to the grid, even when it finds nothing, as the rows with an
        // empty list show.
        QCOMPARE(focus, QString("DBGrid1"));
        canario.LiteraisPadrao(true);
        QCOMPARE(canario.Invasoes(), 0);
        // Puts the "contains" mode back for the tests that follow on the same dialog; keys(), for
        // one, expects %CENTRAL%.
        dlg->RadioButton1->setChecked(true);
    }

    // The warehouse lookup compares the citext name as stored ("Nome like :wordsearch") while the
    // dialog sends the text in upper case, and names are stored as typed: they are found all the
    // same, accented letters included. (The material lookup's own statement is tested with item
    // entry, in the stock count suite.)
    void namesFoundWhateverTheirCase_data()
    {
        QTest::addColumn<QStringList>("statement");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // The comment, the leading blank and the trailing blanks are there on purpose: the last
        // check of the test wants the statement back exactly as given.
        const QStringList almoxarifados{
            "select /*PRG #1562*/ Nome \"Nome\", codigo_almoxarifado \"Código\" from korva_mat.v_almoxarifado",
            " WHERE Nome like :wordsearch  "};
        QTest::newRow("warehouse, lower case") << almoxarifados << "central" << QStringList{"Almoxarifado Central"};
        QTest::newRow("warehouse, accents") << almoxarifados << "manutenção"
                                            << QStringList{"Almoxarifado de Manutenção"};
    }
    void namesFoundWhateverTheirCase()
    {
        QFETCH(QStringList, statement);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        prepare(statement, 1, true);
        QStringList shown;
        searchtest::ModalWatch watch([&](QWidget *) {
            dlg->Word_Search->setText(typed);   // accented letters have no test key
            QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
            shown = searchtest::columnTexts(dlg->DBGrid1, 0);
        });
        dlg->Open();
        QVERIFY(watch.seen);
        QCOMPARE(shown, listed);
        QCOMPARE(dlg->Query->sql(), statement);   // the caller's statement, as written
    }

    // Columns as wide as their titles and names, not cut at the grid's default width; a long
    // name does not push the other columns out of the window.
    void columnsFitTitlesAndValues()
    {
        prepare(Materiais, 1, true);
        QList<int> widths;
        int material = 0, most = 0;
        searchtest::ModalWatch watch([&](QWidget *w) {
            QHeaderView *h = dlg->DBGrid1->horizontalHeader();
            widths << h->sectionSize(0) << h->sectionSize(1);
            // A long material name measured in the grid's own font, so the expected width follows
            // the font in use.
            material = dlg->DBGrid1->fontMetrics().horizontalAdvance("Parafuso sextavado M8 x 30 - caixa");
            // The cap is two thirds of the window width. Multiplying before dividing keeps the
            // integer result close: 700 pixels give 1400 / 3 = 466.
            most = w->width() * 2 / 3;
        });
        dlg->Open();
        // Guards the indexing below: the list stays empty if the handler never ran.
        QCOMPARE(widths.size(), 2);
        QVERIFY2(widths[0] > QFontMetrics(dlg->DBGrid1->horizontalHeader()->font()).horizontalAdvance("Código"),
                 qPrintable(QString::number(widths[0])));
        // The name column must show the whole name or reach the cap, whichever is smaller. With a
        // cap of 466, a name of 220 pixels needs at least 220, while one of 500 needs 466, which
        // the next check makes exact.
        QVERIFY2(widths[1] >= qMin(material, most), qPrintable(QString("%1 < %2").arg(widths[1]).arg(material)));
        QVERIFY(widths[1] <= most);
    }

    void showStep()
    {
        // The search text is emptied at every show; the panel gets the focus.
        prepare(Almoxarifados, 2, true);
        // Leftover text makes the clearing visible; with an empty box the check on text would pass
        // even if Open() left it alone.
        dlg->Word_Search->setText("left from before");
        QString text, focus;
        // Starting values that no good run produces, so the checks fail if the handler is never
        // called.
        int rows = -1;
        bool panel = false, f3 = false;
        searchtest::ModalWatch watch([&](QWidget *) {
            text = dlg->Word_Search->text();
            focus = dlg->focusWidget()->objectName();
            rows = dlg->Query->recordCount();
            panel = dlg->Panel1->isVisible();
            f3 = dlg->Pesquisar1->isEnabled();
        });
        dlg->Open();
        QCOMPARE(text, QString());
        QCOMPARE(focus, QString("Word_Search"));
        // All three warehouses are listed before any key is pressed: opening the dialog already
        // runs the query with the empty text.
        QCOMPARE(rows, 3);
        QVERIFY(panel);
        QVERIFY(f3);
        QVERIFY(!dlg->Query->isActive());   // closed in every case
    }

    // The keys, looked up from the focused control outwards: the search panel's menu, then the grid's.
    void keys_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("ended");   // "" still open, "ok", "cancel"
        QTest::newRow("Enter in the search box") << "Word_Search" << int(Qt::Key_Return) << true << "";
        QTest::newRow("keypad Enter on a radio button") << "RadioButton2" << int(Qt::Key_Enter) << true << "";
        QTest::newRow("F3 in the search box") << "Word_Search" << int(Qt::Key_F3) << false << "";
        QTest::newRow("Esc in the search box") << "Word_Search" << int(Qt::Key_Escape) << false << "";
        QTest::newRow("F3 in the grid") << "DBGrid1" << int(Qt::Key_F3) << true << "";
        QTest::newRow("Enter in the grid") << "DBGrid1" << int(Qt::Key_Return) << false << "ok";
        QTest::newRow("Esc in the grid") << "DBGrid1" << int(Qt::Key_Escape) << false << "cancel";
    }
    void keys()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QFETCH(bool, searched);
        QFETCH(QString, ended);
        prepare(Almoxarifados, 2, true);
        QString sent;
        bool open = false;
        searchtest::ModalWatch watch([&](QWidget *w) {
            // Setting the text does not search by itself. The parameter therefore stays "%%" from
            // the opening query unless the key under test starts a search, and that is how the two
            // cases are told apart.
            dlg->Word_Search->setText("central");
            // The key travels through the data table as an int and is turned back into Qt::Key
            // here.
            QTest::keyClick(dlg->findChild<QWidget *>(where), Qt::Key(key));
            open = w->isVisible();
            if (open)
                sent = dlg->Query->param("wordsearch").value().toString();
        });
        const QVariant result = dlg->Open();
        QCOMPARE(open, ended.isEmpty());
        if (open)
            QCOMPARE(sent, searched ? QString("%CENTRAL%") : QString("%%"));
        // Accepting returns the first row's code, 1. Both cancelling and a dialog left open by the
        // key give an empty QVariant.
        QCOMPARE(result, ended == "ok" ? QVariant(1.0) : QVariant());
    }

    void withoutWordSearch()
    {
        // The caller's parameters are used unchanged, and F3 does nothing.
        prepare({"select nome \"Nome\", codigo_almoxarifado \"Código\" from korva_mat.v_almoxarifado",
                 "where codigo_empresa = :empresa"},
                2, false);
        // Comes after prepare(), which installs the statement that names :empresa.
        dlg->Query->param("empresa").setAsFloat(2);
        bool panel = true;
        QStringList shown, afterF3;
        searchtest::ModalWatch watch([&](QWidget *) {
            panel = dlg->Panel1->isVisible();
            shown = names();
            QTest::keyClick(dlg->DBGrid1, Qt::Key_F3);
            afterF3 = names();
            QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
        });
        // Company 2 has a single warehouse, Filial Sul with code 10, so Enter on the first row
        // returns 10.
        QCOMPARE(dlg->Open(), QVariant(10.0));
        QVERIFY(!panel);
        QCOMPARE(shown, QStringList{"Almoxarifado Filial Sul"});
        QCOMPARE(afterF3, shown);
        QCOMPARE(dlg->Query->param("empresa").value(), QVariant(2.0));
    }

    void acceptGestures_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("double click") << "double click";
        QTest::newRow("OK button") << "B_OK";
        QTest::newRow("OK button, Alt+O") << "alt+o";
    }
    // Every gesture must accept the second row, de Manutenção with code 2. Moving off the first
    // row shows that the current row is taken and not simply the first.
    void acceptGestures()
    {
        QFETCH(QString, gesture);
        prepare(Almoxarifados, 2, true);
        searchtest::ModalWatch watch([&](QWidget *) {
            QTest::keyClick(dlg->DBGrid1, Qt::Key_Down);   // second row
            if (gesture == "enter")
                QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
            else if (gesture == "double click")
                searchtest::doubleClickCell(dlg->DBGrid1, 1, 0);
            else if (gesture == "B_OK")
                dlg->B_OK->click();
            else
                QTest::keyClick(dlg.get(), Qt::Key_O, Qt::AltModifier);
        });
        QCOMPARE(dlg->Open(), QVariant(2.0));
        // Open() has closed the query by now, so GetResults() answers from values kept at
        // acceptance. Its index counts from 1 in select order: 1 is the name, 2 the code.
        QCOMPARE(dlg->GetResults(1), QVariant("Almoxarifado de Manutenção"));
        QCOMPARE(dlg->GetResults(2), QVariant(2.0));
    }

    void cancelAndEmptyKeepResults_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Esc in the grid") << "esc";
        QTest::newRow("Cancel button") << "B_Cancela";
        QTest::newRow("close box") << "close";
        QTest::newRow("OK on an empty result") << "empty";
    }
    void cancelAndEmptyKeepResults()
    {
        QFETCH(QString, gesture);
        prepare(Almoxarifados, 2, true);
        // A first, accepted run stores the results of row one (Central, 1), which the second run
        // must leave untouched.
        searchtest::ModalWatch first([&](QWidget *) { QTest::keyClick(dlg->DBGrid1, Qt::Key_Return); });
        QCOMPARE(dlg->Open(), QVariant(1.0));

        prepare(Almoxarifados, 2, true);
        bool stillOpenAfterEsc = false;
        searchtest::ModalWatch watch([&](QWidget *w) {
            // Esc in the search panel does nothing in this dialog.
            QTest::keyClick(dlg->Word_Search, Qt::Key_Escape);
            stillOpenAfterEsc = w->isVisible();
            // Moves to the second row, so a cancel that wrongly stored values would show de
            // Manutenção and 2 instead of Central and 1.
            QTest::keyClick(dlg->DBGrid1, Qt::Key_Down);
            if (gesture == "esc")
                QTest::keyClick(dlg->DBGrid1, Qt::Key_Escape);
            else if (gesture == "B_Cancela")
                dlg->B_Cancela->click();
            else if (gesture == "close")
                w->close();
            else {
                // No warehouse name contains this word, so the search leaves the grid empty and
                // the Enter that follows has no row to accept.
                QTest::keyClicks(dlg->Word_Search, "nenhum");
                QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
                QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
            }
        });
        QCOMPARE(dlg->Open(), QVariant());
        QVERIFY(stillOpenAfterEsc);
        QCOMPARE(dlg->GetResults(1), QVariant("Almoxarifado Central"));
        QCOMPARE(dlg->GetResults(2), QVariant(1.0));
        // The statement selects two columns, so 3 is past the end and must throw.
        QVERIFY_THROWS_EXCEPTION(std::exception, dlg->GetResults(3));
    }

    void titleSortToggles()
    {
        prepare(Materiais, 1, true);
        // What one title click or search leaves behind: the statement text, the name in the first
        // row, the bound pattern and the row count.
        struct Step {
            QString sql;
            QString first;
            QString parameter;
            int rows;
        };
        QList<Step> steps;
        auto record = [&] {
            // Field indexes count from 0 here, so field 1 is the material name.
            steps << Step{dlg->Query->sqlText(), dlg->Query->field(1).asString(),
                          dlg->Query->param("wordsearch").value().toString(), dlg->Query->recordCount()};
        };
        searchtest::ModalWatch watch([&](QWidget *) {
            QTest::keyClicks(dlg->Word_Search, "graxa");
            QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
            // Three clicks on the name title go ascending, descending, ascending; the click on the
            // code title then starts ascending again, as the direction belongs to the column
            // clicked.
            for (int column : {1, 1, 1, 0}) {
                searchtest::clickTitle(dlg->DBGrid1, column);
                record();
            }
            // A search after the sorts keeps the last one.
            dlg->Word_Search->setText("graxa de rolamento 3");
            dlg->B_Pesquisa->click();
            record();
        });
        dlg->Open();
        QCOMPARE(steps.size(), 5);
        const QString head = "select codigo_material \"Código\", nome \"Material\" from korva_mat.material\n"
                             "where tipo_material = 'M' and upper(nome) like :wordsearch\n";
        // The statement's own ORDER BY line is gone and the new one takes its place, naming the
        // column by its quoted title. The head ends in a line break because the sort is a line of
        // its own.
        QCOMPARE(steps[0].sql, head + " order by \"Material\" ASC /* ORDER ASC */");
        QCOMPARE(steps[1].sql, head + " order by \"Material\" DESC /* ORDER DESC */");
        QCOMPARE(steps[2].sql, head + " order by \"Material\" ASC /* ORDER ASC */");
        QCOMPARE(steps[3].sql, head + " order by \"Código\" ASC /* ORDER ASC */");
        QCOMPARE(steps[4].sql, steps[3].sql);
        // Names sort as text, not by the number in them: "10 mm" comes before "3 mm", and "tipo C"
        // is last, so it leads when descending.
        QCOMPARE(steps[0].first, QString("Graxa de rolamento 10 mm (52)"));
        QCOMPARE(steps[1].first, QString("Graxa de rolamento tipo C (187)"));
        QCOMPARE(steps[2].first, steps[0].first);
        QCOMPARE(steps[3].first, QString("Graxa de rolamento 3 mm (7)"));
        // The four sorts keep the searched pattern and all 20 rows; only the fifth step, the new
        // search, changes the parameter.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(steps[i].parameter, QString("%GRAXA%"));
            QCOMPARE(steps[i].rows, 20);
        }
        QCOMPARE(steps[4].parameter, QString("%GRAXA DE ROLAMENTO 3%"));
        QCOMPARE(steps[4].first, QString("Graxa de rolamento 3 mm (7)"));
    }

    void failedSortRestoresTheStatement()
    {
        // Must exist before the sort fails, so that the error message is recorded here for the
        // checks below.
        platform::ScriptedDialogs dialogs;
        // PostgreSQL has no ordering for the json type, so a sort on "Dados" is refused by the
        // server although the plain statement runs.
        prepare({"select nome \"Nome\", '{}'::json \"Dados\" from korva_mat.v_almoxarifado",
                 "where upper(nome) like :wordsearch"},
                1, true);
        QString after;
        int rows = -1;
        bool open = false;
        searchtest::ModalWatch watch([&](QWidget *w) {
            searchtest::clickTitle(dlg->DBGrid1, 1);
            after = dlg->Query->sqlText();
            rows = dlg->Query->recordCount();
            open = w->isVisible();
        });
        dlg->Open();
        QCOMPARE(dialogs.texts(), QStringList{"Erro no filtro!"});
        QCOMPARE(dialogs.shown.value(0).kind, platform::DialogKind::Error);
        // The text is back to the statement without any order by, and the three rows are listed
        // again with the dialog still open, so the user can go on after the message.
        QCOMPARE(after, "select nome \"Nome\", '{}'::json \"Dados\" from korva_mat.v_almoxarifado\n"
                        "where upper(nome) like :wordsearch");
        QCOMPARE(rows, 3);
        QVERIFY(open);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPesquisaGlobal)
#include "tst_pesquisa_global.moc"
