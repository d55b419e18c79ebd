/*
 * Sets up a printer for a report, then turns the printer's page range into the 0-based range that
 * ReportPainter::render() takes.
 */
#include "ReportPrinterOutput.h"

#include "ReportPainter.h"

#include <QPrinter>

namespace platform::report {

void ReportPrinterOutput::prepare(const ReportDocument &document, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout);
    printer.setDocName(document.title);
    printer.setFromTo(0, 0);
    printer.setPrintRange(QPrinter::AllPages);
}

bool ReportPrinterOutput::print(const ReportDocument &document, QPrinter &printer)
{
    if (document.isEmpty())
        return false;
    int first = 0, last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Printer pages count from 1: 2 to 3 gives first = 1, last = 2. An end past the report is
        // cut to its last page; a start past it fails below.
        first = printer.fromPage() - 1;
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    if (first > last)
        return false;
    return ReportPainter::render(document, printer, first, last);
}

} // namespace platform::report
