#include "ReportXlsxWriter.h"

#include "ReportMask.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

#include <locale.h>

namespace platform::report {

namespace {

// Characters. A longer text wraps inside its cell, as a long name does on the page.
constexpr double kMaxColumnWidth = 60;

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

bool isDate(const QVariant &v)
{
    const int type = v.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// A number as the page shows it: rounded to its mask's decimals, without the noise of binary
// fractions (273999.5600000001) when it has no mask.
double rounded(double value, const QString &mask)
{
    const int decimals = ReportMask::decimals(mask);
    if (decimals < 0)
        return QString::number(value, 'g', 15).toDouble();
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

bool withTime(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDateTime && v.toDateTime().time() != QTime(0, 0);
}

// Sheet names: at most 31 characters, none of []:*?/\ .
QByteArray sheetName(const QString &title)
{
    QString name = title;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u' ');
    name = name.simplified().left(31);
    return (name.isEmpty() ? QCoreApplication::translate("platform::report::ReportXlsxWriter", "Relatório") : name).toUtf8();
}

class Formats
{
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    lxw_format *get(const QString &numberFormat, bool bold, Qt::Alignment alignment = Qt::AlignLeft, bool wrap = false)
    {
        const QString key = numberFormat + u'|' + (bold ? u'b' : u'-') + (wrap ? u'w' : u'-') + QString::number(int(alignment));
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_book);
        if (!numberFormat.isEmpty() && numberFormat != u"General")
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        if (wrap) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        if (alignment & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (alignment & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        else
            format_set_align(f, LXW_ALIGN_LEFT);   // also a number or date left-aligned on the page
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

// libxlsxwriter prints numbers (values, widths, heights) with the C library, in the locale of the
// thread: on a Brazilian workstation the file would hold "1618,5", which no spreadsheet reads.
// While it lives, this thread prints numbers the C way; nothing else changes.
class CNumbers
{
public:
    CNumbers() : m_c(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))), m_previous(m_c ? uselocale(m_c) : nullptr) {}
    ~CNumbers()
    {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumbers(const CNumbers &) = delete;
    CNumbers &operator=(const CNumbers &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

struct Column
{
    double left = 0;
    double right = 0;
};

// The report's columns; a report without detail fields gets one per distinct left edge.
QList<Column> columnsOf(const ReportDocument &document)
{
    QList<Column> columns;
    for (const SheetColumn &c : document.sheetColumns)
        columns.append({c.left, c.right});
    if (!columns.isEmpty())
        return columns;
    QList<double> lefts;
    for (const LaidOutPage &page : document.pages)
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && item.sheetRow >= 0)
                lefts.append(std::round(item.sheetBox.left() * 2) / 2);
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    for (const double x : lefts)
        columns.append({x, x});
    return columns;
}

// The column an item lines up with.
int nearestColumn(const QList<Column> &columns, const PlacedItem &item)
{
    const Qt::Alignment align = Qt::Alignment(item.flags) & Qt::AlignHorizontal_Mask;
    auto distance = [&](const Column &c) {
        if (align & Qt::AlignRight)
            return std::abs(c.right - item.sheetBox.right());
        if (align & Qt::AlignHCenter)
            return std::abs((c.left + c.right) / 2 - item.sheetBox.center().x());
        return std::abs(c.left - item.sheetBox.left());
    };
    int best = 0;
    for (int c = 1; c < columns.size(); ++c)
        if (distance(columns[c]) < distance(columns[best]) - 0.01)
            best = c;
    return best;
}

struct Cell
{
    QVariant value;
    QString mask;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// What a cell shows, for its column's width.
QString shown(const Cell &cell)
{
    if (isNumber(cell.value))
        return ReportMask::format(rounded(cell.value.toDouble(), cell.mask), cell.mask);
    if (isDate(cell.value))
        return withTime(cell.value) ? QStringLiteral("00/00/0000 00:00:00") : QStringLiteral("00/00/0000");
    return ReportMask::format(cell.value, cell.mask);
}

} // namespace

bool ReportXlsxWriter::write(const ReportDocument &document, const QString &fileName, QString *error)
{
    const CNumbers cNumbers;
    const QList<Column> columns = columnsOf(document);

    // Items of each row; those whose column the report gives claim their cells first, the
    // others by the column they line up with, left to right.
    QMap<int, QList<std::pair<int, const PlacedItem *>>> rows;
    for (const LaidOutPage &page : document.pages)
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && item.sheetRow >= 0 && !item.value.isNull() && item.value.isValid())
                rows[item.sheetRow].append(
                    {item.sheetColumn >= 0 ? item.sheetColumn : columns.isEmpty() ? 0 : nearestColumn(columns, item), &item});
    QMap<std::pair<int, int>, Cell> cells;
    int columnCount = int(columns.size());
    for (auto r = rows.begin(); r != rows.end(); ++r) {
        std::stable_sort(r->begin(), r->end(), [](const auto &a, const auto &b) {
            if ((a.second->sheetColumn >= 0) != (b.second->sheetColumn >= 0))
                return a.second->sheetColumn >= 0;
            return a.first != b.first ? a.first < b.first : a.second->sheetBox.left() < b.second->sheetBox.left();
        });
        for (const auto &[preferred, item] : std::as_const(*r)) {
            int column = preferred;
            while (cells.contains({r.key(), column}))
                ++column;
            columnCount = qMax(columnCount, column + 1);
            const Qt::Alignment align = Qt::Alignment(item->flags) & Qt::AlignHorizontal_Mask;
            cells.insert({r.key(), column}, {item->value, item->mask, item->bold, align});
        }
    }

    lxw_workbook *book = workbook_new(fileName.toLocal8Bit().constData());
    if (!book) {
        if (error)
            *error = QCoreApplication::translate("platform::report::ReportXlsxWriter", "Não foi possível criar o arquivo %1.")
                         .arg(fileName);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName(document.title).constData());
    Formats formats(book);
    // printed from the spreadsheet, as many pages down as it takes but one page wide, on the
    // report's paper
    worksheet_fit_to_pages(sheet, 1, 0);
    if (document.pageLayout.orientation() == QPageLayout::Landscape)
        worksheet_set_landscape(sheet);
    if (document.pageLayout.pageSize().id() == QPageSize::A4)
        worksheet_set_paper(sheet, 9);

    // Widths: the longest value of each column, in characters (bold ones a little wider). A text
    // that runs on into an empty neighbour, as a title over the page does, needs no width.
    QList<double> widths(columnCount, 0.0);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const auto [row, column] = it.key();
        const Cell &cell = it.value();
        if (!isNumber(cell.value) && !isDate(cell.value)) {
            const bool toRight = !(cell.alignment & (Qt::AlignRight | Qt::AlignHCenter));
            const bool toLeft = (cell.alignment & (Qt::AlignRight | Qt::AlignHCenter)) && column > 0;
            if ((toRight && !cells.contains({row, column + 1}))
                || (toLeft && !cells.contains({row, column - 1})
                    && (!(cell.alignment & Qt::AlignHCenter) || !cells.contains({row, column + 1}))))
                continue;
        }
        const double chars = shown(cell).size() * (cell.bold ? 1.1 : 1.0);
        widths[column] = qMax(widths[column], chars);
    }
    for (int c = 0; c < columnCount; ++c) {
        widths[c] = qBound(4.0, std::ceil(widths[c]) + 2, kMaxColumnWidth);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    }
    QMap<int, int> wrappedLines;   // row -> lines its tallest wrapped text takes

    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const lxw_row_t row = lxw_row_t(it.key().first);
        const lxw_col_t col = lxw_col_t(it.key().second);
        const Cell &cell = it.value();
        if (isNumber(cell.value)) {
            worksheet_write_number(sheet, row, col, rounded(cell.value.toDouble(), cell.mask),
                                   formats.get(ReportMask::spreadsheetFormat(cell.mask), cell.bold, cell.alignment));
        } else if (isDate(cell.value)) {
            const QDateTime dt = cell.value.metaType().id() == QMetaType::QDate ? cell.value.toDate().startOfDay()
                                                                               : cell.value.toDateTime();
            lxw_datetime when = {dt.date().year(), dt.date().month(), dt.date().day(),
                                 dt.time().hour(), dt.time().minute(), double(dt.time().second())};
            worksheet_write_datetime(sheet, row, col, &when,
                                     formats.get(withTime(cell.value) ? QStringLiteral("dd/mm/yyyy hh:mm:ss")
                                                                      : QStringLiteral("dd/mm/yyyy"),
                                                 cell.bold, cell.alignment));
        } else {
            const QString text = ReportMask::format(cell.value, cell.mask);
            const bool wrap = text.size() + 2 > kMaxColumnWidth && cells.contains({it.key().first, it.key().second + 1});
            if (wrap)
                wrappedLines[it.key().first] = qMax(wrappedLines.value(it.key().first),
                                                    int(std::ceil(text.size() / (widths[col] - 2))));
            if (!text.isEmpty())
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(),
                                       formats.get(QString(), cell.bold, cell.alignment, wrap));
        }
    }

    // spreadsheets do not all size a row to its wrapped text when they open the file
    for (auto it = wrappedLines.cbegin(); it != wrappedLines.cend(); ++it)
        worksheet_set_row(sheet, lxw_row_t(it.key()), LXW_DEF_ROW_HEIGHT * it.value(), nullptr);

    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QCoreApplication::translate("platform::report::ReportXlsxWriter", "Não foi possível gravar o arquivo %1: %2")
                         .arg(fileName, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace platform::report
