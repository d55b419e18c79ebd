#pragma once
// Shows one page of a laid-out report, zoomed to fit the widget, on a grey desk.

#include "ReportPages.h"

#include <QWidget>

namespace platform::report {

class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The document must outlive the view (the preview owns both).
    void setDocument(const ReportDocument *document);
    void setPage(int page);
    int page() const { return m_page; }
    // Report px to widget px at the current size.
    double zoom() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF pageRect() const;

    const ReportDocument *m_document = nullptr;
    int m_page = 0;
};

} // namespace platform::report
