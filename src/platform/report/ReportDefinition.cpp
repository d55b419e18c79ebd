/*
 * Builds report elements as plain values and turns the page setup into the geometry the layout
 * works in. Each factory sets what its kind of element needs and leaves the rest at the defaults.
 * Only the expression factory checks its input, so a mistyped total fails while the report is
 * being built, not while it prints.
 */
#include "ReportDefinition.h"

#include "ReportUnits.h"

#include <QRegularExpression>

#include <stdexcept>

namespace platform::report {

ReportElement ReportElement::label(const QString &text, const QRectF &rect, Qt::Alignment alignment,
                                   const QFont &font)
{
    ReportElement e;
    e.kind = ElementKind::Label;
    e.text = text;
    e.rect = rect;
    e.alignment = alignment;
    e.font = font;
    return e;
}

ReportElement ReportElement::data(const QString &field, const QRectF &rect, Qt::Alignment alignment,
                                  const QString &mask, const QFont &font)
{
    ReportElement e;
    e.kind = ElementKind::Field;
    e.field = field;
    e.rect = rect;
    e.alignment = alignment;
    e.mask = mask;
    e.font = font;
    return e;
}

ReportElement ReportElement::expression(const QString &expression, const QRectF &rect, Qt::Alignment alignment,
                                        const QString &mask, const QFont &font)
{
    // Group 1 is the function, group 2 the optional field: "sum( VALOR )" gives Sum over VALOR, a
    // bare "COUNT" leaves the field empty and counts every row. Empty parentheses do not match,
    // and \w keeps field names to ASCII letters, digits and underscores.
    static const QRegularExpression syntax(QStringLiteral(R"(^\s*(SUM|COUNT)\s*(?:\(\s*(\w+)\s*\))?\s*$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = syntax.match(expression);
    const bool isSum = m.hasMatch() && m.captured(1).compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0;
    // SUM without a field passes the pattern but has nothing to add up, so it is refused here.
    if (!m.hasMatch() || (isSum && m.captured(2).isEmpty()))
        throw std::invalid_argument("report expression not understood: " + expression.toStdString());
    ReportElement e;
    e.kind = ElementKind::Expression;
    e.aggregate = isSum ? Aggregate::Sum : Aggregate::Count;
    e.field = m.captured(2);
    e.text = expression;
    e.rect = rect;
    e.alignment = alignment;
    e.mask = mask;
    e.font = font;
    return e;
}

ReportElement ReportElement::systemData(SystemField what, const QRectF &rect, Qt::Alignment alignment,
                                        const QFont &font)
{
    ReportElement e;
    e.kind = ElementKind::SystemData;
    e.system = what;
    e.rect = rect;
    e.alignment = alignment;
    e.font = font;
    return e;
}

ReportElement ReportElement::picture(const QImage &image, const QRectF &rect, bool stretch)
{
    ReportElement e;
    e.kind = ElementKind::Image;
    e.image = image;
    e.rect = rect;
    e.stretch = stretch;
    return e;
}

ReportElement ReportElement::rule(double left, double top, double width, double thickness)
{
    ReportElement e;
    e.kind = ElementKind::Rule;
    e.rect = QRectF(left, top, width, thickness);
    return e;
}

QSizeF PageSetup::paperPx() const
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const QSizeF px(mmToPx(mm.width()), mmToPx(mm.height()));
    // A4 is 210 x 297 mm, about 793.7 x 1122.5 px; landscape swaps the two.
    return orientation == QPageLayout::Landscape ? px.transposed() : px;
}

QRectF PageSetup::printablePx() const
{
    const QSizeF paper = paperPx();
    // Margins belong to the sheet as oriented and do not turn with it. With 10 mm (37.8 px) on
    // each side, A4 portrait leaves about 718.1 x 1046.9 px.
    const double left = mmToPx(marginsMm.left()), top = mmToPx(marginsMm.top());
    return QRectF(left, top, paper.width() - left - mmToPx(marginsMm.right()),
                  paper.height() - top - mmToPx(marginsMm.bottom()));
}

QPageLayout PageSetup::pageLayout() const
{
    // Margins are zero because the layout already shifts each item by the printable area's corner;
    // margins here would count them twice.
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

ReportElement *ReportDefinition::element(const QString &name)
{
    // Searches bands in BandKind order, then elements in the order added. The pointer leads into
    // the band's list, so adding elements to that band can invalidate it.
    for (ReportBand &b : m_bands)
        for (ReportElement &e : b.elements)
            if (e.name == name)
                return &e;
    return nullptr;
}

} // namespace platform::report
