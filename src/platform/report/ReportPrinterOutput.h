#pragma once
// Sends a laid-out report to a printer: the printer gets the report's paper and orientation, its
// origin at the corner of the sheet (the report keeps its own margins), and the page range the
// user chose in the print dialog (all pages when none was chosen).

#include "ReportPages.h"

class QPrinter;

namespace platform::report {

class ReportPrinterOutput
{
public:
    // Sets paper, orientation, full-page mode, document name and page range 1..n on `printer`;
    // call before showing the print dialog.
    static void prepare(const ReportDocument &document, QPrinter &printer);
    static bool print(const ReportDocument &document, QPrinter &printer);
};

} // namespace platform::report
