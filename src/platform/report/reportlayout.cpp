/*
 * Turns a report definition and its data rows into pages of placed items. One LayoutRun serves one
 * report: its constructor prepares fonts, field types and spreadsheet lines, then run() walks the
 * rows, adds them to the totals and places the bands they call for. A band is first built in its
 * own coordinates by build() and then copied to the current page. Flowing bands go at m_y, the
 * next free height on the sheet; one that does not fit moves to a new page or is split. Page
 * numbers stay blank until the page count is known and are filled in last.
 */
#include "reportlayout.h"

#include "reportdatasource.h"
#include "reportfonts.h"
#include "reportmask.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>

#include <algorithm>
#include <optional>
#include <utility>

namespace korva::report {

namespace {

constexpr double kEpsilon = 0.01;  // report px; absorbs rounding of millimetre positions

// Sum and count of one expression element.
struct Accumulator
{
    double sum = 0;
    qint64 count = 0;
};

// One printed occurrence of a band, in band coordinates.
struct BandInstance
{
    QList<PlacedItem> items;
    double height = 0;
    bool hasBackground = false;  // items[0] is the band's background fill
};

// What each element needs during layout, prepared once per report.
struct PreparedElement
{
    QFont font;
    // Set only for elements that wrap or size themselves; build() dereferences it in just those
    // two branches.
    std::optional<QFontMetricsF> metrics;
    int rowOffset = 0;  // spreadsheet line of the element within its band
    QMetaType::Type fieldType = QMetaType::UnknownType;
    ReportDataSource *source = nullptr;  // what a field reads
    bool own = true;                     // the report's own rows (moved by the layout)
};

// A value in the type its field declares: database clients often hand numbers and dates over
// as text, and a number must stay a number for masks, sums and the spreadsheet.
QVariant typed(const QVariant &value, QMetaType::Type type)
{
    // Values that already have another type pass through, and so does text that does not parse: in
    // a Double field "12.5" becomes 12.5, while "n/a" stays text instead of turning into 0.
    if (value.metaType().id() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    bool ok = false;
    switch (type) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long: {
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : value;
    }
    case QMetaType::QDate: {
        // Only the first ten characters are read, so an ISO date followed by a time still parses.
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : value;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        return dt.isValid() ? QVariant(dt) : value;
    }
    default:
        return value;
    }
}

// Text of system data that depends on the page, filled in once all pages are known.
struct PendingPageText
{
    int page;
    qsizetype item;
    SystemField what;
    QString mask;
};

// Keeps the definition and the hash of other sources by reference, so both must outlive it;
// ReportLayout::run() uses a temporary within one call. run() moves m_doc out, so an object is
// good for a single run.
class LayoutRun
{
public:
    LayoutRun(const ReportDefinition &def, ReportDataSource *source, const QHash<QString, ReportDataSource *> &others,
              const QDateTime &printedAt)
        : m_def(def), m_source(source), m_others(others), m_printable(def.page.printablePx())
    {
        m_doc.title = def.title;
        m_doc.pageLayout = def.page.pageLayout();
        m_doc.paperPx = def.page.paperPx();
        // The clock is read once, so date and time texts agree on all pages.
        m_doc.printedAt = printedAt.isValid() ? printedAt : QDateTime::currentDateTime();
        const ReportBand &footer = def.band(BandKind::PageFooter);
        // The footer's room is set aside from the start, because the footer itself is placed only
        // when its page closes. With a printable bottom of 1000 and a 40 px footer, data bands end
        // at 960.
        m_bodyBottom = m_printable.bottom() - (footer.isPresent() ? footer.height : 0);
        prepare();
    }

    ReportDocument run()
    {
        // A null source counts as no rows. Without printIfEmpty the document then has no pages at
        // all; with it, headers and summary are still placed and the report's own fields come out
        // empty.
        const int rows = m_source ? m_source->rowCount() : 0;
        if (rows == 0 && !m_def.options.printIfEmpty)
            return std::move(m_doc);

        if (rows > 0)
            m_source->moveTo(0);   // the first page's headers show the first row
        newPage();
        const bool grouped = !m_def.groupField.isEmpty();
        QVariant groupKey;
        for (int row = 0; row < rows; ++row) {
            m_source->moveTo(row);
            // A group is a run of equal neighbouring keys, so rows must come ordered by the group
            // field for a key to form one group: keys A, A, B, A make three. Row 0 opens a group
            // without a footer before it.
            if (grouped) {
                const QVariant key = m_source->value(m_def.groupField);
                if (row > 0 && key != groupKey) {
                    m_source->moveTo(row - 1);  // the footer shows the group that ends
                    placeFlowing(BandKind::GroupFooter);
                    m_source->moveTo(row);
                }
                if (row == 0 || key != groupKey)
                    placeFlowing(BandKind::GroupHeader);
                groupKey = key;
            }
            // This comes after the previous group's footer, so that footer's totals leave the new
            // row out, and before the detail band, so a running total printed there includes it.
            accumulateRow(false);
            placeFlowing(BandKind::Detail);
            accumulateRow(true);
        }
        if (grouped && rows > 0)
            placeFlowing(BandKind::GroupFooter);
        placeFlowing(BandKind::Summary);
        // The other pages get their footer from newPage() when the next page starts; nothing
        // follows the last one, so it is closed here.
        if (m_def.options.lastPageFooter)
            placeFooter();
        resolvePageTexts();
        return std::move(m_doc);
    }

private:
    void prepare()
    {
        for (int k = 0; k < kBandKindCount; ++k) {
            const ReportBand &band = m_def.band(BandKind(k));
            // Elements whose tops are level share a spreadsheet line.
            QList<int> tops;
            // Tops are rounded to whole px before they are compared. Tops 4, 20 and 20.3 reduce to
            // {4, 20}: the band takes two spreadsheet lines, and the last two elements both get
            // rowOffset 1 from the search below.
            for (const ReportElement &e : band.elements)
                if (isTextual(e) && e.enabled)
                    tops.append(qRound(e.rect.top()));
            std::sort(tops.begin(), tops.end());
            tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
            m_sheetLines[k] = int(tops.size());

            m_prepared[k].resize(band.elements.size());
            m_accumulators[k].resize(band.elements.size());
            for (qsizetype i = 0; i < band.elements.size(); ++i) {
                const ReportElement &e = band.elements.at(i);
                PreparedElement &p = m_prepared[k][i];
                p.font = ReportFonts::resolve(e.font);
                if (e.wordWrap || e.autoSize)
                    p.metrics.emplace(p.font);
                // A field that names a source not in the hash gets null here and prints empty. The
                // layout does not move these other sources: they are read at the row they already
                // stand on.
                p.source = e.kind == ElementKind::Field && !e.source.isEmpty() ? m_others.value(e.source) : m_source;
                p.own = p.source == m_source;
                if (p.source && !e.field.isEmpty())
                    p.fieldType = p.source->fieldType(e.field);
                p.rowOffset = int(std::lower_bound(tops.cbegin(), tops.cend(), qRound(e.rect.top())) - tops.cbegin());
            }
        }
    }

    static bool isTextual(const ReportElement &e)
    {
        return e.kind != ElementKind::Image && e.kind != ElementKind::Rule;
    }

    // Adds the current row to the expressions: those of the page footer only once the row has
    // its place, so that a row moved to the next page counts there.
    void accumulateRow(bool pageFooter)
    {
        for (int k = 0; k < kBandKindCount; ++k) {
            // One call handles the page footer alone and the other call handles the remaining
            // bands, so the two calls run() makes for a row add it once to each expression.
            if ((BandKind(k) == BandKind::PageFooter) != pageFooter)
                continue;
            const QList<ReportElement> &elements = m_def.band(BandKind(k)).elements;
            for (qsizetype i = 0; i < elements.size(); ++i) {
                const ReportElement &e = elements.at(i);
                if (e.kind != ElementKind::Expression)
                    continue;
                Accumulator &acc = m_accumulators[k][i];
                if (e.aggregate == Aggregate::Count) {
                    // A count without a field counts rows; with a field it counts only rows where
                    // that field is not null.
                    if (e.field.isEmpty() || !m_source->value(e.field).isNull())
                        ++acc.count;
                } else {
                    const QVariant v = typed(m_source->value(e.field), m_prepared[k][i].fieldType);
                    if (!v.isNull())
                        acc.sum += v.toDouble();
                    ++acc.count;
                }
            }
        }
    }

    // Reading an expression with resetAfterPrint also clears it, so call this once per printed
    // element. A group total of 30 is returned once, and the next group adds up from 0.
    QVariant valueOf(BandKind kind, qsizetype index, const ReportElement &e)
    {
        switch (e.kind) {
        case ElementKind::Label:
            return e.text;
        case ElementKind::Field: {
            const PreparedElement &p = m_prepared[int(kind)][index];
            // With no rows, the report's own source has no current row to read. The other sources
            // are not held to this check.
            if (!p.source || (p.own && p.source->rowCount() == 0))
                return {};
            return typed(p.source->value(e.field), p.fieldType);
        }
        case ElementKind::Expression: {
            Accumulator &acc = m_accumulators[int(kind)][index];
            const QVariant v = e.aggregate == Aggregate::Sum ? QVariant(acc.sum) : QVariant(acc.count);
            if (e.resetAfterPrint)
                acc = Accumulator();
            return v;
        }
        case ElementKind::SystemData:
            switch (e.system) {
            case SystemField::Date: return m_doc.printedAt.date();
            case SystemField::Time: return m_doc.printedAt.time();
            case SystemField::DateTime: return m_doc.printedAt;
            case SystemField::Title: return m_def.title;
            case SystemField::PageNumber:
            case SystemField::PageOfPages: return QString();  // known once every page is laid out
            }
            break;
        default:
            break;
        }
        return {};
    }

    // Besides returning the band, this may reset totals, takes spreadsheet rows and records page
    // texts in m_pendingInBand. So build a band once per printing and move the result if it does
    // not fit, and emit it before building another or set its pending texts aside.
    BandInstance build(BandKind kind, bool exported)
    {
        const ReportBand &band = m_def.band(kind);
        BandInstance inst;
        inst.height = band.height;
        const double width = m_printable.width();
        if (band.background.isValid()) {
            PlacedItem fill;
            fill.kind = PlacedItem::Fill;
            fill.rect = QRectF(0, 0, width, band.height);
            fill.color = band.background;
            inst.items.append(fill);
            inst.hasBackground = true;
        }
        // Rows are claimed for the whole band at once. If the next free row is 10 and the band has
        // two lines, its elements go to rows 10 and 11 and the next band starts at 12. A band that
        // is not exported claims none.
        const int firstRow = exported ? m_nextSheetRow : -1;
        if (exported)
            m_nextSheetRow += m_sheetLines[int(kind)];

        for (qsizetype i = 0; i < band.elements.size(); ++i) {
            const ReportElement &e = band.elements.at(i);
            const PreparedElement &p = m_prepared[int(kind)][i];
            if (!e.enabled)
                continue;
            if (e.kind == ElementKind::Rule) {
                PlacedItem fill;
                fill.kind = PlacedItem::Fill;
                fill.rect = e.rect;
                fill.color = e.color;
                inst.items.append(fill);
                continue;
            }
            if (e.kind == ElementKind::Image) {
                if (e.image.isNull())
                    continue;
                PlacedItem img;
                img.kind = PlacedItem::Image;
                img.rect = e.rect;
                img.image = e.image;
                img.stretch = e.stretch;
                inst.items.append(img);
                continue;
            }

            const QVariant value = valueOf(kind, i, e);
            const QString text = ReportMask::format(value, e.mask);
            QRectF box = e.rect;
            if (e.autoSize && !e.wordWrap) {
                // The box takes the text's width plus one px, and the edge or centre named by the
                // alignment stays put. Centred in a 100 px box, a 59 px text gives w = 60, so 20
                // px come off each side; a text wider than the box grows it both ways.
                const double w = p.metrics->horizontalAdvance(text) + 1;
                if (e.alignment & Qt::AlignRight)
                    box.setLeft(box.right() - w);
                else if (e.alignment & Qt::AlignHCenter)
                    box.adjust((box.width() - w) / 2, 0, -(box.width() - w) / 2, 0);
                else
                    box.setWidth(w);
            }

            PlacedItem item;
            item.kind = PlacedItem::Text;
            item.font = p.font;
            item.color = e.color;
            // Taken from the element and not from box, whose left edge moves with the text when
            // the element sizes itself; the column must not depend on the length of a value.
            item.sheetX = e.rect.left();
            item.sheetRow = firstRow < 0 ? -1 : firstRow + p.rowOffset;
            // Labels and system data are exported as the text shown; fields and expressions keep
            // their raw value, with the mask alongside, so that numbers stay numbers.
            item.value = e.kind == ElementKind::Label || e.kind == ElementKind::SystemData ? QVariant(text) : value;
            item.mask = e.mask;
            item.bold = p.font.bold();
            const Qt::Alignment horizontal = e.alignment & Qt::AlignHorizontal_Mask;
            const Qt::Alignment vertical = e.alignment & Qt::AlignVertical_Mask;

            QStringList lines;
            double lineHeight = box.height();
            if (e.wordWrap) {
                lines = ReportLayout::wrapText(text, p.font, box.width());
                lineHeight = p.metrics->lineSpacing();
                const double needed = lines.size() * lineHeight;
                // The band grows by what the text needs beyond its box, and the largest growth
                // wins. With a 20 px band, a 16 px box and three lines of 16 px, the height
                // becomes 20 + 48 - 16 = 52.
                inst.height = qMax(inst.height, band.height + needed - box.height());
                if (lines.size() > 1)
                    item.value = text;
            } else {
                lines << text;
            }
            // Added before the text so that it is painted beneath it, and made tall enough for all
            // the wrapped lines.
            if (!e.transparent) {
                PlacedItem fill;
                fill.kind = PlacedItem::Fill;
                fill.rect = QRectF(box.topLeft(), QSizeF(box.width(), qMax(box.height(), lines.size() * lineHeight)));
                fill.color = e.background;
                inst.items.append(fill);
            }
            // Wrapped lines each have a rectangle of their own, so they are set at its top; the
            // element's vertical alignment applies only to unwrapped text.
            item.flags = int(horizontal | (e.wordWrap || !vertical ? Qt::AlignTop : vertical)) | Qt::TextSingleLine;
            for (qsizetype l = 0; l < lines.size(); ++l) {
                PlacedItem line = item;
                line.text = lines.at(l);
                line.rect = e.wordWrap ? QRectF(box.left(), box.top() + l * lineHeight, box.width(), lineHeight) : box;
                // The first line carries the whole text to the spreadsheet; a row on the others
                // would export it again.
                if (l > 0)
                    line.sheetRow = -1;
                // The size before the append is the index the line is about to get. It counts from
                // the start of the band, and the page is still unknown; emitWithPending()
                // completes both.
                if (e.kind == ElementKind::SystemData
                    && (e.system == SystemField::PageNumber || e.system == SystemField::PageOfPages))
                    m_pendingInBand.append({0, inst.items.size(), e.system, e.mask});
                inst.items.append(line);
            }
        }
        // Wrapped texts may have made the band taller after the background was added.
        if (inst.hasBackground)
            inst.items[0].rect.setHeight(inst.height);
        return inst;
    }

    // Puts the instance's items on the current page with the band's top at `top`.
    void put(const QList<PlacedItem> &items, double top, qsizetype first = 0, qsizetype last = -1)
    {
        LaidOutPage &page = m_doc.pages.last();
        const qsizetype end = last < 0 ? items.size() : last;
        for (qsizetype i = first; i < end; ++i) {
            PlacedItem item = items.at(i);
            item.rect.translate(m_printable.left(), top);
            page.items.append(std::move(item));
        }
    }

    void emitWithPending(BandInstance &inst, double top)
    {
        // Must be read before put() adds the items. If the page already holds 12 items, a text at
        // index 3 of the band ends up at index 15 of the page.
        const qsizetype base = m_doc.pages.last().items.size();
        for (PendingPageText p : std::as_const(m_pendingInBand)) {
            p.page = int(m_doc.pages.size() - 1);
            p.item += base;
            m_pending.append(p);
        }
        m_pendingInBand.clear();
        put(inst.items, top);
    }

    void placeFooter()
    {
        if (!m_def.band(BandKind::PageFooter).isPresent())
            return;
        BandInstance inst = build(BandKind::PageFooter, false);
        emitWithPending(inst, m_printable.bottom() - inst.height);
    }

    // Closes the current page and opens the next. The footer has to come first, since items always
    // go to the last page in the list. The data source must already stand on the row that the
    // footer and headers are to show.
    void newPage()
    {
        if (!m_doc.pages.isEmpty())
            placeFooter();
        m_doc.pages.append(LaidOutPage());
        m_y = m_printable.top();
        const bool first = m_doc.pages.size() == 1;
        for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader}) {
            if (!m_def.band(kind).isPresent() || (kind == BandKind::PageHeader && first && !m_def.options.firstPageHeader))
                continue;
            // Only the first page's headers claim spreadsheet rows; the repeated ones are built
            // with row -1.
            BandInstance inst = build(kind, first);
            emitWithPending(inst, m_y);
            m_y += inst.height;
        }
        m_bodyTop = m_y;
    }

    // Room for data bands on a page yet to start.
    double freshRoom() const
    {
        double used = 0;
        for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader})
            used += m_def.band(kind).height;
        return m_bodyBottom - m_printable.top() - used;
    }

    // Tries the current page first, then a new one, and splits the band only when even a fresh
    // page is too short. The band is built before any page change, so its values and spreadsheet
    // rows are fixed by then.
    void placeFlowing(BandKind kind)
    {
        if (!m_def.band(kind).isPresent())
            return;
        BandInstance inst = build(kind, true);
        // On a page that holds nothing but headers, moving on would leave that page without data
        // and gain no room.
        const bool pageHasData = m_y > m_bodyTop + kEpsilon;
        if (m_y + inst.height > m_bodyBottom + kEpsilon) {
            if (pageHasData) {
                // Page-number texts already recorded belong to this instance: keep them aside.
                const QList<PendingPageText> pending = m_pendingInBand;
                // newPage() emits a footer and headers of its own, and each emission takes what is
                // in this list and then clears it.
                m_pendingInBand.clear();
                newPage();
                m_pendingInBand = pending;
            }
            if (inst.height > freshRoom() + kEpsilon) {
                split(inst);
                return;
            }
        }
        emitWithPending(inst, m_y);
        m_y += inst.height;
    }

    // A band taller than a page: as many of its lines as fit on each page, the rest carried on.
    void split(BandInstance &inst)
    {
        m_pendingInBand.clear();  // page texts in a page-tall band are not supported
        QColor background;
        QList<PlacedItem> items = inst.items;
        if (inst.hasBackground) {
            background = items.takeFirst().color;
        }
        // Items come in element order, but the loop below takes them from the top down. The sort
        // is stable so that a fill stays ahead of the text that starts at the same height and is
        // painted beneath it.
        std::stable_sort(items.begin(), items.end(),
                         [](const PlacedItem &a, const PlacedItem &b) { return a.rect.top() < b.rect.top(); });
        double offset = 0;  // band coordinate shown at m_y
        qsizetype next = 0;
        while (next < items.size()) {
            const double room = m_bodyBottom - m_y;
            QList<PlacedItem> piece;
            qsizetype i = next;
            while (i < items.size() && items.at(i).rect.bottom() - offset <= room + kEpsilon)
                piece.append(items.at(i++));
            if (piece.isEmpty())  // an item taller than a page: print it clipped, but move on
                piece.append(items.at(i++));
            // The piece ends where the next item begins, so that item lands at the top of the next
            // page's body. With 700 px of room and lines of 16 px, 43 lines fit (688) and the 44th
            // would end at 704; the piece is 688 high and offset becomes 688.
            double pieceHeight = (i < items.size() ? items.at(i).rect.top() : inst.height) - offset;
            pieceHeight = qMin(pieceHeight, room);
            for (PlacedItem &item : piece)
                item.rect.translate(0, -offset);
            // The band's single background was taken out above, so each page gets a fill as high
            // as its own piece.
            if (background.isValid()) {
                PlacedItem fill;
                fill.kind = PlacedItem::Fill;
                fill.rect = QRectF(0, 0, m_printable.width(), pieceHeight);
                fill.color = background;
                piece.prepend(fill);
            }
            put(piece, m_y);
            m_y += pieceHeight;
            next = i;
            // No page is started after the last piece: m_y then stands just below it and the next
            // band follows on the same page.
            if (next < items.size()) {
                offset = items.at(next).rect.top();
                newPage();
            }
        }
    }

    void resolvePageTexts()
    {
        const int total = int(m_doc.pages.size());
        for (const PendingPageText &p : std::as_const(m_pending)) {
            // The stored indices still hold because pages and items are only ever appended. This
            // has to run after the last footer, when the total is final; the second of five pages
            // reads "2 de 5" where the text is not translated.
            PlacedItem &item = m_doc.pages[p.page].items[p.item];
            const int number = p.page + 1;
            item.text = p.what == SystemField::PageNumber
                            ? ReportMask::format(number, p.mask)
                            : QCoreApplication::translate("korva::report::ReportLayout", "%1 de %2")
                                  .arg(number)
                                  .arg(total);
            item.value = item.text;
        }
    }

    const ReportDefinition &m_def;
    ReportDataSource *m_source;
    const QHash<QString, ReportDataSource *> &m_others;
    ReportDocument m_doc;
    QRectF m_printable;
    double m_bodyBottom = 0;
    // Where the headers of the current page end; m_y beyond it means that a data band has been
    // placed.
    double m_bodyTop = 0;
    double m_y = 0;
    // Runs on across pages, so page breaks leave no gap in the spreadsheet.
    int m_nextSheetRow = 0;
    std::array<int, kBandKindCount> m_sheetLines{};
    // Indexed by band kind, then by the element's position in its band, as are the accumulators;
    // prepare() sizes both.
    std::array<QList<PreparedElement>, kBandKindCount> m_prepared;
    std::array<QList<Accumulator>, kBandKindCount> m_accumulators;
    QList<PendingPageText> m_pendingInBand;
    QList<PendingPageText> m_pending;
};

} // namespace

ReportDocument ReportLayout::run(ReportDataSource *source, const QDateTime &printedAt) const
{
    return LayoutRun(m_definition, source, m_sources, printedAt).run();
}

// Breaks at line feeds, then fills each line word by word. Runs of spaces collapse to one, and
// spaces at either end of a paragraph are dropped.
QStringList ReportLayout::wrapText(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm(font);
    auto fits = [&](const QString &s) { return fm.horizontalAdvance(s) <= width + kEpsilon; };
    QStringList lines;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString &paragraph : normalised.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line = word;
            // A word wider than the box breaks between letters.
            while (line.size() > 1 && !fits(line)) {
                // At least one letter is taken each time, so the loop ends even if the box is
                // narrower than a letter. With room for four equal letters, "abcdefghij" gives
                // "abcd" and "efgh", and "ij" stays open for the next word.
                qsizetype n = line.size() - 1;
                while (n > 1 && !fits(line.left(n)))
                    --n;
                lines << line.left(n);
                line = line.mid(n);
            }
        }
        // Also reached for an empty paragraph, so blank lines are kept and an empty text gives one
        // empty line. Page-number texts depend on this when wrapped: they are empty at first and
        // need an item to be filled in later.
        lines << line;
    }
    return lines;
}

} // namespace korva::report
