#pragma once
// Lays a report definition out over the rows of a data source: decides what goes on which page
// and where, formats every value, and keeps sums and counts. The result (ReportDocument) is
// painted by ReportPainter or exported; layout itself never paints.
//
// Page rules:
// - a page is: page header (skipped on page 1 without firstPageHeader), column header, bands
//   from the data, and the page footer at the bottom of the printable area, whose height is
//   kept free on every page (also on the last, even when lastPageFooter is off);
// - a band that does not fit in what is left of the page moves whole to the next page; only a
//   band taller than a whole page is split, between its lines (it too starts on a new page);
// - a text with wordWrap breaks at spaces (a word wider than its box breaks between letters) and
//   the band grows by what the text needs beyond its box; elements below it do not move;
// - expressions add every row (page-footer expressions only rows already placed on the page)
//   and start again from zero after printing, when resetAfterPrint is set (the default);
// - an empty source gives no page, or with printIfEmpty one page with headers, summary and
//   footer.
//
// Rows shown by fields:
// - a field of the report's own rows shows the row being laid out; in a page header or column
//   header, the row whose band opens that page (the first row on page 1; on a page that only
//   the summary or a group footer opens, the row that band belongs to);
// - a field of another source (ReportElement::source, see addSource) shows that source's
//   current row, as its owner left it: the layout never moves it. This is how a header prints
//   the record the report is about (a count's date and warehouse above the count's items).

#include "ReportDefinition.h"
#include "ReportPages.h"

#include <QDateTime>
#include <QHash>

namespace platform::report {

class ReportDataSource;

class ReportLayout
{
public:
    explicit ReportLayout(const ReportDefinition &definition) : m_definition(definition) {}

    // A source that fields name in ReportElement::source; not owned, read at its current row.
    // A field naming a source that was not added prints nothing.
    void addSource(const QString &name, ReportDataSource *source) { m_sources.insert(name, source); }

    // `source` may be null (no rows). `printedAt` is what date and time system data show
    // (now, when invalid). The source's current row is left on its last row.
    ReportDocument run(ReportDataSource *source, const QDateTime &printedAt = {}) const;

    // Lines of `text` broken at spaces to fit `width` report px in `font` (a resolved font).
    static QStringList wrapText(const QString &text, const QFont &font, double width);

private:
    const ReportDefinition &m_definition;
    QHash<QString, ReportDataSource *> m_sources;
};

} // namespace platform::report
