// The preview window: page navigation, save and print, with its dialogs answered by the test;
// its texts in each language of the application.

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreview.h"
#include "ReportTestUtil.h"
#include "../support/Idioma.h"

#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace platform::report;
using namespace reporttest;

namespace {

// Answers the preview's dialogs and remembers what they were asked.
class FakeDialogs : public ReportDialogs
{
public:
    QString fileAnswer;       // empty: cancel
    QString filterAnswer;     // empty: keep the default
    // False makes choosePrinter report that the user cancelled.
    bool printAnswer = true;
    // The PDF file that takes the place of a real printer.
    QString printFile;
    // With fromPage at 0 the printer's page range is left alone, which the print test expects to
    // give the whole report.
    int fromPage = 0, toPage = 0;

    // From here on, the members record what the preview passed in, for the test to compare after
    // the click.
    QString offeredCaption;
    QStringList offeredFilters;
    QString offeredDefault;
    QString suggestedName;
    int offeredPageCount = 0;
    // One entry per reported error, so a test can check the number of messages as well as their
    // text.
    QStringList errors;

    // selectedFilter carries a value both ways: the preview's default comes in and the user's
    // choice goes out. The default has to be recorded before filterAnswer replaces it.
    QString saveFileName(QWidget *, const QString &caption, const QString &suggested, const QStringList &filters,
                         QString *selectedFilter) override
    {
        offeredCaption = caption;
        offeredFilters = filters;
        offeredDefault = *selectedFilter;
        suggestedName = suggested;
        if (!filterAnswer.isEmpty())
            *selectedFilter = filterAnswer;
        return fileAnswer;
    }

    // Points the printer at a PDF file so that the printed pages can be counted and read. The
    // printer is fully set up even when the answer is to cancel, so a preview that ignored the
    // answer would leave a file behind.
    bool choosePrinter(QWidget *, QPrinter &printer, int pageCount) override
    {
        offeredPageCount = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        if (fromPage > 0) {
            // The range mode and its page numbers are separate settings of QPrinter, so both are
            // set.
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        return printAnswer;
    }

    // Collects the message where a real message box would wait for a click and hang the test.
    void showError(QWidget *, const QString &message) override { errors << message; }
};

// 150 items fill three pages in this layout, and the tests depend on that number. The default
// title holds a colon and a slash, which a file name cannot safely carry, so the save test can see
// them replaced; an empty title makes the window show its own translated caption.
ReportDocument threePages(const QString &title = QStringLiteral("Listagem: Almoxarifado/Central"))
{
    ReportDefinition def = itemListing(title);
    ReportTableSource rows = itemRows(150);
    return ReportLayout(def).run(&rows);
}

// The tests use 1 for Portuguese, 2 for Spanish and 3 for English.
void escolheIdioma(int language)
{
    usaIdioma(platform::LanguageDispatcher::instance(), language, {QStringLiteral("korva_platform")});
}

// Gives -1 when pdfinfo reports no page count, so a missing or broken file fails the comparison
// with the expected number.
int pdfPages(const QString &file)
{
    bool ok = false;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool("pdfinfo", {file}, &ok));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Reads the four bytes that identify the file type. A file that cannot be opened gives an empty
// array, which matches neither signature.
QByteArray head(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

} // namespace

// Drives the preview window as a user would, by clicking its buttons and pressing keys, then
// checks the page label, the button states and the files written. Before each test, and each row
// of a table, init builds a new three-page preview with a FakeDialogs in place of the real
// dialogs; a test sets the answers first, clicks, and then reads what was recorded. The temporary
// directory and the chosen language outlive a single test, so tests delete the files they write
// and cleanup goes back to Portuguese.
class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_preview = std::make_unique<ReportPreview>(threePages());
        m_dialogs = std::make_shared<FakeDialogs>();
        // Must come before the first click on save or print, since a real dialog would wait for a
        // user.
        m_preview->setDialogs(m_dialogs);
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        // The window is destroyed before the language changes, so the switch in cleanup does not
        // reach a preview that is no longer needed.
        m_preview.reset();
        escolheIdioma(1);   // the next test sees Portuguese
    }

    void opensMaximisedOnTheFirstPage()
    {
        m_preview->show();
        // The state is a set of flags, so the bit is tested; a comparison for equality would fail
        // if the window were also active.
        QVERIFY(m_preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(label(), QStringLiteral("1 de 3"));
        QCOMPARE(m_preview->windowTitle(), QStringLiteral("Listagem: Almoxarifado/Central"));
    }

    void pageFitsTheView()
    {
        m_preview->show();
        m_preview->resize(1000, 700);
        // Lets the pending resize and layout events run, so the zoom read below belongs to the new
        // size.
        QCoreApplication::processEvents();
        auto *view = m_preview->findChild<ReportPageView *>("PageView");
        QVERIFY(view);
        // The paper size times the zoom is the page as drawn. It must not exceed the view in
        // either direction, yet must come within 30 pixels of it in one: in a view 600 high, a
        // page limited by its height must be at least 570 high.
        const QSizeF shown = m_preview->document().paperPx * view->zoom();
        QVERIFY(shown.width() <= view->width() && shown.height() <= view->height());
        // The whole page shows, as large as the view allows: one side nearly fills it.
        QVERIFY(shown.height() >= view->height() - 30 || shown.width() >= view->width() - 30);
    }

    // Each row is a sequence of clicks from page 1, followed by the label and button states
    // expected at the end. Button names are the widgets' object names.
    void navigation_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<bool>("forwardEnabled");
        QTest::newRow("start") << QStringList() << "1 de 3" << false << true;
        QTest::newRow("next") << QStringList{"B_Proxima"} << "2 de 3" << true << true;
        QTest::newRow("last") << QStringList{"B_Ultima"} << "3 de 3" << true << false;
        QTest::newRow("last then prior") << QStringList{"B_Ultima", "B_Anterior"} << "2 de 3" << true << true;
        // Two steps forward reach page 3, so the jump to the first page crosses more than one page
        // and must disable the backward buttons again.
        QTest::newRow("back to first") << QStringList{"B_Proxima", "B_Proxima", "B_Primeira"} << "1 de 3" << false
                                       << true;
    }

    void navigation()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, shown);
        QFETCH(bool, backEnabled);
        QFETCH(bool, forwardEnabled);
        m_preview->show();
        for (const QString &name : clicks) {
            auto *button = m_preview->findChild<QToolButton *>(name);
            // Checked before the click, so a renamed button fails with its name in the log.
            QVERIFY2(button, qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(label(), shown);
        // First and prior share one state, and so do next and last: on page 1 both backward
        // buttons are disabled, on page 3 both forward ones.
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Primeira")->isEnabled(), backEnabled);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Anterior")->isEnabled(), backEnabled);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Proxima")->isEnabled(), forwardEnabled);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Ultima")->isEnabled(), forwardEnabled);
    }

    void pageKeys()
    {
        m_preview->show();
        // The key goes to the window itself, so paging works without first giving the focus to a
        // button.
        QTest::keyClick(m_preview.get(), Qt::Key_PageDown);
        QCOMPARE(label(), QStringLiteral("2 de 3"));
        QTest::keyClick(m_preview.get(), Qt::Key_End);
        // Already on page 3, so this press must change nothing: the label stays at "3 de 3".
        QTest::keyClick(m_preview.get(), Qt::Key_PageDown);
        QCOMPARE(label(), QStringLiteral("3 de 3"));
        QTest::keyClick(m_preview.get(), Qt::Key_Home);
        QCOMPARE(label(), QStringLiteral("1 de 3"));
    }

    // The rows cover how the file type is chosen: an extension in the name decides, and without
    // one the selected filter does and its extension is added.
    void save_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");  // "": the default
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("pdf") << "listagem.pdf" << "" << "listagem.pdf" << QByteArray("%PDF");
        QTest::newRow("pdf without extension") << "listagem" << "" << "listagem.pdf" << QByteArray("%PDF");
        // An XLSX file is a zip archive, which starts with the bytes PK, 3 and 4.
        QTest::newRow("xlsx filter") << "listagem" << "xlsx" << "listagem.xlsx" << QByteArray("PK\x03\x04");
        // The filter stays at its PDF default here, yet the .xlsx in the name must win.
        QTest::newRow("xlsx name wins") << "planilha.xlsx" << "" << "planilha.xlsx" << QByteArray("PK\x03\x04");
    }

    void save()
    {
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        m_dialogs->fileAnswer = m_dir.filePath(answer);
        // The table holds the short word "xlsx" because the real filter text depends on the
        // language; it is asked of the preview when the test runs.
        m_dialogs->filterAnswer = filter == u"xlsx" ? ReportPreview::xlsxFilter() : QString();
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Salva"), Qt::LeftButton);

        QCOMPARE(m_dialogs->offeredDefault, ReportPreview::pdfFilter());
        QCOMPARE(m_dialogs->offeredFilters, QStringList({ReportPreview::pdfFilter(), ReportPreview::xlsxFilter()}));
        // The title, made a valid file name.
        QCOMPARE(m_dialogs->suggestedName, QStringLiteral("Listagem_ Almoxarifado_Central.pdf"));
        // Checked before the file itself, so a reported failure to write shows up as such.
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(head(m_dir.filePath(written)), magic);
        if (magic.startsWith("%PDF"))
            QCOMPARE(pdfPages(m_dir.filePath(written)), 3);
        // Two rows write listagem.pdf, so a file left here could let the second pass without
        // saving. saveCancelled also expects the shared directory to be empty.
        QFile::remove(m_dir.filePath(written));
    }

    // A new FakeDialogs has an empty fileAnswer, which stands for a cancelled dialog. Cancelling
    // is not an error, so no message may appear.
    void saveCancelled()
    {
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Salva"), Qt::LeftButton);
        QVERIFY(m_dialogs->errors.isEmpty());
        // Looks at the whole directory, so a test that runs earlier and leaves a file behind would
        // make this one fail.
        QVERIFY(QDir(m_dir.path()).isEmpty());
    }

    void saveFailureIsReported()
    {
        // The folders in this path are not created, so the file cannot be opened for writing.
        m_dialogs->fileAnswer = m_dir.filePath("nao/existe/listagem.pdf");
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Salva"), Qt::LeftButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->errors.first().contains("listagem.pdf"));
    }

    // The range includes both ends, so 2 to 3 prints two pages and 2 to 2 prints one.
    void print_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("printed");
        QTest::newRow("all pages") << 0 << 0 << 3;
        QTest::newRow("pages 2 to 3") << 2 << 3 << 2;
        QTest::newRow("page 2") << 2 << 2 << 1;
    }

    void print()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, printed);
        m_dialogs->printFile = m_dir.filePath("impresso.pdf");
        m_dialogs->fromPage = from;
        m_dialogs->toPage = to;
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Imprime"), Qt::LeftButton);
        QCOMPARE(m_dialogs->offeredPageCount, 3);
        QCOMPARE(pdfPages(m_dialogs->printFile), printed);
        bool ok = false;
        const QString text = runTool("pdftotext", {"-f", "1", "-l", "1", m_dialogs->printFile, "-"}, &ok);
        // The first printed page must be the first one asked for, and it keeps its number in the
        // report: printing from page 2 starts with "2 de 3", not with "1 de 1".
        QVERIFY(text.contains(QStringLiteral("%1 de 3").arg(from > 0 ? from : 1)));
        // The rows share this file name, so it is removed to keep one row from reading the pages
        // of another.
        QFile::remove(m_dialogs->printFile);
    }

    // The printer is ready to write cancelado.pdf, so the missing file shows that the preview
    // stopped at the refusal.
    void printCancelled()
    {
        m_dialogs->printFile = m_dir.filePath("cancelado.pdf");
        m_dialogs->printAnswer = false;
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Imprime"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_dialogs->printFile));
        QVERIFY(m_dialogs->errors.isEmpty());
    }

    // Each row holds the full set of texts for one language. The %1 in the last column is filled
    // with the target path in the test, and the ampersands mark the keyboard shortcuts, which
    // differ between languages.
    void textsInTheUsersLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");     // a report without a title
        QTest::addColumn<QStringList>("buttons");   // print, save, close
        QTest::addColumn<QStringList>("hints");     // first, next page; print
        QTest::addColumn<QString>("page");        // the label, and the page footer of the report
        QTest::addColumn<QString>("saveCaption");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("saveError");   // before the system's reason
        QTest::newRow("Portuguese") << 1 << "Visualização" << QStringList{"&Imprime", "&Salva", "&Fecha"}
                                    << QStringList{"Primeira página", "Próxima página", "Imprimir o relatório"}
                                    << "1 de 3" << "Salvar relatório"
                                    << QStringList{"Arquivo PDF (*.pdf)", "Planilha Excel (*.xlsx)"}
                                    << "Não foi possível gravar o arquivo %1: ";
        QTest::newRow("Spanish") << 2 << "Vista previa" << QStringList{"&Imprimir", "&Guardar", "&Cerrar"}
                                 << QStringList{"Primera página", "Página siguiente", "Imprimir el informe"}
                                 << "1 de 3" << "Guardar informe"
                                 << QStringList{"Archivo PDF (*.pdf)", "Hoja de cálculo Excel (*.xlsx)"}
                                 << "No se pudo guardar el archivo %1: ";
        QTest::newRow("English") << 3 << "Preview" << QStringList{"&Print", "&Save", "&Close"}
                                 << QStringList{"First page", "Next page", "Print the report"}
                                 << "1 of 3" << "Save report"
                                 << QStringList{"PDF file (*.pdf)", "Excel spreadsheet (*.xlsx)"}
                                 << "Could not write the file %1: ";
    }

    void textsInTheUsersLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, hints);
        QFETCH(QString, page);
        QFETCH(QString, saveCaption);
        QFETCH(QStringList, filters);
        QFETCH(QString, saveError);
        // The language has to be chosen before the report is laid out, because the page footer is
        // text in the finished document. The preview made by init was laid out before this, so the
        // test builds its own.
        escolheIdioma(language);

        // Laid out and opened in that language, as the module prints.
        ReportPreview preview(threePages(QString()));
        auto dialogs = std::make_shared<FakeDialogs>();
        preview.setDialogs(dialogs);
        preview.show();
        QCOMPARE(preview.windowTitle(), caption);
        QCOMPARE(button(&preview, "B_Imprime")->text(), buttons[0]);
        QCOMPARE(button(&preview, "B_Salva")->text(), buttons[1]);
        QCOMPARE(button(&preview, "B_Fecha")->text(), buttons[2]);
        QCOMPARE(button(&preview, "B_Primeira")->toolTip(), hints[0]);
        QCOMPARE(button(&preview, "B_Proxima")->toolTip(), hints[1]);
        QCOMPARE(button(&preview, "B_Imprime")->toolTip(), hints[2]);
        QCOMPARE(preview.findChild<QLabel *>("L_Pagina")->text(), page);
        // The footer on the page and the label in the window must give the same wording, such as
        // "1 of 3" in English.
        QVERIFY2(pageTexts(preview.document(), 0).contains(page), qPrintable(pageTexts(preview.document(), 0).join(" | ")));
        QCOMPARE(aceleradoresRepetidos(&preview), QStringList());

        // Saving where no file can be made: the dialog and the message in that language too.
        const QString target = m_dir.filePath("nao/existe/listagem.pdf");
        dialogs->fileAnswer = target;
        // One failed save shows both the dialog's texts and the error message, and leaves no file
        // to remove.
        QTest::mouseClick(button(&preview, "B_Salva"), Qt::LeftButton);
        QCOMPARE(dialogs->offeredCaption, saveCaption);
        QCOMPARE(dialogs->offeredFilters, filters);
        QCOMPARE(dialogs->errors.size(), 1);
        // Only the start is compared, since the reason that follows comes from the system and
        // varies.
        QVERIFY2(dialogs->errors[0].startsWith(saveError.arg(target)), qPrintable(dialogs->errors[0]));
    }

    // Follows one open window through English, Spanish and back to Portuguese. The empty title
    // lets the translated caption show.
    void switchingLanguageRetranslatesAnOpenPreview()
    {
        ReportPreview preview(threePages(QString()));
        preview.show();
        // Moves off page 1 so that a label rebuilt with the wrong page would be noticed.
        preview.nextPage();
        QCOMPARE(preview.windowTitle(), QStringLiteral("Visualização"));

        escolheIdioma(3);
        QCOMPARE(preview.windowTitle(), QStringLiteral("Preview"));
        QCOMPARE(button(&preview, "B_Imprime")->text(), QStringLiteral("&Print"));
        QCOMPARE(button(&preview, "B_Fecha")->toolTip(), QStringLiteral("Close the preview"));
        QCOMPARE(preview.findChild<QLabel *>("L_Pagina")->text(), QStringLiteral("2 of 3"));   // the page it is on
        // The arrow on this button is the same in the three languages, so the switch must leave it
        // as it was.
        QCOMPARE(button(&preview, "B_Ultima")->text(), QStringLiteral(">|"));

        escolheIdioma(2);
        QCOMPARE(preview.windowTitle(), QStringLiteral("Vista previa"));
        QCOMPARE(button(&preview, "B_Salva")->text(), QStringLiteral("&Guardar"));
        QCOMPARE(button(&preview, "B_Anterior")->toolTip(), QStringLiteral("Página anterior"));
        QCOMPARE(preview.findChild<QLabel *>("L_Pagina")->text(), QStringLiteral("2 de 3"));

        // Going back checks that the Portuguese texts return and that no Spanish remains in the
        // window.
        escolheIdioma(1);
        QCOMPARE(preview.windowTitle(), QStringLiteral("Visualização"));
        QCOMPARE(button(&preview, "B_Imprime")->text(), QStringLiteral("&Imprime"));
        QCOMPARE(button(&preview, "B_Salva")->text(), QStringLiteral("&Salva"));
        QCOMPARE(button(&preview, "B_Fecha")->text(), QStringLiteral("&Fecha"));
        QCOMPARE(button(&preview, "B_Fecha")->toolTip(), QStringLiteral("Fechar a visualização"));
        QCOMPARE(button(&preview, "B_Proxima")->toolTip(), QStringLiteral("Próxima página"));
        QCOMPARE(preview.findChild<QLabel *>("L_Pagina")->text(), QStringLiteral("2 de 3"));
        // The button states must survive the switches too: page 2 still has a page before it.
        QVERIFY(button(&preview, "B_Anterior")->isEnabled());
    }

    // A title that belongs to the report is data, so the switch to English must not replace it
    // with the word "Preview".
    void reportTitleIsKeptInEveryLanguage()
    {
        m_preview->show();
        escolheIdioma(3);
        QCOMPARE(m_preview->windowTitle(), QStringLiteral("Listagem: Almoxarifado/Central"));
    }

private:
    // Stops the program with the button's name when it is not found, so callers can use the result
    // without a check. QVERIFY2 cannot serve here, as it returns without a value and this function
    // must return a pointer.
    static QToolButton *button(QWidget *window, const char *name)
    {
        auto *b = window->findChild<QToolButton *>(name);
        if (!b)
            qFatal("no button %s", name);
        return b;
    }

    QString label() const { return m_preview->findChild<QLabel *>("L_Pagina")->text(); }

    // One directory for the whole run, so files left by a test are visible to the ones after it.
    QTemporaryDir m_dir;
    std::unique_ptr<ReportPreview> m_preview;
    // Shared with the preview, so the test can set answers and read the records while the window
    // uses the same object.
    std::shared_ptr<FakeDialogs> m_dialogs;
};

// Creates the application object that widgets need before the first window is built.
QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
