#pragma once
// Fonts of the report surface. Report fonts are pixel-sized at 96 dpi, so that text measured
// during layout has the same size on screen, on paper and in PDF; hinting is off for the same
// reason. The Windows families the layouts name are mapped to metric-compatible fonts:
// Arial (and Helvetica, Tahoma, MS Sans Serif) to Liberation Sans, Times New Roman to
// Liberation Serif, Courier New to Liberation Mono.

#include <QFont>
#include <QString>

namespace platform::report {

class ReportFonts
{
public:
    static QString family(const QString &requested);
    // The font as laid out and painted: mapped family, pixel size, no hinting.
    static QFont resolve(const QFont &font);
};

} // namespace platform::report
