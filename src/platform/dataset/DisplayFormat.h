#pragma once
// Display of values in the module's fixed Brazilian form, whatever the machine's locale.
//
// Number masks (as in ",0.000"): '0' a digit always shown, '#' a digit shown when not zero,
// '.' the place of the decimal separator, ',' anywhere before it asks for thousands groups.
// Shown with ',' as decimal and '.' as thousands separator: ",0.000" gives 1.234,500.
// A mask "pos;neg;zero" chooses by sign; the negative section shows no sign of its own.
// Without a mask a number shows with up to 15 significant digits: 1234,5.
//
// Date masks use d, dd, m, mm (month; minutes right after h or hh), yy, yyyy, h, hh, n, nn,
// s, ss, zzz; text between quotes is literal. The short date format is "dd/mm/yyyy".

#include <QString>
#include <QVariant>

namespace platform {

namespace display {

inline const QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
inline const QString dateTimeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");

QString formatFloat(const QString &mask, double value);
QString formatDateTime(const QString &mask, const QDateTime &value);
// A number without mask: general form with a decimal comma.
QString generalFloat(double value);

} // namespace display
} // namespace platform
