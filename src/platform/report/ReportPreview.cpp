/*
 * Runs the preview dialog around its own copy of the report. Buttons and keys lead to showPage(),
 * which clamps the page number, passes it to the page view and refreshes the label and buttons, so
 * m_page and the view stay in step. Printing and saving work on the whole stored document, not on
 * the page shown, and hand the output to the printer, PDF or spreadsheet code. User dialogs and
 * error messages go through m_dialogs, which can be replaced.
 */
#include "ReportPreview.h"

#include "ReportPageView.h"
#include "ReportPdfWriter.h"
#include "ReportPrinterOutput.h"
#include "ReportXlsxWriter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::report {

ReportPreview::ReportPreview(ReportDocument document, QWidget *parent)
    : QDialog(parent), m_document(std::move(document)), m_dialogs(std::make_shared<QtReportDialogs>())
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    m_toolbar = new QWidget(this);
    // This layout has to exist before the first addButton() call, which adds to
    // m_toolbar->layout(). The order of the calls is the order on the bar.
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 4, 4, 4);
    m_first = addButton(QStringLiteral("B_Primeira"));
    m_prior = addButton(QStringLiteral("B_Anterior"));
    m_pageLabel = new QLabel(m_toolbar);
    m_pageLabel->setObjectName(QStringLiteral("L_Pagina"));
    m_pageLabel->setMinimumWidth(80);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    m_next = addButton(QStringLiteral("B_Proxima"));
    m_last = addButton(QStringLiteral("B_Ultima"));
    bar->addSpacing(16);
    m_print = addButton(QStringLiteral("B_Imprime"));
    m_save = addButton(QStringLiteral("B_Salva"));
    bar->addStretch();
    m_close = addButton(QStringLiteral("B_Fecha"));
    // The navigation buttons show symbols, the same in every language.
    m_first->setText(QStringLiteral("|<"));
    m_prior->setText(QStringLiteral("<"));
    m_next->setText(QStringLiteral(">"));
    m_last->setText(QStringLiteral(">|"));

    m_view = new ReportPageView(this);
    m_view->setObjectName(QStringLiteral("PageView"));
    // The view keeps a pointer to the member, not to the constructor's argument, which has been
    // moved from by now.
    m_view->setDocument(&m_document);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_view, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(m_prior, &QToolButton::clicked, this, &ReportPreview::priorPage);
    connect(m_next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(m_print, &QToolButton::clicked, this, &ReportPreview::print);
    connect(m_save, &QToolButton::clicked, this, &ReportPreview::save);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    // These two depend only on the page count, which nothing here changes later, so they are set
    // once; updateNavigation() handles the other buttons.
    m_print->setEnabled(pageCount() > 0);
    m_save->setEnabled(pageCount() > 0);

    resize(900, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Comes after all buttons and the label are created, since it sets text on them through plain
    // pointers.
    retranslate();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setDialogs(std::shared_ptr<ReportDialogs> dialogs)
{
    // A null pointer is ignored, so m_dialogs can be used without a check.
    if (dialogs)
        m_dialogs = std::move(dialogs);
}

QString ReportPreview::pdfFilter()
{
    return tr("Arquivo PDF (*.pdf)");
}

QString ReportPreview::xlsxFilter()
{
    return tr("Planilha Excel (*.xlsx)");
}

QToolButton *ReportPreview::addButton(const QString &name)
{
    auto *button = new QToolButton(m_toolbar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // keys stay with the window: Page Up/Down always page
    m_toolbar->layout()->addWidget(button);
    return button;
}

// Every text of the window, in the application's language; the report's own title stays.
void ReportPreview::retranslate()
{
    setWindowTitle(m_document.title.isEmpty() ? tr("Visualização") : m_document.title);
    m_first->setToolTip(tr("Primeira página"));
    m_prior->setToolTip(tr("Página anterior"));
    m_next->setToolTip(tr("Próxima página"));
    m_last->setToolTip(tr("Última página"));
    m_print->setText(tr("&Imprime"));
    m_print->setToolTip(tr("Imprimir o relatório"));
    m_save->setText(tr("&Salva"));
    m_save->setToolTip(tr("Salvar em arquivo (PDF ou planilha)"));
    m_close->setText(tr("&Fecha"));
    m_close->setToolTip(tr("Fechar a visualização"));
    // The page label holds translated text too, so it is rebuilt here; the current page is kept.
    updateNavigation();
}

void ReportPreview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void ReportPreview::showPage(int page)
{
    // With no pages the upper bound below would be -1, under the lower bound of 0.
    if (pageCount() == 0)
        return;
    // Clamping lets the callers ask for a page past either end: with 3 pages, nextPage() on the
    // last asks for 3 and stays on 2.
    m_page = qBound(0, page, pageCount() - 1);
    m_view->setPage(m_page);
    updateNavigation();
}

void ReportPreview::updateNavigation()
{
    const int count = pageCount();
    // m_page counts from 0 and the label from 1, so page 0 of 3 reads "1 de 3".
    m_pageLabel->setText(count == 0 ? tr("0 de 0") : tr("%1 de %2").arg(m_page + 1).arg(count));
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    // With an empty report count - 1 is -1, so these two are disabled as well.
    m_next->setEnabled(m_page < count - 1);
    m_last->setEnabled(m_page < count - 1);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_PageUp: priorPage(); break;
    case Qt::Key_Home: firstPage(); break;
    case Qt::Key_End: lastPage(); break;
    // Other keys go to QDialog, which closes on Escape, and return early so that the accept()
    // below does not override its decision.
    default: QDialog::keyPressEvent(event); return;
    }
    event->accept();
}

void ReportPreview::print()
{
    if (pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Has to run before the dialog, because it resets the page range; run afterwards, it would
    // discard the user's choice.
    ReportPrinterOutput::prepare(m_document, printer);
    if (!m_dialogs->choosePrinter(this, printer, pageCount()))
        return;
    if (!ReportPrinterOutput::print(m_document, printer))
        m_dialogs->showError(this, tr("Não foi possível imprimir o relatório."));
}

void ReportPreview::save()
{
    if (pageCount() == 0)
        return;
    QString baseName = m_document.title;
    // Characters that Windows forbids in file names become underscores: "Vendas 01/02" turns into
    // "Vendas 01_02". simplified() then trims and collapses white space, and a title with nothing
    // left gets the default name.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        baseName.replace(c, u'_');
    baseName = baseName.simplified();
    if (baseName.isEmpty())
        baseName = tr("relatorio");

    const QStringList filters{pdfFilter(), xlsxFilter()};
    // Starts as the PDF filter, so PDF is the outcome when the dialog leaves it unchanged.
    QString filter = filters.first();
    QString fileName = m_dialogs->saveFileName(this, tr("Salvar relatório"), baseName + QStringLiteral(".pdf"),
                                               filters, &filter);
    if (fileName.isEmpty())
        return;

    // The name's extension decides; without one, the chosen filter does.
    QString suffix = QFileInfo(fileName).suffix().toLower();
    // Any other suffix counts as part of the name: "vendas.v2" with the PDF filter becomes
    // "vendas.v2.pdf". The comparison uses the lower-cased suffix, so "vendas.PDF" is kept as
    // typed.
    if (suffix != u"pdf" && suffix != u"xlsx") {
        suffix = filter == xlsxFilter() ? QStringLiteral("xlsx") : QStringLiteral("pdf");
        fileName += u'.' + suffix;
    }
    QString error;
    const bool ok = suffix == u"xlsx" ? ReportXlsxWriter::write(m_document, fileName, &error)
                                      : ReportPdfWriter::write(m_document, fileName, &error);
    if (!ok)
        m_dialogs->showError(this, error);
}

} // namespace platform::report
