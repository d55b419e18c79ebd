#include "ReportLayout.h"

#include "ReportDataSource.h"
#include "ReportFonts.h"
#include "ReportMask.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace platform::report {

namespace {

constexpr double kEpsilon = 0.01;  // report px; absorbs rounding of millimetre positions
// A text wider than its box is drawn smaller, down to this fraction of its size; below it the
// box first grows into the free space beside it, and only then the text shrinks further: a
// printed value never loses a character.
constexpr double kShrinkFloor = 0.75;
constexpr double kTextGap = 1.0;   // report px kept free between two texts that grew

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

// Width of texts in one font: a table of the advances of printable ASCII for the common case,
// the font's own measure for anything else or near the limit. Kerning only narrows digits and
// the punctuation of numbers, so the table's sum is a safe bound away from the limit.
class TextWidth
{
public:
    explicit TextWidth(const QFont &font) : m_metrics(font)
    {
        for (int c = 0; c < int(m_ascii.size()); ++c)
            m_ascii[c] = m_metrics.horizontalAdvance(QChar(c + 32));
    }

    // Whether `text` fits `width`; `exact` gets its measured width when it may not.
    bool fits(const QString &text, double width, double *exact) const
    {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 32 || u - 32 >= m_ascii.size()) {
                sum = -1;
                break;
            }
            sum += m_ascii[u - 32];
        }
        if (sum >= 0 && sum * 1.02 + 0.5 <= width)
            return true;
        *exact = m_metrics.horizontalAdvance(text);
        return *exact <= width + kEpsilon;
    }
    double measure(const QString &text) const { return m_metrics.horizontalAdvance(text); }
    const QFontMetricsF &metrics() const { return m_metrics; }

private:
    QFontMetricsF m_metrics;
    std::array<double, 95> m_ascii{};
};

// What each element needs during layout, prepared once per report.
struct PreparedElement
{
    QFont font;
    std::optional<TextWidth> width;
    int rowOffset = 0;  // spreadsheet line of the element within its band
    int sheetColumn = -1;
    QMetaType::Type fieldType = QMetaType::UnknownType;
    ReportDataSource *source = nullptr;  // what a field reads
    bool own = true;                     // the report's own rows (moved by the layout)
    // How far the element's box may grow, in band px: to its neighbours on the same line (half
    // of the gap when the neighbour may grow towards it too) or the band's edges.
    double growLeft = 0;
    double growRight = 0;
};

// A value in the type its field declares: database clients often hand numbers and dates over
// as text, and a number must stay a number for masks, sums and the spreadsheet.
QVariant typed(const QVariant &value, QMetaType::Type type)
{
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
        m_doc.printedAt = printedAt.isValid() ? printedAt : QDateTime::currentDateTime();
        const ReportBand &footer = def.band(BandKind::PageFooter);
        m_bodyBottom = m_printable.bottom() - (footer.isPresent() ? footer.height : 0);
        prepare();
    }

    ReportDocument run()
    {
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
            if (!printsHere(m_def.band(BandKind::Detail)))
                continue;   // a row the detail leaves out counts nowhere
            accumulateRow(false);
            placeFlowing(BandKind::Detail);
            accumulateRow(true);
        }
        if (grouped && rows > 0)
            placeFlowing(BandKind::GroupFooter);
        placeFlowing(BandKind::Summary);
        if (m_def.options.lastPageFooter)
            placeFooter();
        resolvePageTexts();
        return std::move(m_doc);
    }

private:
    void prepare()
    {
        prepareSheetColumns();
        for (int k = 0; k < kBandKindCount; ++k) {
            const ReportBand &band = m_def.band(BandKind(k));
            // Elements whose tops are level share a spreadsheet line, unless the report gives it.
            QList<int> tops;
            for (const ReportElement &e : band.elements)
                if (isTextual(e) && e.enabled && e.sheetLine < 0)
                    tops.append(qRound(e.rect.top()));
            std::sort(tops.begin(), tops.end());
            tops.erase(std::unique(tops.begin(), tops.end()), tops.end());

            m_prepared[k].resize(band.elements.size());
            m_accumulators[k].resize(band.elements.size());
            int lines = 0;
            for (qsizetype i = 0; i < band.elements.size(); ++i) {
                const ReportElement &e = band.elements.at(i);
                PreparedElement &p = m_prepared[k][i];
                p.font = ReportFonts::resolve(e.font);
                if (isTextual(e))
                    p.width.emplace(p.font);
                p.source = e.kind == ElementKind::Field && !e.source.isEmpty() ? m_others.value(e.source) : m_source;
                p.own = p.source == m_source;
                if (p.source && !e.field.isEmpty())
                    p.fieldType = p.source->fieldType(e.field);
                p.rowOffset = e.sheetLine >= 0
                                  ? e.sheetLine
                                  : int(std::lower_bound(tops.cbegin(), tops.cend(), qRound(e.rect.top())) - tops.cbegin());
                if (isTextual(e) && e.enabled)
                    lines = qMax(lines, p.rowOffset + 1);
                p.sheetColumn = BandKind(k) == BandKind::Detail ? m_detailColumn.value(i, e.sheetColumn) : e.sheetColumn;
                growthLimits(band, i, p);
            }
            m_sheetLines[k] = lines;
        }
    }

    // The detail band's fields, left to right, are the spreadsheet's columns.
    void prepareSheetColumns()
    {
        const QList<ReportElement> &detail = m_def.band(BandKind::Detail).elements;
        QList<qsizetype> fields;
        for (qsizetype i = 0; i < detail.size(); ++i)
            if (detail.at(i).enabled
                && (detail.at(i).kind == ElementKind::Field || detail.at(i).kind == ElementKind::Expression))
                fields.append(i);
        std::stable_sort(fields.begin(), fields.end(),
                         [&](qsizetype a, qsizetype b) { return detail.at(a).rect.left() < detail.at(b).rect.left(); });
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const ReportElement &e = detail.at(fields.at(c));
            m_doc.sheetColumns.append({e.field, e.rect.left(), e.rect.right(), e.alignment & Qt::AlignHorizontal_Mask,
                                       e.mask});
            m_detailColumn.insert(fields.at(c), int(c));
        }
    }

    static bool growsLeft(const ReportElement &e)
    {
        return !e.wordWrap && (e.alignment & (Qt::AlignRight | Qt::AlignHCenter));
    }
    static bool growsRight(const ReportElement &e)
    {
        return !e.wordWrap && !(e.alignment & Qt::AlignRight);
    }

    // Room beside element `i` on its line, up to the nearest element on either side.
    void growthLimits(const ReportBand &band, qsizetype i, PreparedElement &p) const
    {
        const ReportElement &e = band.elements.at(i);
        p.growLeft = 0;
        p.growRight = m_printable.width();
        for (qsizetype j = 0; j < band.elements.size(); ++j) {
            const ReportElement &o = band.elements.at(j);
            if (j == i || !o.enabled || o.kind == ElementKind::Rule)
                continue;
            if (o.rect.top() >= e.rect.bottom() - kEpsilon || o.rect.bottom() <= e.rect.top() + kEpsilon)
                continue;   // another line
            if (o.rect.right() <= e.rect.left() + kEpsilon) {
                const double gap = e.rect.left() - o.rect.right();
                p.growLeft = qMax(p.growLeft, e.rect.left() - (isTextual(o) && growsRight(o) ? gap / 2 : gap) + kTextGap / 2);
            } else if (o.rect.left() >= e.rect.right() - kEpsilon) {
                const double gap = o.rect.left() - e.rect.right();
                p.growRight = qMin(p.growRight, e.rect.right() + (isTextual(o) && growsLeft(o) ? gap / 2 : gap) - kTextGap / 2);
            }
        }
        p.growLeft = qMin(p.growLeft, e.rect.left());
        p.growRight = qMax(p.growRight, e.rect.right());
    }

    static bool isTextual(const ReportElement &e)
    {
        return e.kind != ElementKind::Image && e.kind != ElementKind::Rule;
    }

    // A single line of text made to fit: drawn smaller down to the floor, then in a box grown
    // away from its aligned side into the free space beside it, then smaller still.
    static double fit(const QString &text, const ReportElement &e, const PreparedElement &p, QRectF &box)
    {
        double width = 0;
        if (text.isEmpty() || p.width->fits(text, box.width(), &width))
            return 1.0;
        if (box.width() >= width * kShrinkFloor)
            return box.width() / width;
        const double need = width * kShrinkFloor - box.width();
        if (e.alignment & Qt::AlignRight) {
            box.setLeft(qMax(p.growLeft, box.left() - need));
        } else if (e.alignment & Qt::AlignHCenter) {
            const double side = qMin(need / 2, qMin(box.left() - p.growLeft, p.growRight - box.right()));
            box.adjust(-side, 0, side, 0);
        } else {
            box.setRight(qMin(p.growRight, box.right() + need));
        }
        return qMin(1.0, box.width() / width);
    }

    // Adds the current row to the expressions: those of the page footer only once the row has
    // its place, so that a row moved to the next page counts there.
    void accumulateRow(bool pageFooter)
    {
        for (int k = 0; k < kBandKindCount; ++k) {
            if ((BandKind(k) == BandKind::PageFooter) != pageFooter)
                continue;
            const QList<ReportElement> &elements = m_def.band(BandKind(k)).elements;
            for (qsizetype i = 0; i < elements.size(); ++i) {
                const ReportElement &e = elements.at(i);
                if (e.kind != ElementKind::Expression)
                    continue;
                Accumulator &acc = m_accumulators[k][i];
                if (e.aggregate == Aggregate::Count) {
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

    QVariant valueOf(BandKind kind, qsizetype index, const ReportElement &e)
    {
        switch (e.kind) {
        case ElementKind::Label:
            return e.text;
        case ElementKind::Field: {
            const PreparedElement &p = m_prepared[int(kind)][index];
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
        const int firstRow = exported ? m_nextSheetRow : -1;
        if (exported)
            m_nextSheetRow += m_sheetLines[int(kind)];

        QList<std::pair<double, double>> growths;                 // bottom of a grown text, growth
        QList<std::tuple<double, qsizetype, qsizetype>> placed;   // element top, its items
        for (qsizetype i = 0; i < band.elements.size(); ++i) {
            const ReportElement &e = band.elements.at(i);
            const PreparedElement &p = m_prepared[int(kind)][i];
            if (!e.enabled)
                continue;
            const qsizetype firstItem = inst.items.size();
            if (e.kind == ElementKind::Rule) {
                PlacedItem fill;
                fill.kind = PlacedItem::Fill;
                fill.rect = e.rect;
                fill.color = e.color;
                inst.items.append(fill);
                placed.append({e.rect.top(), firstItem, inst.items.size()});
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
                placed.append({e.rect.top(), firstItem, inst.items.size()});
                continue;
            }

            const QVariant value = valueOf(kind, i, e);
            QString text;
            if (e.sourceDisplay && e.kind == ElementKind::Field && p.source && !value.isNull())
                text = p.source->displayText(e.field);
            if (text.isNull())
                text = ReportMask::format(value, e.mask);
            QRectF box = e.rect;
            if (e.autoSize && !e.wordWrap) {
                // as wide as the text, but never past the band's edges
                const double w = p.width->measure(text) + 1;
                if (e.alignment & Qt::AlignRight)
                    box.setLeft(qMax(0.0, box.right() - w));
                else if (e.alignment & Qt::AlignHCenter)
                    box.adjust(qMax(-box.left(), (box.width() - w) / 2), 0,
                               qMin(width - box.right(), -(box.width() - w) / 2), 0);
                else
                    box.setRight(qMin(width, box.left() + w));
            }

            PlacedItem item;
            item.kind = PlacedItem::Text;
            item.font = p.font;
            item.color = e.color;
            item.sheetBox = e.rect;
            item.sheetColumn = p.sheetColumn;
            item.sheetRow = firstRow < 0 ? -1 : firstRow + p.rowOffset;
            item.value = e.kind == ElementKind::Label || e.kind == ElementKind::SystemData ? QVariant(text) : value;
            item.mask = e.mask;
            item.bold = p.font.bold();
            const Qt::Alignment horizontal = e.alignment & Qt::AlignHorizontal_Mask;
            const Qt::Alignment vertical = e.alignment & Qt::AlignVertical_Mask;

            QStringList lines;
            double lineHeight = box.height();
            if (e.wordWrap) {
                lines = ReportLayout::wrapText(text, p.font, box.width());
                lineHeight = p.width->metrics().lineSpacing();
                const double needed = lines.size() * lineHeight;
                if (needed > box.height() + kEpsilon)
                    growths.append({box.bottom(), needed - box.height()});
                if (lines.size() > 1)
                    item.value = text;
            } else {
                item.scale = fit(text, e, p, box);
                lines << text;
            }
            if (!e.transparent) {
                PlacedItem fill;
                fill.kind = PlacedItem::Fill;
                fill.rect = QRectF(box.topLeft(), QSizeF(box.width(), qMax(box.height(), lines.size() * lineHeight)));
                fill.color = e.background;
                inst.items.append(fill);
            }
            // The text fits its box: nothing to clip (and clipping costs in a PDF).
            item.flags = int(horizontal | (e.wordWrap || !vertical ? Qt::AlignTop : vertical)) | Qt::TextSingleLine
                         | Qt::TextDontClip;
            for (qsizetype l = 0; l < lines.size(); ++l) {
                PlacedItem line = item;
                line.text = lines.at(l);
                line.rect = e.wordWrap ? QRectF(box.left(), box.top() + l * lineHeight, box.width(), lineHeight) : box;
                if (l > 0)
                    line.sheetRow = -1;
                if (e.kind == ElementKind::SystemData
                    && (e.system == SystemField::PageNumber || e.system == SystemField::PageOfPages))
                    m_pendingInBand.append({0, inst.items.size(), e.system, e.mask});
                inst.items.append(line);
            }
            placed.append({e.rect.top(), firstItem, inst.items.size()});
        }
        pushDown(inst, growths, placed);
        if (inst.hasBackground)
            inst.items[0].rect.setHeight(inst.height);
        return inst;
    }

    // What lies below a text that grew moves down by what it grew (the most, when several did
    // above it), and the band grows with it.
    void pushDown(BandInstance &inst, const QList<std::pair<double, double>> &growths,
                  const QList<std::tuple<double, qsizetype, qsizetype>> &placed) const
    {
        double most = 0;
        for (const auto &[bottom, extra] : growths)
            most = qMax(most, extra);
        inst.height += most;
        if (most <= 0)
            return;
        for (const auto &[top, first, last] : placed) {
            double shift = 0;
            for (const auto &[bottom, extra] : growths)
                if (top >= bottom - kEpsilon)
                    shift = qMax(shift, extra);
            for (qsizetype k = first; k < last; ++k)
                inst.items[k].rect.translate(0, shift);
        }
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

    // Whether the band's condition holds at the current row.
    bool printsHere(const ReportBand &band) const
    {
        if (band.printWhen.isEmpty())
            return true;
        if (!m_source || m_source->rowCount() == 0)
            return false;
        const QVariant v = typed(m_source->value(band.printWhen), m_source->fieldType(band.printWhen));
        if (v.isNull() || !v.isValid())
            return false;
        if (v.metaType().id() == QMetaType::QString)
            return !v.toString().trimmed().isEmpty();
        if (v.canConvert<double>() && v.metaType().id() != QMetaType::QDate && v.metaType().id() != QMetaType::QDateTime)
            return v.toDouble() != 0;
        return true;
    }

    void placeFlowing(BandKind kind)
    {
        if (!m_def.band(kind).isPresent())
            return;
        if (!printsHere(m_def.band(kind))) {
            // a group's total that is not printed still closes the group
            const QList<ReportElement> &elements = m_def.band(kind).elements;
            for (qsizetype i = 0; i < elements.size(); ++i)
                if (elements.at(i).kind == ElementKind::Expression && elements.at(i).resetAfterPrint)
                    m_accumulators[int(kind)][i] = Accumulator();
            return;
        }
        BandInstance inst = build(kind, true);
        const bool pageHasData = m_y > m_bodyTop + kEpsilon;
        if (m_y + inst.height > m_bodyBottom + kEpsilon) {
            if (pageHasData) {
                // Page-number texts already recorded belong to this instance: keep them aside.
                const QList<PendingPageText> pending = m_pendingInBand;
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
            double pieceHeight = (i < items.size() ? items.at(i).rect.top() : inst.height) - offset;
            pieceHeight = qMin(pieceHeight, room);
            for (PlacedItem &item : piece)
                item.rect.translate(0, -offset);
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
            PlacedItem &item = m_doc.pages[p.page].items[p.item];
            const int number = p.page + 1;
            item.text = p.what == SystemField::PageNumber
                            ? ReportMask::format(number, p.mask)
                            : QCoreApplication::translate("platform::report::ReportLayout", "%1 de %2")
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
    double m_bodyTop = 0;
    double m_y = 0;
    int m_nextSheetRow = 0;
    QHash<qsizetype, int> m_detailColumn;   // detail element -> spreadsheet column
    std::array<int, kBandKindCount> m_sheetLines{};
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
                qsizetype n = line.size() - 1;
                while (n > 1 && !fits(line.left(n)))
                    --n;
                lines << line.left(n);
                line = line.mid(n);
            }
        }
        lines << line;
    }
    return lines;
}

} // namespace platform::report
