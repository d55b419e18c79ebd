// The multi-select lookup: marks, the result list in both modes, the active filter and the
// colours of the rows.
#include "SearchFixture.h"

#include "platform/services/ScriptedDialogs.h"
#include "search/U_PesquisaGlobal5Report.h"

using namespace korva;

namespace {

// SEL first, the active flag last: the layout the dialog requires.
const QString Multi = "select * from (values (0, 1, 'Alfa', 1), (0, 2, 'Beta', 0), (0, 3, 'Gama', 0), "
                      "(0, 4, 'Delta', 1), (0, 5, 'Epsilon', 1)) v(sel, codigo, nome, ativo)";
// There is no SEL column here, so codigo comes first in the statement, yet it is still column 1 of
// the grid: column 0 is kept for the check box. Beta is inactive, so the dialog starts with Alfa
// and Gama.
const QString Single = "select * from (values (1, 'Alfa', 1), (2, 'Beta', 0), (3, 'Gama', 1)) v(codigo, nome, ativo)";
// With no ativo column at the end the dialog has nothing to filter on, so both rows are listed.
const QString NoFlag = "select * from (values (0, 1, 'Alfa'), (0, 2, 'Beta')) v(sel, codigo, nome)";

} // namespace

// Each test fills parametrosPesquisa, sets up a ModalWatch and calls Open(), which blocks until
// the dialog closes. The watch's callback works the dialog meanwhile and copies what it sees into
// locals, which are checked after Open() returns; a failed QCOMPARE inside the callback would
// leave only the callback, not the test.
class TestPesquisaReport : public QObject {
    Q_OBJECT
    searchtest::Database db;
    // One dialog serves all the tests, so whatever Open() does not reset, such as the search text,
    // passes from one test to the next.
    std::unique_ptr<TF_PesquisaGlobal5Report> dlg;

    // Call this before every Open() in multi-select mode, because the parameters are cleared by
    // each use. ResultField counts from 0 with sel included, so 1 makes the marked rows come back
    // as their codigo.
    void multi(const QString &sql = Multi)
    {
        dlg->parametrosPesquisa.Sql = sql;
        dlg->parametrosPesquisa.utilizaMultiplasSelecao = true;
        dlg->parametrosPesquisa.ResultField = 1;
    }
    // Reads the codigo of the listed rows, top to bottom, so both the filter and the order of the
    // rows are compared.
    QStringList codes() const { return searchtest::columnTexts(dlg->cxGrid1DBTableView1, 1); }

private slots:
    void initTestCase()
    {
        db.setUp();
        dlg = std::make_unique<TF_PesquisaGlobal5Report>();
    }
    void cleanupTestCase()
    {
        // The dialog goes before the database, the reverse of the order in which initTestCase()
        // made them.
        dlg.reset();
        db.tearDown();
    }
    // Runs after every test and data row. The search text survives Open() and is searched for at
    // the next show, so a leftover "alfa" would hide rows from the following test.
    void cleanup() { dlg->Word_Search->clear(); }

    void marks_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("nothing marked") << QStringList{} << QStringList{};
        // Only active rows are listed at the start, so marking all gives 1, 4 and 5 and leaves out
        // the inactive 2 and 3.
        QTest::newRow("all") << QStringList{"b_SelecionarTodos"} << QStringList{"1", "4", "5"};
        QTest::newRow("all, then inverted to none")
            << QStringList{"b_SelecionarTodos", "b_InverterSelecao"} << QStringList{};
        QTest::newRow("inverted from none") << QStringList{"b_InverterSelecao"} << QStringList{"1", "4", "5"};
        QTest::newRow("all, then unmarked") << QStringList{"b_SelecionarTodos", "b_DesmarcarTodos"} << QStringList{};
    }
    void marks()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, result);
        multi();
        // No real row has the number -1, so the comparison below also fails if the callback never
        // ran.
        int currentAfter = -1;
        searchtest::ModalWatch watch([&](QWidget *) {
            // Moves from row 0 to row 1 first; on row 0 a button that jumped back to the top would
            // go unnoticed.
            QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_Down);
            for (const QString &b : buttons)
                dlg->findChild<QAbstractButton *>(b)->click();
            currentAfter = dlg->Query->currentRow();
            // Return in the grid accepts the dialog, and the marked rows become the result, even
            // when there are none.
            QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_Return);
        });
        const std::optional<QStringList> list = dlg->Open();
        QVERIFY(list.has_value());   // an empty list is still a list
        QCOMPARE(*list, result);
        QCOMPARE(currentAfter, 1);   // the marks leave the current row where it was
        QVERIFY(!dlg->parametrosPesquisa.utilizaMultiplasSelecao);   // reset after use
        QCOMPARE(dlg->parametrosPesquisa.Sql, QString());
    }

    void oneRowFoundAcceptsWithEveryColumn()
    {
        multi();
        searchtest::ModalWatch watch([&](QWidget *) {
            // "delta" finds "Delta" because the dialog starts in upper-case mode, which ignores
            // case.
            QTest::keyClicks(dlg->Word_Search, "delta");
            QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
        });
        const auto list = dlg->Open();
        QVERIFY(list.has_value());
        // Nothing was marked, so the list holds the whole row found, sel and the flag included,
        // rather than the ResultField value that marked rows give.
        QCOMPARE(*list, QStringList({"0", "4", "Delta", "1"}));
    }

    void shownSearchNeverCloses()
    {
        // The search text of the previous use stays and the search at show time finds one row.
        dlg->Word_Search->setText("alfa");
        multi();
        bool open = false;
        QString selected;
        searchtest::ModalWatch watch([&](QWidget *w) {
            // Taken inside the callback, while Open() is still running: one row found by Return in
            // the search box accepts the dialog, but the same result at show time must leave it
            // open.
            open = w->isVisible();
            selected = dlg->Word_Search->selectedText();
        });
        QVERIFY(!dlg->Open().has_value());
        QVERIFY(open);
        // The old text is selected, so that typing replaces it.
        QCOMPARE(selected, QString("alfa"));
    }

    void singleMode_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("double click") << "double click";
    }
    void singleMode()
    {
        QFETCH(QString, gesture);
        // Only Sql is set. The test counts on the previous Open() having put
        // utilizaMultiplasSelecao back to false.
        dlg->parametrosPesquisa.Sql = Single;
        QList<bool> hidden;
        searchtest::ModalWatch watch([&](QWidget *) {
            // Looks at grid columns 0 to 10: the check box, codigo, nome, the flag at 3, and then
            // columns this statement does not fill, which must be hidden too.
            for (int i = 0; i < 11; ++i)
                hidden << dlg->cxGrid1DBTableView1->isColumnHidden(i);
            // Row 1 is Gama and not Beta, since the inactive Beta is filtered out. The double
            // click below names the same row, so both gestures expect one result.
            QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_Down);
            if (gesture == "enter")
                QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_Return);
            else
                searchtest::doubleClickCell(dlg->cxGrid1DBTableView1, 1, 1);
        });
        const auto list = dlg->Open();
        QVERIFY(list.has_value());
        QCOMPARE(*list, QStringList({"3", "Gama", "1"}));
        // Check-box column hidden, two data columns shown, the flag hidden.
        QCOMPARE(hidden, QList<bool>({true, false, false, true, true, true, true, true, true, true, true}));
    }

    void doubleClickMarksAndAccepts()
    {
        multi();
        // The arguments are row and column: row 2 of the listed 1, 4 and 5 is codigo 5. The double
        // click marks that row, so the result is its codigo alone and not the whole row.
        searchtest::ModalWatch watch([&](QWidget *) { searchtest::doubleClickCell(dlg->cxGrid1DBTableView1, 2, 1); });
        const auto list = dlg->Open();
        QVERIFY(list.has_value());
        QCOMPARE(*list, QStringList{"5"});
    }

    void activeFilter_data()
    {
        QTest::addColumn<bool>("ativos");
        QTest::addColumn<bool>("inativos");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("lastLine");
        // The flag condition is the last line of the statement; with both situations ticked that
        // line stays but is empty.
        QTest::newRow("active only") << true << false << QStringList{"1", "4", "5"} << " AND ATIVO = 1 ";
        QTest::newRow("inactive only") << false << true << QStringList{"2", "3"} << " AND ATIVO = 0 ";
        QTest::newRow("both") << true << true << QStringList{"1", "2", "3", "4", "5"} << "";
    }
    void activeFilter()
    {
        QFETCH(bool, ativos);
        QFETCH(bool, inativos);
        QFETCH(QStringList, listed);
        QFETCH(QString, lastLine);
        multi();
        QStringList shown;
        QString last;
        QList<QColor> text, background;
        bool panel = false;
        searchtest::ModalWatch watch([&](QWidget *) {
            panel = dlg->pnlAtivo->isVisible();
            // The order matters. The dialog starts with only Ativos ticked, so Inativos is ticked
            // first; unticking Ativos first would leave neither box ticked, which the dialog
            // refuses with a message.
            if (inativos)
                dlg->chkInativos->click();
            if (!ativos)
                dlg->chkAtivos->click();
            shown = codes();
            last = dlg->Query->sql().last();
            const QAbstractItemModel *m = dlg->cxGrid1DBTableView1->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                text << m->index(r, 2).data(Qt::ForegroundRole).value<QColor>();
                background << m->index(r, 2).data(Qt::BackgroundRole).value<QColor>();
            }
        });
        QVERIFY(!dlg->Open().has_value());
        QVERIFY(panel);
        QCOMPARE(shown, listed);
        QCOMPARE(last, lastLine);
        // The current (first) row white on dark blue; the others red when inactive.
        QCOMPARE(background.value(0), QColor(10, 36, 106));
        // White holds for the current row even when it is inactive: in the "inactive only" case
        // row 0 is codigo 2 and is still not red.
        QCOMPARE(text.value(0), QColor(Qt::white));
        for (int r = 1; r < shown.size(); ++r) {
            // Codes 2 and 3 are the rows of Multi whose ativo is 0.
            const bool inactive = shown[r] == "2" || shown[r] == "3";
            QCOMPARE(text[r], inactive ? QColor(Qt::red) : QColor(Qt::black));
        }
    }

    void neitherSituationIsRefused()
    {
        // Must exist before Open() so that the message is recorded here.
        platform::ScriptedDialogs dialogs;
        multi();
        QStringList before, after;
        searchtest::ModalWatch watch([&](QWidget *) {
            before = codes();
            // Ativos is the only box ticked at the start, so this click would leave none.
            dlg->chkAtivos->click();
            after = codes();
        });
        dlg->Open();
        QCOMPARE(dialogs.texts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        QCOMPARE(dialogs.shown.value(0).kind, platform::DialogKind::Information);
        QCOMPARE(after, before);
    }

    void hiddenSituationBoxesKeepActiveRows()
    {
        multi();
        dlg->parametrosPesquisa.EscondeCheckAtivoInativo = true;
        // Both start at the opposite of what is expected, so a callback that never ran cannot
        // pass.
        bool panel = false, boxes = true;
        QStringList shown;
        searchtest::ModalWatch watch([&](QWidget *) {
            panel = dlg->pnlAtivo->isVisible();
            boxes = dlg->chkAtivos->isVisible() || dlg->chkInativos->isVisible();
            shown = codes();
        });
        dlg->Open();
        QVERIFY(panel);
        QVERIFY(!boxes);
        // Hiding the boxes does not lift the filter: the inactive 2 and 3 stay out.
        QCOMPARE(shown, QStringList({"1", "4", "5"}));
    }

    void withoutFlagNoActivePanel()
    {
        multi(NoFlag);
        bool panel = true, marks = false;
        QStringList columns, shown;
        searchtest::ModalWatch watch([&](QWidget *) {
            panel = dlg->pnlAtivo->isVisible();
            marks = dlg->pnlMultiplasSelecao->isVisible();
            for (int i = 0; i < dlg->ComboBox1->count(); ++i)
                columns << dlg->ComboBox1->itemText(i);
            shown = codes();
        });
        dlg->Open();
        QVERIFY(!panel);
        QVERIFY(marks);
        // sel is not offered as a column to search in.
        QCOMPARE(columns, QStringList({"codigo", "nome"}));
        QCOMPARE(shown, QStringList({"1", "2"}));
    }

    // A search text never leaves its literal, whatever the server does with backslashes.
    void searchTextStaysText_data()
    {
        QTest::addColumn<bool>("conformingStrings");
        QTest::newRow("conforming strings") << true;
        QTest::newRow("backslash escapes") << false;
    }
    void searchTextStaysText()
    {
        QFETCH(bool, conformingStrings);
        searchtest::Canario canario(db);
        canario.LiteraisPadrao(conformingStrings);
        multi();
        int rows = -1;
        searchtest::ModalWatch watch([&](QWidget *) {
            dlg->Word_Search->setText(searchtest::TextoInvasor);
            // F3 searches without accepting, so the dialog is still open when the count is read.
            QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_F3);
            rows = dlg->Query->recordCount();
        });
        dlg->Open();
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the setting changed for later tests.
        canario.LiteraisPadrao(true);
        QCOMPARE(canario.Invasoes(), 0);
        QCOMPARE(rows, 0);
    }

    // A number column in the default upper-case mode: compared as a number, or by its text.
    void numberColumn_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("contains") << "Contendo" << "4" << QStringList{"4"};
        QTest::newRow(">=") << ">=" << "4" << QStringList{"4", "5"};
        // 2 and 3 also differ from 1 but are inactive, so only 4 and 5 remain.
        QTest::newRow("<>") << "<>" << "1" << QStringList{"4", "5"};
    }
    void numberColumn()
    {
        QFETCH(QString, op);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        multi();
        QStringList shown;
        searchtest::ModalWatch watch([&](QWidget *) {
            dlg->ComboBox1->setCurrentText("codigo");
            dlg->ComboBox2->setCurrentText(op);
            dlg->Word_Search->setText(text);
            // F3 and not Return: "Contendo 4" finds a single row, and Return in the search box
            // would accept it and close the dialog before the rows are read.
            QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_F3);
            shown = codes();
            QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_Escape);
        });
        dlg->Open();
        QVERIFY(dlg->RadioMaiuscula->isChecked());
        QCOMPARE(shown, listed);   // active rows only, as the dialog starts
    }

    void secondOpenWithoutParametersFails()
    {
        multi();
        searchtest::ModalWatch first([&](QWidget *) { QTest::keyClick(dlg->cxGrid1DBTableView1, Qt::Key_Escape); });
        QVERIFY(!dlg->Open().has_value());
        platform::ScriptedDialogs dialogs;
        searchtest::ModalWatch second(nullptr, 2000);
        // The first Open() cleared Sql, so this one returns no list, without showing the dialog
        // and without a message.
        QVERIFY(!dlg->Open().has_value());
        QVERIFY(!second.seen);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestPesquisaReport)
#include "tst_pesquisa_report.moc"
