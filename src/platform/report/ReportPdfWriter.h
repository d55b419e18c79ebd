#pragma once
// Saves a laid-out report as PDF (fonts embedded: Liberation Sans where the layout says Arial),
// one PDF page per report page, at 1200 dpi.

#include "ReportPages.h"

#include <QString>

namespace platform::report {

class ReportPdfWriter
{
public:
    // False, with the reason in `error`, when the file cannot be written or there is no page.
    static bool write(const ReportDocument &document, const QString &fileName, QString *error = nullptr);
};

} // namespace platform::report
