// The field lookups: the WHERE and ORDER BY lines between the statement's markers, the case
// modes and operators, and TF_PesquisaGlobal5's single-row accept, hidden ROWID and search button.
#include "SearchFixture.h"

#include "search/SearchSql.h"
#include "search/U_PesquisaGlobal2.h"
#include "search/U_PesquisaGlobal5.h"

#include "platform/services/HandlerGuard.h"

using namespace korva;

namespace {

// The generated materials, 1 to 300 (the demo's others have long names that match more).
const QString Materiais = "select codigo_material \"Código\", nome \"Material\" from korva_mat.material "
                          "where tipo_material = 'M' and codigo_material <= 300";
// A date, a date-time at midnight (as Oracle keeps dates) and one with its time.
const QString Datas = "select codigo_material \"Código\", nome \"Material\", "
                      "(date '2024-01-05' + mod(codigo_material, 3))::date \"Data\", "
                      "timestamp '2024-01-05' + mod(codigo_material, 3) * interval '1 day' \"Dia\", "
                      "timestamp '2024-01-05 10:30' + mod(codigo_material, 3) * interval '1 day' \"Hora\" "
                      "from korva_mat.material where tipo_material = 'M' and codigo_material <= 300";
// A short list of two rows with codes 1 and 2. The text comes first and the code second, so the
// tests can tell the column returned from the column searched.
const QString Layouts = "select descricao \"Descrição\", id_layout_imp \"Código\" from korva_ven.layout_imp "
                        "where codigo_empresa = 1 and origem = 'CO'";

// The lines a lookup's statement must consist of: three for the wrapped select, then the tail.
// With both markers alone that is 5 lines, and a WHERE line makes it 6, the counts keys() tests
// for.
QStringList Wrapped(const QString &sql, const QStringList &tail)
{
    return QStringList{"SELECT * FROM (", sql, ") X"} + tail;
}

// The entries in list order, which the tests expect to be the order of the select's columns.
QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Both dialogs are built once and reopened by each test, so a text or case mode set in one test is
// still there in the next unless it is reset. A watch acts while Open blocks, copies what it sees
// to locals, and the comparisons follow once Open has returned the chosen value or an invalid
// QVariant.
class TestPesquisaCampo : public QObject {
    Q_OBJECT
    searchtest::Database db;
    std::unique_ptr<TF_PesquisaGlobal2> dlg2;
    std::unique_ptr<TF_PesquisaGlobal5> dlg5;

    // Chooses column, operator, case mode and text in the search panel.
    static void choose(FieldLookup *d, const QString &column, const QString &op, const QString &mode, const QString &text)
    {
        d->ComboBox1->setCurrentText(column);
        d->ComboBox2->setCurrentText(op);
        // The case mode is given by the radio button's object name, which is also how the data
        // rows spell it.
        d->findChild<QRadioButton *>(mode)->setChecked(true);
        d->Word_Search->setText(text);
    }

private slots:
    // The database is set up before the dialogs, which hold queries of their own.
    void initTestCase()
    {
        db.setUp();
        dlg2 = std::make_unique<TF_PesquisaGlobal2>();
        dlg5 = std::make_unique<TF_PesquisaGlobal5>();
    }
    void cleanupTestCase()
    {
        // Both dialogs are destroyed while the database is still there, since they would otherwise
        // last as long as the test object.
        dlg2.reset();
        dlg5.reset();
        db.tearDown();
    }
    // Qt runs this after each data row. It puts back the case mode and the text of dlg2 only;
    // tests that change them in dlg5 and matter to later ones reset them at their end.
    void cleanup()
    {
        dlg2->RadioMaiuscula->setChecked(true);
        dlg2->Word_Search->clear();
    }

    // The where column is the exact line expected between the two markers, and firstCode is the
    // code in the first row found, empty when there is none.
    void searchLine_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstCode");
        // Column and text are both put in upper case, so the case of neither matters. Graxa stands
        // at every 15th code from 7 to 292, which makes 20 rows.
        QTest::newRow("upper case, contains") << "Material" << "Contendo" << "RadioMaiuscula" << "graxa de"
                                              << "WHERE Upper(\"Material\") LIKE '%GRAXA DE%'" << 20 << "7";
        // The typed text is lowered together with its accented letter, so Ó becomes ó and matches
        // the lowered column.
        QTest::newRow("lower case, starts with") << "Material" << "Iniciado" << "RadioMinuscula" << "ÓLEO"
                                                 << "WHERE Lower(\"Material\") LIKE 'óleo%'" << 20 << "6";
        QTest::newRow("as typed, ends with") << "Material" << "Finalizado" << "RadioIdentico" << "(42)"
                                             << "WHERE \"Material\" LIKE '%(42)'" << 0 << "";
        // The number is sent as a quoted literal. PostgreSQL gives such a literal the type of the
        // column it is compared with, so this is still a numeric comparison.
        QTest::newRow("identical and = on the code") << "Código" << "=" << "RadioIdentico" << "42"
                                                     << "WHERE \"Código\" = '42'" << 1 << "42";
        // Nine rows, codes 1 to 9, show a numeric comparison. Compared as text, only '1' would
        // sort before '10'.
        QTest::newRow("< compares as the database converts") << "Código" << "<" << "RadioIdentico" << "10"
                                                             << "WHERE \"Código\" < '10'" << 9 << "1";
        QTest::newRow("apostrophe searched literally") << "Material" << "Contendo" << "RadioIdentico" << "d'água"
                                                       << "WHERE \"Material\" LIKE '%d''água%'" << 20 << "11";
        QTest::newRow("number contains: the text the grid shows")
            << "Código" << "Contendo" << "RadioMaiuscula" << "42"
            << "WHERE Upper(pg_catalog.replace(CAST(\"Código\" AS text), '.', ',')) LIKE '%42%'" << 3 << "142";
        // Neither Upper nor Lower goes round a number under =, since either would turn the
        // comparison into one of texts.
        QTest::newRow("number =: compared as a number, whatever the case mode")
            << "Código" << "=" << "RadioMinuscula" << "42" << "WHERE \"Código\" = '42'" << 1 << "42";
    }
    void searchLine()
    {
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QString, where);
        QFETCH(int, rows);
        QFETCH(QString, firstCode);
        QStringList sql;
        int found = -1;
        QString code;
        searchtest::ModalWatch watch([&](QWidget *) {
            choose(dlg2.get(), column, op, mode, text);
            QTest::keyClick(dlg2->Word_Search, Qt::Key_Return);
            sql = dlg2->Query->sql();
            found = dlg2->Query->recordCount();
            // Read while the dialog is still open and before the Esc on the next line ends it.
            code = found ? dlg2->Query->field(0).asString() : QString();
            QTest::keyClick(dlg2->DBGrid1, Qt::Key_Escape);
        });
        // The arguments after the statement are the column to return, the column to preselect and
        // the operator to preselect, each counted from 1. Closed by Esc, the lookup returns an
        // invalid QVariant.
        QCOMPARE(dlg2->Open(Materiais, 1, 1, 1, pgWordSearch), QVariant());
        QCOMPARE(sql, Wrapped(Materiais, {WhereMarker, where, OrderMarker}));
        QCOMPARE(found, rows);
        QCOMPARE(code, firstCode);
    }

    // Numbers, dates and date-times in every letter-case mode and with every operator: compared
    // as themselves by "=", "<", ..., and by the text the grid shows under a LIKE test.
    void numbersAndDates_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        // The order is fixed: the counts in each case below are listed by position in this list.
        const QStringList ops{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
        struct Case {
            const char *column, *text;
            QList<int> rows;   // per operator, in the order of ops
        };
        // Codes 1 to 300; the dates fall on 05/01, 06/01 and 07/01/2024, 100 rows each.
        const Case cases[] = {
            {"Código", "42", {3, 1, 3, 1, 41, 42, 258, 259, 299}},
            {"Data", "06/01/2024", {100, 100, 100, 100, 100, 200, 100, 200, 200}},
            {"Dia", "06/01/2024", {100, 100, 100, 100, 100, 200, 100, 200, 200}},
            {"Hora", "06/01/2024 10:30", {100, 100, 0, 100, 100, 200, 100, 200, 200}},
        };
        // Four columns, nine operators and three case modes give 108 rows. The expected count does
        // not depend on the mode. For code 42 the counts are 41 below, 1 equal and 258 above, 300
        // in all. For the middle date they are 100, 100 and 100. Hora finds nothing under
        // Finalizado, as the text compared ends in the seconds, 10:30:00.
        for (const Case &c : cases)
            for (int o = 0; o < ops.size(); ++o)
                for (const char *mode : {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"})
                    QTest::addRow("%s %s %s", c.column, qPrintable(ops[o]), mode)
                        << c.column << ops[o] << mode << c.text << c.rows[o];
    }
    void numbersAndDates()
    {
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(int, rows);
        QStringList errors;
        // A statement that fails inside the key handler would not reach the test as an exception,
        // so the handler collects the error texts instead.
        platform::HandlerGuard::setHandler([&](std::exception_ptr e) { errors << platform::HandlerGuard::describe(e); });
        int found = -1;
        searchtest::ModalWatch watch([&](QWidget *) {
            choose(dlg2.get(), column, op, mode, text);
            QTest::keyClick(dlg2->Word_Search, Qt::Key_Return);
            // -1 stands for a query that is not open, so a failed search is not mistaken for one
            // without rows.
            found = dlg2->Query->isActive() ? dlg2->Query->recordCount() : -1;
        });
        dlg2->Open(Datas, 1, 1, 1, pgWordSearch);
        // Removed before the comparisons, because the lambda refers to the local errors and a
        // failing QCOMPARE returns at once.
        platform::HandlerGuard::setHandler({});
        QCOMPARE(errors, QStringList());
        QCOMPARE(found, rows);
    }

    // A search text never leaves its literal, whatever the server does with backslashes.
    void searchTextStaysText_data()
    {
        QTest::addColumn<bool>("conformingStrings");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("mode");
        // Two server settings, three operators and two case modes give 12 rows. Both a LIKE
        // pattern and a plain = are covered, with and without a function round the column.
        for (bool on : {true, false})
            for (const char *op : {"Contendo", "Finalizado", "="})
                for (const char *mode : {"RadioMaiuscula", "RadioIdentico"})
                    QTest::addRow("%s %s %s", on ? "conforming" : "escapes", op, mode) << on << op << mode;
    }
    void searchTextStaysText()
    {
        QFETCH(bool, conformingStrings);
        QFETCH(QString, op);
        QFETCH(QString, mode);
        // Creates the function the text would call and empties its table, so any row counted later
        // was written by this search.
        searchtest::Canario canario(db);
        canario.LiteraisPadrao(conformingStrings);
        int found = -1;
        searchtest::ModalWatch watch([&](QWidget *) {
            choose(dlg2.get(), "Material", op, mode, searchtest::TextoInvasor);
            QTest::keyClick(dlg2->Word_Search, Qt::Key_Return);
            found = dlg2->Query->isActive() ? dlg2->Query->recordCount() : -1;
        });
        dlg2->Open(Materiais, 1, 1, 1, pgWordSearch);
        // Back to the default before anything is compared, so that a failure here does not change
        // how later tests' literals are read.
        canario.LiteraisPadrao(true);
        QCOMPARE(canario.Invasoes(), 0);
        // 0 and not -1: the statement has to run and match no name. A search that merely broke
        // would leave the table empty too.
        QCOMPARE(found, 0);
    }

    // Two searches leave one WHERE line; a sort keeps the search and a search keeps the sort.
    void searchAndSortKeepEachOther()
    {
        QList<QStringList> seen;
        QStringList firstNames;
        searchtest::ModalWatch watch([&](QWidget *) {
            choose(dlg2.get(), "Material", "Contendo", "RadioMaiuscula", "parafuso");
            dlg2->B_Pesquisa->click();
            // The second search starts from the first one's statement. Its WHERE line must take
            // the place of the old one, or the two would stand together.
            dlg2->Word_Search->setText("porca");
            dlg2->B_Pesquisa->click();
            seen << dlg2->Query->sql();
            // The header sections count from 0, so 1 is the Material column.
            searchtest::clickTitle(dlg2->DBGrid1, 1);
            seen << dlg2->Query->sql();
            firstNames << dlg2->Query->field(1).asString();
            searchtest::clickTitle(dlg2->DBGrid1, 1);   // ascending again: nothing changes
            seen << dlg2->Query->sql();
            dlg2->Word_Search->setText("graxa");
            // F3 in the search box searches as the button does. The ORDER BY line written by the
            // title click has to remain after the new WHERE line.
            QTest::keyClick(dlg2->Word_Search, Qt::Key_F3);
            seen << dlg2->Query->sql();
            firstNames << dlg2->Query->field(1).asString();
        });
        dlg2->Open(Materiais, 1, 1, 1, pgWordSearch);
        const QString porca = "WHERE Upper(\"Material\") LIKE '%PORCA%'";
        const QString graxa = "WHERE Upper(\"Material\") LIKE '%GRAXA%'";
        const QString sort = "ORDER BY \"Material\"";
        QCOMPARE(seen.value(0), Wrapped(Materiais, {WhereMarker, porca, OrderMarker}));
        QCOMPARE(seen.value(1), Wrapped(Materiais, {WhereMarker, porca, OrderMarker, sort}));
        QCOMPARE(seen.value(2), seen.value(1));
        QCOMPARE(seen.value(3), Wrapped(Materiais, {WhereMarker, graxa, OrderMarker, sort}));
        // Names sort as text, so 10 mm comes before 3 mm: the character 1 is lower than 3.
        QCOMPARE(firstNames, QStringList({"Porca sextavada 10 mm (47)", "Graxa de rolamento 10 mm (52)"}));
    }

    // The reverse order in the other dialog: sort first, then search. The WHERE line still has to
    // land between the markers, ahead of the ORDER BY written earlier.
    void sortThenSearch()
    {
        QStringList sql;
        searchtest::ModalWatch watch([&](QWidget *) {
            searchtest::clickTitle(dlg5->DBGrid1, 0);
            choose(dlg5.get(), "Material", "Iniciado", "RadioMaiuscula", "porca");
            dlg5->B_Localiza->click();
            sql = dlg5->Query->sql();
        });
        dlg5->Open(Materiais, 1, 2, 1, pgWordSearch, "Material");
        QCOMPARE(sql, Wrapped(Materiais, {WhereMarker, "WHERE Upper(\"Material\") LIKE 'PORCA%'", OrderMarker,
                                          "ORDER BY \"Código\""}));
    }

    // The two dialogs number their operators differently: 1 is Contendo in the first and Iniciado
    // in the second, where Contendo is 3. A caller that changes dialog has to change the number
    // too.
    void openPreselects_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("defaultField");
        QTest::addColumn<int>("defaultOperator");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::newRow("2: operator 1 is Contendo") << 2 << 1 << 1 << "Descrição" << "Contendo";
        QTest::newRow("5: operator 1 is Iniciado") << 5 << 1 << 1 << "Descrição" << "Iniciado";
        QTest::newRow("2: column 2, operator 9") << 2 << 2 << 9 << "Código" << "<>";
        QTest::newRow("5: operator 3 is Contendo") << 5 << 2 << 3 << "Código" << "Contendo";
    }
    void openPreselects()
    {
        QFETCH(int, variant);
        QFETCH(int, defaultField);
        QFETCH(int, defaultOperator);
        QFETCH(QString, column);
        QFETCH(QString, op);
        // The cast gives both branches of the conditional a common type, so one set of checks can
        // read either dialog through FieldLookup.
        FieldLookup *d = variant == 2 ? static_cast<FieldLookup *>(dlg2.get()) : dlg5.get();
        QString chosenColumn, chosenOp, focus, title;
        QStringList columns, sql;
        searchtest::ModalWatch watch([&](QWidget *w) {
            chosenColumn = d->ComboBox1->currentText();
            chosenOp = d->ComboBox2->currentText();
            columns = Items(d->ComboBox1);
            focus = d->focusWidget()->objectName();
            title = w->windowTitle();
            sql = d->Query->sql();
        });
        // Open is called on the dialog's own class, because TF_PesquisaGlobal5 takes one more text
        // argument.
        if (variant == 2)
            dlg2->Open(Layouts, 2, defaultField, defaultOperator, pgWordSearch);
        else
            dlg5->Open(Layouts, 2, defaultField, defaultOperator, pgWordSearch, "");
        QCOMPARE(chosenColumn, column);
        QCOMPARE(chosenOp, op);
        QCOMPARE(columns, QStringList({"Descrição", "Código"}));
        QCOMPARE(focus, QString("Word_Search"));
        QCOMPARE(title, QString("Pesquisa "));
        // Freshly opened, the statement has its two markers with nothing between or after them,
        // although a column and an operator are preselected.
        QCOMPARE(sql, Wrapped(Layouts, {WhereMarker, OrderMarker}));
    }

    // The columns are as wide as their titles and the values they show, not cut at the grid's
    // default width.
    void columnsFitTitlesAndValues_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("2") << 2;
        QTest::newRow("5") << 5;
    }
    void columnsFitTitlesAndValues()
    {
        QFETCH(int, variant);
        FieldLookup *d = variant == 2 ? static_cast<FieldLookup *>(dlg2.get()) : dlg5.get();
        QList<int> widths;
        int descricao = 0, codigo = 0;
        searchtest::ModalWatch watch([&](QWidget *) {
            QHeaderView *h = d->DBGrid1->horizontalHeader();
            for (int c = 0; c < 2; ++c)
                widths << h->sectionSize(c);
            // Values are measured in the grid's font and titles in the header's, since the two can
            // differ. Both are measured while the dialog is open, next to the section sizes they
            // are compared with.
            descricao = d->DBGrid1->fontMetrics().horizontalAdvance("Coletor - arquivo texto (cabeçalho e itens)");
            codigo = QFontMetrics(h->font()).horizontalAdvance("Código");
        });
        if (variant == 2)
            dlg2->Open(Layouts, 2, 1, 1, pgWordSearch);
        else
            dlg5->Open(Layouts, 2, 1, 1, pgWordSearch, "");
        // Checked before indexing: if the watch never ran, the list is empty and widths[0] would
        // be out of range.
        QCOMPARE(widths.size(), 2);
        QVERIFY2(widths[0] > descricao, qPrintable(QString("%1 <= %2").arg(widths[0]).arg(descricao)));
        QVERIFY2(widths[1] > codigo, qPrintable(QString("%1 <= %2").arg(widths[1]).arg(codigo)));
    }

    // Accepting returns the code of the second row, as a floating-point 2.0. Both ways of
    // cancelling return an invalid QVariant.
    void acceptAndCancel_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("Enter in the grid") << "grid enter" << QVariant(2.0);
        QTest::newRow("double click") << "double click" << QVariant(2.0);
        QTest::newRow("Enter elsewhere on the panel is OK in 5") << "combo enter" << QVariant(2.0);
        QTest::newRow("Esc in the search panel") << "panel esc" << QVariant();
        QTest::newRow("Cancel button") << "cancel" << QVariant();
    }
    void acceptAndCancel()
    {
        QFETCH(QString, gesture);
        QFETCH(QVariant, result);
        searchtest::ModalWatch watch([&](QWidget *) {
            // Moves from the first row to the second, so a result of 2 shows that the current row
            // is returned and not simply the first.
            QTest::keyClick(dlg5->DBGrid1, Qt::Key_Down);
            if (gesture == "grid enter")
                QTest::keyClick(dlg5->DBGrid1, Qt::Key_Return);
            else if (gesture == "double click")
                searchtest::doubleClickCell(dlg5->DBGrid1, 1, 0);
            else if (gesture == "combo enter")
                QTest::keyClick(dlg5->ComboBox2, Qt::Key_Return);
            else if (gesture == "panel esc")
                QTest::keyClick(dlg5->Word_Search, Qt::Key_Escape);
            else
                dlg5->B_Cancela->click();
        });
        QCOMPARE(dlg5->Open(Layouts, 2, 1, 1, pgWordSearch, "Código"), result);
        // The query is closed after each ending, accepted or cancelled.
        QVERIFY(!dlg5->Query->isActive());
    }

    // TF_PesquisaGlobal2's keys: the search panel's Enter searches, the window's menu does the rest.
    void keys_data()
    {
        // An empty focus means that it is not checked, and ended tells how the key closes the
        // window. Enter depends on where it is pressed: in the search panel it searches and moves
        // to the grid, in the grid it accepts.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("ended");   // "" still open, "ok", "cancel"
        QTest::newRow("Enter in the search box") << "Word_Search" << int(Qt::Key_Return) << true << "DBGrid1" << "";
        QTest::newRow("Enter on the column list") << "ComboBox1" << int(Qt::Key_Return) << true << "DBGrid1" << "";
        QTest::newRow("F3 in the search box") << "Word_Search" << int(Qt::Key_F3) << true << "Word_Search" << "";
        QTest::newRow("Esc in the search box") << "Word_Search" << int(Qt::Key_Escape) << false << "" << "cancel";
        QTest::newRow("F3 in the grid") << "DBGrid1" << int(Qt::Key_F3) << true << "" << "";
        QTest::newRow("Enter in the grid") << "DBGrid1" << int(Qt::Key_Return) << false << "" << "ok";
        QTest::newRow("Esc in the grid") << "DBGrid1" << int(Qt::Key_Escape) << false << "" << "cancel";
    }
    void keys()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QFETCH(bool, searched);
        QFETCH(QString, focus);
        QFETCH(QString, ended);
        bool open = false;
        int lines = 0;
        QString focused;
        searchtest::ModalWatch watch([&](QWidget *w) {
            choose(dlg2.get(), "Descrição", "Contendo", "RadioMaiuscula", "dbase");
            QWidget *target = dlg2->findChild<QWidget *>(where);
            // The focus is set explicitly because the opening focus is the search box, while some
            // rows press their key elsewhere.
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
            open = w->isVisible();
            lines = dlg2->Query->sql().size();
            focused = dlg2->focusWidget() ? dlg2->focusWidget()->objectName() : QString();
        });
        const QVariant result = dlg2->Open(Layouts, 2, 1, 1, pgWordSearch);
        QCOMPARE(open, ended.isEmpty());
        // Lines and focus are compared only while the window is open; once the key has closed it,
        // the result is what counts.
        if (open) {
            // A search adds the WHERE line to the 5 lines of an unsearched statement.
            QCOMPARE(lines, searched ? 6 : 5);
            if (!focus.isEmpty())
                QCOMPARE(focused, focus);
        }
        // Enter in the grid takes the first row, whose code is 1. A window left open by the key
        // ends as cancelled and gives an invalid QVariant.
        QCOMPARE(result, ended == "ok" ? QVariant(1.0) : QVariant());
    }

    void single_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("2") << 2;
        QTest::newRow("5") << 5;
    }
    void single()
    {
        // Only the grid; F3 does nothing.
        QFETCH(int, variant);
        FieldLookup *d = variant == 2 ? static_cast<FieldLookup *>(dlg2.get()) : dlg5.get();
        // The search button has a different name in each dialog, so it is picked here and handled
        // as a plain widget.
        QWidget *button = variant == 2 ? static_cast<QWidget *>(dlg2->B_Pesquisa) : dlg5->B_Localiza;
        bool panel = true, buttonShown = true;
        QString focus;
        QStringList before, after;
        searchtest::ModalWatch watch([&](QWidget *) {
            panel = d->Panel1->isVisible();
            buttonShown = button->isVisible();
            focus = d->focusWidget()->objectName();
            before = d->Query->sql();
            // F3 is pressed with the panel hidden. The statement before and after has to be the
            // same, or a search the user cannot see would be applied.
            QTest::keyClick(d->DBGrid1, Qt::Key_F3);
            after = d->Query->sql();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        const QVariant got = variant == 2 ? dlg2->Open(Layouts, 1, 1, 1, pgSingle)
                                          : dlg5->Open(Layouts, 1, 1, 1, pgSingle, "");
        // Column 1 is returned here, so the result is the description of the first row and not its
        // code.
        QCOMPARE(got, QVariant("Coletor - arquivo texto (cabeçalho e itens)"));
        QVERIFY(!panel);
        QVERIFY(!buttonShown);
        QCOMPARE(focus, QString("DBGrid1"));
        QCOMPARE(after, before);
    }

    // Sets text and case mode, leaves by Esc, and opens the same dialog again. Both must still be
    // there, the text fully selected so that typing replaces it, while the statement starts
    // without a WHERE line.
    void searchTextAndCaseModePersist()
    {
        searchtest::ModalWatch first([&](QWidget *) {
            choose(dlg5.get(), "Descrição", "Contendo", "RadioMinuscula", "dbase");
            QTest::keyClick(dlg5->DBGrid1, Qt::Key_Escape);
        });
        dlg5->Open(Layouts, 2, 1, 1, pgWordSearch, "");
        QString text, selected;
        bool lower = false;
        QStringList sql;
        searchtest::ModalWatch second([&](QWidget *) {
            text = dlg5->Word_Search->text();
            selected = dlg5->Word_Search->selectedText();
            lower = dlg5->RadioMinuscula->isChecked();
            sql = dlg5->Query->sql();
        });
        dlg5->Open(Layouts, 2, 1, 1, pgWordSearch, "");
        QCOMPARE(text, QString("dbase"));
        QCOMPARE(selected, QString("dbase"));
        QVERIFY(lower);
        QCOMPARE(sql, Wrapped(Layouts, {WhereMarker, OrderMarker}));   // an earlier search has no effect
        // Undone by hand, since cleanup() resets only dlg2 and dlg5 is shared with the tests that
        // follow.
        dlg5->RadioMaiuscula->setChecked(true);
        dlg5->Word_Search->clear();
    }

    // TF_PesquisaGlobal5 after a search: one row accepts, several leave the first current.
    void variant5Counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QVariant>("result");
        // The pattern 'PORCA SEXTAVADA 3 MM%' fits code 2 alone, so the search itself closes the
        // dialog and returns 2.
        QTest::newRow("one row accepted at once") << "porca sextavada 3 mm" << true << 1 << "" << QVariant(2.0);
        QTest::newRow("three rows: first current, dialog open")
            << "porca sextavada 1" << false << 3 << "Word_Search" << QVariant();
        // With nothing found the dialog stays open and the focus goes to the grid, whereas several
        // rows leave it in the search box.
        QTest::newRow("none: empty grid") << "nada disso" << false << 0 << "DBGrid1" << QVariant();
    }
    void variant5Counts()
    {
        QFETCH(QString, text);
        QFETCH(bool, closed);
        QFETCH(int, rows);
        QFETCH(QString, focus);
        QFETCH(QVariant, result);
        bool visible = false;
        // The starting values differ from the expected ones, so a watch that never ran cannot
        // pass. current begins at -2 because -1 is the right answer for an empty result.
        int found = -1, current = -2, gridRows = -1;
        QString focused;
        searchtest::ModalWatch watch([&](QWidget *w) {
            choose(dlg5.get(), "Material", "Iniciado", "RadioMaiuscula", "");
            // The text is typed key by key into a box emptied just before, as a user enters it,
            // and not set in one go.
            QTest::keyClicks(dlg5->Word_Search, text);
            QTest::keyClick(dlg5->Word_Search, Qt::Key_Return);
            visible = w->isVisible();
            found = dlg5->Query->isActive() ? dlg5->Query->recordCount() : -1;
            current = dlg5->Query->currentRow();
            gridRows = dlg5->DBGrid1->model()->rowCount();
            focused = dlg5->focusWidget()->objectName();
        });
        QCOMPARE(dlg5->Open(Materiais, 1, 2, 1, pgWordSearch, "Código"), result);
        QCOMPARE(visible, !closed);
        if (!closed) {
            QCOMPARE(found, rows);
            QCOMPARE(gridRows, rows);
            // Rows count from 0: the first row is current when there are any, and -1 means that
            // none is.
            QCOMPARE(current, rows ? 0 : -1);
            QCOMPARE(focused, focus);
        }
        // An old text would change the start of variant5SearchButton, which expects an empty box.
        dlg5->Word_Search->clear();
    }

    void variant5HidesRowId()
    {
        const QString sql = "select id_layout_imp rowid, descricao \"Descrição\", formato \"Formato\" "
                            "from korva_ven.layout_imp where codigo_empresa = 1";
        QStringList columns;
        QList<bool> hidden;
        searchtest::ModalWatch watch([&](QWidget *) {
            columns = Items(dlg5->ComboBox1);
            for (int i = 0; i < 3; ++i)
                hidden << dlg5->DBGrid1->isColumnHidden(i);
            QTest::keyClick(dlg5->DBGrid1, Qt::Key_Down);
            QTest::keyClick(dlg5->DBGrid1, Qt::Key_Return);
        });
        // Column numbers count the hidden ROWID: 3 preselects Formato, although the list of
        // columns holds only two entries, and 1 returns the ROWID itself. Down and Enter take the
        // second row, so the value is 2.
        QCOMPARE(dlg5->Open(sql, 1, 3, 4, pgWordSearch, "Descrição"), QVariant(2.0));
        QCOMPARE(columns, QStringList({"Descrição", "Formato"}));
        QCOMPARE(dlg5->ComboBox1->currentText(), QString("Formato"));   // the column chosen, not its place
        QCOMPARE(hidden, QList<bool>({true, false, false}));
    }

    // The button follows the text as it is typed: disabled when empty, enabled after one letter,
    // disabled again after Backspace. The box has to be empty when the dialog opens, which the
    // earlier tests see to by clearing it.
    void variant5SearchButton()
    {
        QList<bool> enabled;
        int rowsByF3 = -1;
        searchtest::ModalWatch watch([&](QWidget *) {
            enabled << dlg5->B_Localiza->isEnabled();
            QTest::keyClicks(dlg5->Word_Search, "c");
            enabled << dlg5->B_Localiza->isEnabled();
            QTest::keyClick(dlg5->Word_Search, Qt::Key_Backspace);
            enabled << dlg5->B_Localiza->isEnabled();
            // The keys search with an empty text all the same.
            QTest::keyClick(dlg5->DBGrid1, Qt::Key_F3);
            rowsByF3 = dlg5->Query->recordCount();
        });
        dlg5->Open(Layouts, 2, 1, 3, pgWordSearch, "");
        QCOMPARE(enabled, QList<bool>({false, true, false}));
        // With operator 3, Contendo, an empty text leaves only wildcards in the pattern, so F3
        // finds both rows.
        QCOMPARE(rowsByF3, 2);
    }
};

// The widgets need the QApplication that this main creates. The moc output has to be compiled
// together with this file, as the class it describes is declared nowhere else.
QTEST_MAIN(TestPesquisaCampo)
#include "tst_pesquisa_campo.moc"
