#pragma once
// Saves a laid-out report as a spreadsheet (.xlsx): one column per distinct left edge of the
// printed elements, one row per line of elements in each printed band. The page header and
// column header are written once, at the top; page footers are left out. Numbers and totals are
// written as numbers with the number format of their mask, dates as dates (dd/mm/yyyy), the rest
// as text; a wrapped text goes whole into one cell. Pictures and rules are not exported.

#include "reportpages.h"

#include <QString>

namespace korva::report {

class ReportXlsxWriter
{
public:
    static bool write(const ReportDocument &document, const QString &fileName, QString *error = nullptr);
};

} // namespace korva::report
