#pragma once
// Preview window of a laid-out report: shown maximised, the page zoomed to fit, with page
// navigation (first, prior, next, last; "n de m"), print through the print dialog, and save as
// PDF (offered first) or spreadsheet (.xlsx). The dialogs it opens go through ReportDialogs.
//
// Widgets by objectName: B_Primeira, B_Anterior, B_Proxima, B_Ultima, L_Pagina, B_Imprime,
// B_Salva, B_Fecha, PageView. Keys: Page Up/Down, Home, End. Its texts follow the application's
// language (retranslate() on a language change).

#include "ReportDialogs.h"
#include "ReportPages.h"

#include <QDialog>

#include <memory>

class QLabel;
class QToolButton;

namespace platform::report {

class ReportPageView;

class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument document, QWidget *parent = nullptr);
    ~ReportPreview() override;

    void setDialogs(std::shared_ptr<ReportDialogs> dialogs);

    const ReportDocument &document() const { return m_document; }
    int currentPage() const { return m_page; }  // 0-based
    int pageCount() const { return m_document.pageCount(); }

    static QString pdfFilter();
    static QString xlsxFilter();

public slots:
    void showPage(int page);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void print();
    void save();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QToolButton *addButton(const QString &name);
    void retranslate();
    void updateNavigation();

    ReportDocument m_document;
    std::shared_ptr<ReportDialogs> m_dialogs;
    ReportPageView *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_first = nullptr, *m_prior = nullptr, *m_next = nullptr, *m_last = nullptr;
    QToolButton *m_print = nullptr, *m_save = nullptr, *m_close = nullptr;
    QWidget *m_toolbar = nullptr;
    int m_page = 0;
};

} // namespace platform::report
