#pragma once
// Saves a laid-out report as a spreadsheet (.xlsx) that reads like the page: one column per
// field of the detail band, left to right; one row per line of elements in each printed band.
// The page header and column header are written once, at the top; page footers are left out.
//
// Every other text goes to the column it lines up with: by its right edge when right-aligned,
// its centre when centred, its left edge otherwise (or to the column its element names, see
// ReportElement::sheetColumn); when that cell is taken, to the next free one on its right. So
// titles sit over their data and totals under their column.
//
// Numbers are written as numbers, rounded to the decimals of their mask and formatted by it;
// dates as dates (dd/mm/yyyy, with the time when there is one); the rest as text, aligned as on
// the page; a wrapped text goes whole into one cell. Each column is as wide as the longest
// value it shows (a text that can run on into an empty neighbour does not count). Pictures and
// rules are not exported. Printed from the spreadsheet, it is one page wide.

#include "ReportPages.h"

#include <QString>

namespace platform::report {

class ReportXlsxWriter
{
public:
    static bool write(const ReportDocument &document, const QString &fileName, QString *error = nullptr);
};

} // namespace platform::report
