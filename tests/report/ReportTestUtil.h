#pragma once
// Small helpers shared by the report suites: reading what a page shows, running the poppler
// and unzip tools, and a typical listing (title, column titles, one line per row, totals).

#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPages.h"
#include "platform/report/ReportUnits.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QStringList>

namespace reporttest {

using namespace platform::report;

// Where a placed text's ink goes: its measured width at its scale, aligned in its box.
inline QRectF drawnRect(const PlacedItem &item)
{
    const double w = QFontMetricsF(item.font).horizontalAdvance(item.text) * item.scale;
    QRectF r = item.rect;
    if (item.flags & Qt::AlignRight)
        r.setLeft(r.right() - w);
    else if (item.flags & Qt::AlignHCenter)
        r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
    else
        r.setWidth(w);
    return r;
}

// What is wrong with the texts of a page: a text drawn wider than its box, a box outside the
// printable area, two texts drawn over each other. Empty when nothing is.
inline QStringList fitProblems(const ReportDocument &doc, int page, const QRectF &printable)
{
    QStringList problems;
    QList<PlacedItem> texts;
    for (const PlacedItem &item : doc.pages.at(page).items)
        if (item.kind == PlacedItem::Text && !item.text.isEmpty())
            texts << item;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const PlacedItem &a = texts.at(i);
        const QRectF ink = drawnRect(a);
        if (ink.width() > a.rect.width() + 0.05)
            problems << QStringLiteral("'%1' drawn %2 px wide in a box of %3").arg(a.text).arg(ink.width()).arg(a.rect.width());
        if (a.rect.left() < printable.left() - 0.05 || a.rect.right() > printable.right() + 0.05)
            problems << QStringLiteral("'%1' outside the printable area (%2 to %3)").arg(a.text).arg(a.rect.left()).arg(a.rect.right());
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF other = drawnRect(texts.at(j));
            const QRectF both = ink.intersected(other);
            if (both.width() > 0.05 && both.height() > 0.05)
                problems << QStringLiteral("'%1' over '%2'").arg(a.text, texts.at(j).text);
        }
    }
    return problems;
}

inline QStringList pageTexts(const ReportDocument &doc, int page)
{
    QStringList texts;
    for (const PlacedItem &item : doc.pages.at(page).items)
        if (item.kind == PlacedItem::Text && !item.text.isEmpty())
            texts << item.text;
    return texts;
}

inline QList<PlacedItem> textItems(const ReportDocument &doc, int page, const QString &startingWith)
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : doc.pages.at(page).items)
        if (item.kind == PlacedItem::Text && item.text.startsWith(startingWith))
            found << item;
    return found;
}

// Standard output of a tool; `ok` false if it could not run or failed.
inline QString runTool(const QString &program, const QStringList &args, bool *ok)
{
    QProcess p;
    p.start(program, args);
    *ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Rows: CODIGO (int), NOME (text), QUANTIDADE (double), VALOR (double).
inline ReportTableSource itemRows(int count)
{
    ReportTableSource rows({"CODIGO", "NOME", "QUANTIDADE", "VALOR"},
                           {QMetaType::Int, QMetaType::QString, QMetaType::Double, QMetaType::Double});
    for (int i = 1; i <= count; ++i)
        rows.addRow({i, QStringLiteral("MATERIAL %1").arg(i), 1000.0 + i + 0.5, double(i)});
    return rows;
}

// A4 portrait listing: title in the page header, column titles, one detail line per row,
// totals in the summary, "Página:" n de m in the footer.
inline ReportDefinition itemListing(const QString &title)
{
    ReportDefinition def;
    def.title = title;
    QFont titleFont(QStringLiteral("Arial"), 14);
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    const double width = def.page.bandWidthPx();

    ReportBand &header = def.band(BandKind::PageHeader);
    header.height = 56;
    ReportElement titleLabel = ReportElement::label(title, QRectF(0, 10, width, 26), Qt::AlignRight, titleFont);
    titleLabel.name = QStringLiteral("titulo");
    header.add(titleLabel).add(ReportElement::rule(0, 54, width));

    ReportBand &columns = def.band(BandKind::ColumnHeader);
    columns.height = 18;
    columns.background = QColor(192, 192, 192);
    columns.add(ReportElement::label(QStringLiteral("Código"), QRectF(1, 2, 60, 14), Qt::AlignRight, bold))
        .add(ReportElement::label(QStringLiteral("Material"), QRectF(71, 2, 300, 14), Qt::AlignLeft, bold))
        .add(ReportElement::label(QStringLiteral("Quantidade"), QRectF(381, 2, 100, 14), Qt::AlignRight, bold))
        .add(ReportElement::label(QStringLiteral("Valor"), QRectF(491, 2, 100, 14), Qt::AlignRight, bold));

    ReportBand &detail = def.band(BandKind::Detail);
    detail.height = 14;
    detail.add(ReportElement::data("CODIGO", QRectF(1, 0, 60, 14), Qt::AlignRight))
        .add(ReportElement::data("NOME", QRectF(71, 0, 300, 14)))
        .add(ReportElement::data("QUANTIDADE", QRectF(381, 0, 100, 14), Qt::AlignRight, ",0.000"))
        .add(ReportElement::data("VALOR", QRectF(491, 0, 100, 14), Qt::AlignRight, ",0.00"));

    ReportBand &summary = def.band(BandKind::Summary);
    summary.height = 26;
    summary.add(ReportElement::rule(381, 2, 210))
        .add(ReportElement::label(QStringLiteral("Total :"), QRectF(381, 8, 40, 14), Qt::AlignLeft, bold))
        .add(ReportElement::expression("SUM(VALOR)", QRectF(491, 8, 100, 14), Qt::AlignRight, ",0.00", bold))
        .add(ReportElement::label(QStringLiteral("Total de Itens :"), QRectF(601, 8, 80, 14), Qt::AlignLeft, bold))
        .add(ReportElement::expression("COUNT", QRectF(681, 8, 36, 14), Qt::AlignRight, "0", bold));

    ReportBand &footer = def.band(BandKind::PageFooter);
    footer.height = 34;
    footer.add(ReportElement::rule(0, 2, width))
        .add(ReportElement::label(QStringLiteral("Korva - Balanço de Materiais"), QRectF(0, 8, 300, 16)))
        .add(ReportElement::label(QStringLiteral("Emissão:"), QRectF(380, 8, 50, 16)))
        .add(ReportElement::systemData(SystemField::DateTime, QRectF(432, 8, 120, 16)))
        .add(ReportElement::label(QStringLiteral("Página:"), QRectF(600, 8, 45, 16)))
        .add(ReportElement::systemData(SystemField::PageOfPages, QRectF(645, 8, width - 645, 16), Qt::AlignRight));
    return def;
}

} // namespace reporttest
