#pragma once
// The baseline of the report benchmarks: a laid-out document's text and fills drawn straight
// onto a PDF of the same paper with QPainter, item by item, with no report engine between
// (images are left out). What a report costs beyond this is the engine's own.

#include "platform/report/ReportPages.h"

#include <QPainter>
#include <QPdfWriter>

inline void drawPlainly(const platform::report::ReportDocument &doc, const QString &file)
{
    using platform::report::PlacedItem;
    QPdfWriter pdf(file);
    pdf.setPageLayout(doc.pageLayout);
    pdf.setResolution(96);
    QPainter p(&pdf);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        for (const PlacedItem &item : doc.pages[i].items) {
            if (item.kind == PlacedItem::Text) {
                p.setFont(item.font);
                p.setPen(item.color);
                p.drawText(item.rect, item.flags, item.text);
            } else if (item.kind == PlacedItem::Fill) {
                p.fillRect(item.rect, item.color);
            }
        }
    }
}
