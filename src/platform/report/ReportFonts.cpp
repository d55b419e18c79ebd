/*
 * Turns a requested font into the one used both to measure and to paint, so that text fitted
 * during layout still fits when drawn.
 */
#include "ReportFonts.h"

#include "ReportUnits.h"

namespace platform::report {

QString ReportFonts::family(const QString &requested)
{
    const QString key = requested.trimmed().toLower();
    if (key == u"arial" || key == u"helvetica" || key == u"tahoma" || key == u"ms sans serif" || key.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (key == u"times new roman" || key == u"times")
        return QStringLiteral("Liberation Serif");
    if (key == u"courier new" || key == u"courier")
        return QStringLiteral("Liberation Mono");
    return requested;
}

QFont ReportFonts::resolve(const QFont &font)
{
    QFont f = font;
    f.setFamily(family(font.family()));
    // A size already in pixels is kept. Points convert at 96 dpi and round: 8 pt is 10.67 px, so
    // 11; the minimum is 1.
    if (font.pixelSize() <= 0)
        f.setPixelSize(qMax(1, qRound(ptToPx(font.pointSizeF() > 0 ? font.pointSizeF() : 8.0))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace platform::report
