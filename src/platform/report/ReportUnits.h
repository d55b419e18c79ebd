#pragma once
// Units of the report engine.
//
// The report surface has 96 pixels to the inch, whatever the output device: an A4 page is
// 794 x 1123 report pixels. Bands and elements are placed in report pixels (the listings place
// columns in pixels); page size and margins are given in millimetres, and mmRect() turns a
// position measured in millimetres into report pixels. Font sizes are in points (1 pt = 4/3 px).

#include <QRectF>

namespace platform::report {

inline constexpr double kReportDpi = 96.0;

constexpr double mmToPx(double mm) { return mm * kReportDpi / 25.4; }
constexpr double pxToMm(double px) { return px * 25.4 / kReportDpi; }
constexpr double ptToPx(double pt) { return pt * kReportDpi / 72.0; }

// A rectangle given in millimetres, in report pixels.
inline QRectF mmRect(double left, double top, double width, double height)
{
    return QRectF(mmToPx(left), mmToPx(top), mmToPx(width), mmToPx(height));
}

} // namespace platform::report
