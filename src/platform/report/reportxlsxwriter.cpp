/*
 * Turns the laid-out text items into a grid of cells and writes it with libxlsxwriter. A first
 * pass collects the distinct left edges, which become the columns; a second puts the items into a
 * map keyed by row and column, joining those that collide; a last one writes the map, choosing
 * number, date or string by the type of the value. Cell formats come from a cache tied to the
 * workbook. The library produces the file only on closing, so disk errors show up there and not at
 * creation.
 */
#include "reportxlsxwriter.h"

#include "reportmask.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace korva::report {

namespace {

// Goes by the stored type, not the content: a string "12" is not a number and is written as text.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Sheet names: at most 31 characters, none of []:*?/\ .
QByteArray sheetName(const QString &title)
{
    QString name = title;
    // Forbidden characters become spaces before simplified() runs, so the gaps they leave
    // collapse: "A/B: C" ends as "A B C".
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u' ');
    name = name.simplified().left(31);
    // A title that is empty or made only of forbidden characters leaves nothing, and the
    // translated default takes its place.
    return (name.isEmpty() ? QCoreApplication::translate("korva::report::ReportXlsxWriter", "Relatório") : name).toUtf8();
}

// Shares one format between cells of the same look. The workbook owns the formats; the pointers
// kept here are valid only until workbook_close().
class Formats
{
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    lxw_format *get(const QString &numberFormat, bool bold)
    {
        // The suffix keeps the bold and plain variants of a number format apart: "0.00|b" and
        // "0.00|".
        const QString key = numberFormat + (bold ? QStringLiteral("|b") : QStringLiteral("|"));
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_book);
        // Empty and "General" both leave the library's default number format in place.
        if (!numberFormat.isEmpty() && numberFormat != u"General")
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

} // namespace

bool ReportXlsxWriter::write(const ReportDocument &document, const QString &fileName, QString *error)
{
    // Columns: every distinct left edge, left to right.
    QList<double> lefts;
    // Edges are rounded to half a unit so that tiny layout differences do not open new columns:
    // 10.1 and 10.2 both become 10.0, while 10.3 becomes 10.5.
    for (const LaidOutPage &page : document.pages)
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && item.sheetRow >= 0)
                lefts.append(std::round(item.sheetX * 2) / 2);
    std::sort(lefts.begin(), lefts.end());
    // unique() drops only adjacent duplicates, so the sort has to come first.
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    // Must round exactly as the collecting loop does; the search then lands on an existing edge.
    // With edges 10 and 50.5, x = 50.4 rounds to 50.5 and gives column 1.
    auto columnOf = [&](double x) {
        return int(std::lower_bound(lefts.cbegin(), lefts.cend(), std::round(x * 2) / 2) - lefts.cbegin());
    };

    lxw_workbook *book = workbook_new(fileName.toLocal8Bit().constData());
    if (!book) {
        if (error)
            *error = QCoreApplication::translate("korva::report::ReportXlsxWriter", "Não foi possível criar o arquivo %1.")
                         .arg(fileName);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName(document.title).constData());
    Formats formats(book);

    // Cells in order; two texts landing in one cell are joined.
    struct Cell { QVariant value; QString mask; bool bold = false; };
    // The map orders by row, then column, so cells are later written row by row from left to
    // right.
    QMap<std::pair<int, int>, Cell> cells;
    QList<double> widths(lefts.size(), 0.0);
    for (const LaidOutPage &page : document.pages) {
        for (const PlacedItem &item : page.items) {
            // The same filter as in the collecting loop; an item let through only here could have
            // no column, and the index into widths would be out of range.
            if (item.kind != PlacedItem::Text || item.sheetRow < 0)
                continue;
            const int column = columnOf(item.sheetX);
            widths[column] = qMax(widths[column], item.rect.width());
            const std::pair<int, int> key(item.sheetRow, column);
            auto it = cells.find(key);
            if (it == cells.end()) {
                // A lone item keeps its raw value and mask, which lets a number or date reach the
                // sheet as such.
                cells.insert(key, {item.value, item.mask, item.bold});
            } else if (!item.text.isEmpty()) {
                // On a collision the cell turns into text: the value so far is formatted with its
                // own mask and the new item's printed text is added, so "Total" and "12,50" give
                // "Total 12,50". The mask is then cleared, or it would be applied again to the
                // finished text. Bold stays as the first item had it.
                const QString before = ReportMask::format(it->value, it->mask);
                it->value = before.isEmpty() ? item.text : before + u' ' + item.text;
                it->mask.clear();
            }
        }
    }

    // A column is as wide as the step to the next one (a title spanning the page spills over
    // empty neighbours, as it does on paper); the last one as its widest text. About 7 px a
    // character.
    for (qsizetype c = 0; c < lefts.size(); ++c) {
        // Edges at 10 and 80 give 70 / 7 = 10 characters. The minimum of 2 keeps a column visible
        // when two edges are almost equal.
        const double px = c + 1 < lefts.size() ? lefts[c + 1] - lefts[c] : widths[c];
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMax(2.0, px / 7.0), nullptr);
    }

    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const lxw_row_t row = lxw_row_t(it.key().first);
        const lxw_col_t col = lxw_col_t(it.key().second);
        const Cell &cell = it.value();
        const int type = cell.value.metaType().id();
        if (cell.value.isNull()) {
            continue;
        } else if (isNumber(cell.value)) {
            worksheet_write_number(sheet, row, col, cell.value.toDouble(),
                                   formats.get(ReportMask::spreadsheetFormat(cell.mask), cell.bold));
        } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            // A plain date is widened to a date and time so that both types fill the same
            // structure.
            const QDateTime dt = type == QMetaType::QDate ? cell.value.toDate().startOfDay() : cell.value.toDateTime();
            lxw_datetime when = {dt.date().year(), dt.date().month(), dt.date().day(),
                                 dt.time().hour(), dt.time().minute(), double(dt.time().second())};
            // A date and time at exactly midnight is shown as a date alone; one at 14:30 also
            // shows 14:30:00.
            const bool withTime = type == QMetaType::QDateTime && dt.time() != QTime(0, 0);
            worksheet_write_datetime(sheet, row, col, &when,
                                     formats.get(withTime ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy"),
                                                 cell.bold));
        } else {
            // The remaining types are formatted as text by their mask; an empty result writes no
            // cell.
            const QString text = ReportMask::format(cell.value, cell.mask);
            if (!text.isEmpty())
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), formats.get(QString(), cell.bold));
        }
    }

    // Closing writes the file and frees the workbook even when it fails, so book, sheet and the
    // cached formats must not be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QCoreApplication::translate("korva::report::ReportXlsxWriter", "Não foi possível gravar o arquivo %1: %2")
                         .arg(fileName, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace korva::report
