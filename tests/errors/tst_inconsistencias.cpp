// The accounting inconsistency viewer: its list, the row count in the footer, and the printed
// list with the whole description.
#include "../support/Idioma.h"
#include "../support/ModuleDatabase.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/report/ReportPdfWriter.h"

#include <QLabel>
#include <QProcess>
#include <QToolButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace korva;

namespace {

// Takes the place of the real print dialogs: it counts the requests for a printer and refuses each
// one, so a test can press the print button without printing or waiting for a user.
struct NoPrinter : platform::report::ReportDialogs {
    int asked = 0;
    QString saveFileName(QWidget *, const QString &, const QString &, const QStringList &, QString *) override { return {}; }
    bool choosePrinter(QWidget *, QPrinter &, int) override { ++asked; return false; }
    void showError(QWidget *, const QString &) override {}
};

} // namespace

// Rows are inserted before the viewer is built, because it loads them as it is constructed; no
// test calls a separate open. Each viewer is local to its test, so it is destroyed before
// cleanup() empties the table.
class TestInconsistencias : public QObject, private ModuleDatabase {
    Q_OBJECT
    QString sql(const QString &s) { return testdb::scalar(raw, s); }
    // Today on the server's clock, as the period prints it.
    QString DataHoraServidorTexto() { return sql("select to_char(current_date, 'DD/MM/YYYY')"); }

private slots:
    void initTestCase()
    {
        setUp();
    }
    void cleanupTestCase()
    {
        tearDown();
    }
    void cleanup()
    {
        // Runs after each data row, even a failed one, so the counts expected below start from an
        // empty table.
        sql("delete from korva_fis.inconsistencia_contabilizacao returning 1");
        usaIdioma(*dm->siLangDispatcher_Main, 1);   // later tests see Portuguese
    }

    void footerCountsRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("footer");
        QTest::newRow("five") << 5 << "Total:5";
        // 1234 rows must read "1.234": the footer groups thousands with a point in Portuguese.
        QTest::newRow("thousands") << 1234 << "Total:1.234";
    }
    void footerCountsRows()
    {
        QFETCH(int, rows);
        QFETCH(QString, footer);
        // One statement makes all the rows: with 5, generate_series gives n from 1 to 5 and the
        // descriptions "erro 1" to "erro 5".
        sql(QString("insert into korva_fis.inconsistencia_contabilizacao select 1, now(), n, 'BALANÇO', n::text, 'erro ' || n "
                    "from generate_series(1, %1) n returning 1").arg(rows));
        TF_ProcessarContabilizacaoInconsistencia viewer;
        QCOMPARE(viewer.cxGrid1DBTableView1->model()->rowCount(), rows);
        QCOMPARE(viewer.footerTotal->text(), footer);
        QCOMPARE(viewer.windowTitle(), QString("Inconsistências Contábeis"));
    }

    void printedListHoldsTheWholeDescription()
    {
        // 34 characters repeated 12 times make 408, and "FIM" brings the length to 411. The end
        // mark therefore lies well past the 250 characters that the grid shows.
        const QString longa = QString("Descrição longa da inconsistência ").repeated(12) + "FIM";
        QVERIFY(longa.size() > 250);
        sql("insert into korva_fis.inconsistencia_contabilizacao values (1, '2026-12-01', 77, 'BALANÇO', 'DOC-77', '"
            + longa + "') returning 1");
        TF_ProcessarContabilizacaoInconsistencia viewer;
        // The grid's text is cut at 250, so finding "FIM" in the PDF proves that the report
        // doesn't print the shortened text.
        QCOMPARE(viewer.DS_Inconsistencia->data(viewer.DS_Inconsistencia->index(0, 5), Qt::DisplayRole).toString().size(), 250);
        QTemporaryDir dir;
        QVERIFY(platform::report::ReportPdfWriter::write(viewer.PreparaRelatorio(), dir.filePath("i.pdf")));
        QProcess p;
        // Needs the pdftotext program on the search path; "-" sends the text to standard output.
        // If the program can't be started, waitForFinished() returns false and the test fails
        // there.
        p.start("pdftotext", {dir.filePath("i.pdf"), "-"});
        QVERIFY(p.waitForFinished(20000));
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase
        // wrapped over several printed lines can still be found.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY(text.contains("Relação Inconsistências Contabilização"));
        QVERIFY(text.contains("KORVA DEMONSTRAçãO INDúSTRIA E COMéRCIO LTDA"));
        QVERIFY(text.contains(viewer.sPeriodoContabil));
        QVERIFY(text.contains("DOC-77"));
        QVERIFY2(text.contains("FIM"), "the description is printed whole, over several lines");
    }

    // The viewer open when the language changes: its captions, column titles and the list it
    // prints follow; the rows, dates and company name stay as the database and the module write them.
    void printedListInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("window");   // caption, print button, a column title
        QTest::addColumn<QStringList>("printed");  // title, captions, period word, page
        // The last entry of the printed list has to stay last: the test takes it off as the word
        // that joins the two dates of the period, spaces included.
        QTest::newRow("es") << 2 << QStringList{"Inconsistencias contables", "&Imprimir", "Descripción"}
                            << QStringList{"Relación de inconsistencias de contabilización", "Empresa:", "Período:",
                                           "Fecha", "Clave", "Especie", "Descripción", "Emisión:", "Pág.:", " a "};
        QTest::newRow("en") << 3 << QStringList{"Accounting Inconsistencies", "&Print", "Description"}
                            << QStringList{"Accounting Posting Inconsistencies", "Company:", "Period:", "Date", "Key",
                                           "Type", "Description", "Printed:", "Page:", " to "};
        QTest::newRow("pt") << 1 << QStringList{"Inconsistências Contábeis", "&Imprime", "Descrição"}
                            << QStringList{"Relação Inconsistências Contabilização", "Empresa:", "Período:", "Data",
                                           "Chave", "Espécie", "Descrição", "Emissão:", "Pag.:", " a "};
    }
    void printedListInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, window);
        QFETCH(QStringList, printed);
        sql("insert into korva_fis.inconsistencia_contabilizacao values (1, '2026-12-01', 77, 'BALANÇO', 'DOC-77', "
            "'Conta sem saldo') returning 1");
        TF_ProcessarContabilizacaoInconsistencia viewer;   // opened in Portuguese
        viewer.show();
        // The language changes after the viewer is built and shown, so the captions have to be
        // updated in place, not merely chosen at creation.
        usaIdioma(*dm->siLangDispatcher_Main, language);
        // The extra parentheses are needed because the macro would take the commas inside the
        // braces as separators between its own arguments.
        QCOMPARE((QStringList{viewer.windowTitle(), viewer.B_Imprime->text(),
                              viewer.cxGrid1DBTableView1->model()->headerData(5, Qt::Horizontal).toString()}),
                 window);
        QCOMPARE(viewer.footerTotal->text(), QString("Total:1"));

        QTemporaryDir dir;
        QVERIFY(platform::report::ReportPdfWriter::write(viewer.PreparaRelatorio(), dir.filePath("i.pdf")));
        QProcess p;
        p.start("pdftotext", {dir.filePath("i.pdf"), "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        // Removed before the loop, since a lone " a " or " to " could match almost anywhere; it is
        // checked below between the two dates.
        const QString periodo = printed.takeLast();
        for (const QString &words : printed)
            QVERIFY2(text.contains(words), qPrintable(words + " not in: " + text));
        const QString hoje = DataHoraServidorTexto();
        // The period runs from today to today, joined by the translated word, although the row has
        // another date: it isn't derived from the rows listed.
        QVERIFY2(text.contains(hoje + periodo + hoje), qPrintable(text));
        // The row's date keeps the day-first form in all three languages, English included.
        QVERIFY(text.contains("01/12/2026"));
        QVERIFY(text.contains("KORVA DEMONSTRAçãO INDúSTRIA E COMéRCIO LTDA"));
        QVERIFY(text.contains("Korva ERP - Sistema de Gestão Empresarial"));
    }

    void printAsksForThePrinter()
    {
        sql("insert into korva_fis.inconsistencia_contabilizacao values (1, now(), 1, 'X', '1', 'e') returning 1");
        TF_ProcessarContabilizacaoInconsistencia viewer;
        // The test keeps its own shared reference so that it can read the counter after the viewer
        // has used the object.
        auto dialogs = std::make_shared<NoPrinter>();
        // Set before the click, so that the request for a printer reaches the counter.
        viewer.setReportDialogs(dialogs);
        viewer.B_Imprime->click();
        QCOMPARE(dialogs->asked, 1);
    }
};

QTEST_MAIN(TestInconsistencias)
#include "tst_inconsistencias.moc"
