// The preview window: page navigation, save and print, with its dialogs answered by the test.

#include "platform/report/reportlayout.h"
#include "platform/report/reportpageview.h"
#include "platform/report/reportpreview.h"
#include "reporttestutil.h"

#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace korva::report;
using namespace reporttest;

namespace {

// Answers the preview's dialogs and remembers what they were asked.
class FakeDialogs : public ReportDialogs
{
public:
    QString fileAnswer;       // empty: cancel
    QString filterAnswer;     // empty: keep the default
    bool printAnswer = true;
    QString printFile;
    int fromPage = 0, toPage = 0;

    QStringList offeredFilters;
    QString offeredDefault;
    QString suggestedName;
    int offeredPageCount = 0;
    QStringList errors;

    QString saveFileName(QWidget *, const QString &, const QString &suggested, const QStringList &filters,
                         QString *selectedFilter) override
    {
        offeredFilters = filters;
        offeredDefault = *selectedFilter;
        suggestedName = suggested;
        if (!filterAnswer.isEmpty())
            *selectedFilter = filterAnswer;
        return fileAnswer;
    }

    bool choosePrinter(QWidget *, QPrinter &printer, int pageCount) override
    {
        offeredPageCount = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        if (fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        return printAnswer;
    }

    void showError(QWidget *, const QString &message) override { errors << message; }
};

ReportDocument threePages()
{
    ReportDefinition def = itemListing(QStringLiteral("Listagem: Almoxarifado/Central"));
    ReportTableSource rows = itemRows(150);
    return ReportLayout(def).run(&rows);
}

int pdfPages(const QString &file)
{
    bool ok = false;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool("pdfinfo", {file}, &ok));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray head(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_preview = std::make_unique<ReportPreview>(threePages());
        m_dialogs = std::make_shared<FakeDialogs>();
        m_preview->setDialogs(m_dialogs);
        QVERIFY(m_dir.isValid());
    }

    void cleanup() { m_preview.reset(); }

    void opensMaximisedOnTheFirstPage()
    {
        m_preview->show();
        QVERIFY(m_preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(label(), QStringLiteral("1 de 3"));
        QCOMPARE(m_preview->windowTitle(), QStringLiteral("Listagem: Almoxarifado/Central"));
    }

    void pageFitsTheView()
    {
        m_preview->show();
        m_preview->resize(1000, 700);
        QCoreApplication::processEvents();
        auto *view = m_preview->findChild<ReportPageView *>("PageView");
        QVERIFY(view);
        const QSizeF shown = m_preview->document().paperPx * view->zoom();
        QVERIFY(shown.width() <= view->width() && shown.height() <= view->height());
        // The whole page shows, as large as the view allows: one side nearly fills it.
        QVERIFY(shown.height() >= view->height() - 30 || shown.width() >= view->width() - 30);
    }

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
            QVERIFY2(button, qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(label(), shown);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Primeira")->isEnabled(), backEnabled);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Anterior")->isEnabled(), backEnabled);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Proxima")->isEnabled(), forwardEnabled);
        QCOMPARE(m_preview->findChild<QToolButton *>("B_Ultima")->isEnabled(), forwardEnabled);
    }

    void pageKeys()
    {
        m_preview->show();
        QTest::keyClick(m_preview.get(), Qt::Key_PageDown);
        QCOMPARE(label(), QStringLiteral("2 de 3"));
        QTest::keyClick(m_preview.get(), Qt::Key_End);
        QTest::keyClick(m_preview.get(), Qt::Key_PageDown);
        QCOMPARE(label(), QStringLiteral("3 de 3"));
        QTest::keyClick(m_preview.get(), Qt::Key_Home);
        QCOMPARE(label(), QStringLiteral("1 de 3"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");  // "": the default
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("pdf") << "listagem.pdf" << "" << "listagem.pdf" << QByteArray("%PDF");
        QTest::newRow("pdf without extension") << "listagem" << "" << "listagem.pdf" << QByteArray("%PDF");
        QTest::newRow("xlsx filter") << "listagem" << "xlsx" << "listagem.xlsx" << QByteArray("PK\x03\x04");
        QTest::newRow("xlsx name wins") << "planilha.xlsx" << "" << "planilha.xlsx" << QByteArray("PK\x03\x04");
    }

    void save()
    {
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        m_dialogs->fileAnswer = m_dir.filePath(answer);
        m_dialogs->filterAnswer = filter == u"xlsx" ? ReportPreview::xlsxFilter() : QString();
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Salva"), Qt::LeftButton);

        QCOMPARE(m_dialogs->offeredDefault, ReportPreview::pdfFilter());
        QCOMPARE(m_dialogs->offeredFilters, QStringList({ReportPreview::pdfFilter(), ReportPreview::xlsxFilter()}));
        // The title, made a valid file name.
        QCOMPARE(m_dialogs->suggestedName, QStringLiteral("Listagem_ Almoxarifado_Central.pdf"));
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(head(m_dir.filePath(written)), magic);
        if (magic.startsWith("%PDF"))
            QCOMPARE(pdfPages(m_dir.filePath(written)), 3);
        QFile::remove(m_dir.filePath(written));
    }

    void saveCancelled()
    {
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Salva"), Qt::LeftButton);
        QVERIFY(m_dialogs->errors.isEmpty());
        QVERIFY(QDir(m_dir.path()).isEmpty());
    }

    void saveFailureIsReported()
    {
        m_dialogs->fileAnswer = m_dir.filePath("nao/existe/listagem.pdf");
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Salva"), Qt::LeftButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->errors.first().contains("listagem.pdf"));
    }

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
        QVERIFY(text.contains(QStringLiteral("%1 de 3").arg(from > 0 ? from : 1)));
        QFile::remove(m_dialogs->printFile);
    }

    void printCancelled()
    {
        m_dialogs->printFile = m_dir.filePath("cancelado.pdf");
        m_dialogs->printAnswer = false;
        QTest::mouseClick(m_preview->findChild<QToolButton *>("B_Imprime"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_dialogs->printFile));
        QVERIFY(m_dialogs->errors.isEmpty());
    }

private:
    QString label() const { return m_preview->findChild<QLabel *>("L_Pagina")->text(); }

    QTemporaryDir m_dir;
    std::unique_ptr<ReportPreview> m_preview;
    std::shared_ptr<FakeDialogs> m_dialogs;
};

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
