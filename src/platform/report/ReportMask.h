#pragma once
// Display masks of printed values, written the Brazilian way whatever the machine's locale:
// thousands separated by '.', decimals by ','.
//
// Numeric masks follow the usual picture syntax: '0' a required digit, '#' an optional digit,
// '.' the decimal point and ',' anywhere asks for thousands separators; other characters (or
// quoted text) are literals around the number, and up to three sections separated by ';' give
// the positive, negative and zero forms.   ",0.000": 1234.5 -> "1.234,500"; "0": 1234.5 -> "1235";
// "Total:,0": 1234 -> "Total:1.234".
// Date masks: d dd m mm yy yyyy h hh n nn s ss (mm after an hour means minutes), e.g.
// "dd/mm/yyyy". Without a mask, dates print as dd/mm/yyyy and date-times with hh:mm:ss.
// A null value prints as an empty text with any mask.

#include <QString>
#include <QVariant>

namespace platform::report {

class ReportMask
{
public:
    static QString format(const QVariant &value, const QString &mask);
    static QString formatNumber(double value, const QString &mask);
    // Whether the mask formats numbers (has digit placeholders).
    static bool isNumeric(const QString &mask);
    // How many decimals a numeric mask shows at most; -1 for any other mask.
    static int decimals(const QString &mask);
    // The same mask as a spreadsheet number format ("#,##0.000"); "General" without a mask.
    static QString spreadsheetFormat(const QString &mask);
    // A date mask ("dd/mm/yyyy") as a Qt date-time format ("dd/MM/yyyy").
    static QString qtDateFormat(const QString &mask);
};

} // namespace platform::report
