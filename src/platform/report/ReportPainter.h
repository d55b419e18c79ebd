#pragma once
// Paints laid-out pages. paintPage() draws one page in report px on a painter whose transform
// the caller has set (the preview zooms); render() sends pages to a paged device (PDF writer,
// printer), scaling report px to the device's resolution, one device page per report page.

#include "ReportPages.h"

class QPainter;
class QPagedPaintDevice;

namespace platform::report {

class ReportPainter
{
public:
    static void paintPage(QPainter &painter, const LaidOutPage &page);

    // Pages first..last (0-based, inclusive; last < 0: to the end). The device must already have
    // the document's page layout and its origin at the corner of the sheet. False if the
    // device cannot be painted on.
    static bool render(const ReportDocument &document, QPagedPaintDevice &device, int first = 0, int last = -1);
};

} // namespace platform::report
