/*
 * Turns numbers and date-times into text by interpreting masks, without consulting the system
 * locale. formatFloat() picks a section by sign, counts its placeholders, lets QString round to
 * that many decimals, then trims, pads and groups the digits as text. formatDateTime() walks its
 * mask once, run by run of equal letters, carrying one flag that decides what m means.
 */
#include "DisplayFormat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace platform::display {

QString generalFloat(double v)
{
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

static QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A dot goes wherever the digits left are a multiple of three: for 1234567 that is before
        // the 2 and before the 5, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

QString formatFloat(const QString &fullMask, double value)
{
    if (fullMask.isEmpty())
        return generalFloat(value);
    const QStringList sections = fullMask.split(QLatin1Char(';'));
    QString mask = sections[0];
    bool sign = value < 0;
    // The negative section brings its own marking, so the minus is dropped: -2.5 with
    // "0.00;(0.00)" gives (2,50). An empty or absent section falls back to the first one, with the
    // minus.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        mask = sections[1];
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        mask = sections[2];
    }

    const int point = mask.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? mask : mask.left(point);
    const QString fracPart = point < 0 ? QString() : mask.mid(point + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    // Zeros set the least number of decimals and zeros plus # the most. With "0.0##", 2.5 is first
    // written as 2.500 and then trimmed back to 2,5.
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));

    // Text of the mask before the first and after the last digit placeholder.
    static const QString placeholders = QStringLiteral("0#.,");
    int first = 0, last = int(mask.size()) - 1;
    while (first < mask.size() && !placeholders.contains(mask[first])) ++first;
    while (last >= 0 && !placeholders.contains(mask[last])) --last;
    const QString prefix = mask.left(first);
    const QString suffix = mask.mid(last + 1);

    // Rounding happens here, on the absolute value; the later steps only edit text.
    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString ip = digits, fp;
    if (const int dot = int(digits.indexOf(QLatin1Char('.'))); dot >= 0) {
        ip = digits.left(dot);
        fp = digits.mid(dot + 1);
    }
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // Without a 0 before the point a lone zero is left out, so 0.5 with "#.##" shows as ",5".
    if (ip == u"0" && minInt == 0)
        ip.clear();
    // Padding must come before grouping, because the dots would count as digits in the length and
    // the added zeros need grouping too: 5 with "0,000" gives 0.005.
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (thousands)
        ip = groupThousands(ip);
    // No "-0,000": the sign only when something non-zero shows.
    const bool allZero = !QString(ip + fp).contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = ip;
    if (!fp.isEmpty())
        out += QLatin1Char(',') + fp;
    if (sign && !allZero)
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

QString formatDateTime(const QString &mask, const QDateTime &dt)
{
    QString out;
    const int n = mask.size();
    bool afterHour = false;
    // Length of the run of one letter from i, ignoring case, so "DD" and "dd" behave alike.
    auto run = [&](int i) { int j = i; while (j < n && mask[j].toLower() == mask[i].toLower()) ++j; return j - i; };
    for (int i = 0; i < n;) {
        const QChar c = mask[i].toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = mask.indexOf(mask[i], i + 1);
            // A quote that is never closed takes the rest of the mask as literal text.
            if (j < 0) j = n;
            out += mask.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        const int len = run(i);
        const QDate d = dt.date();
        const QTime t = dt.time();
        if (c == QLatin1Char('d')) {
            out += len >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : QString::number(d.day());
        } else if (c == QLatin1Char('m')) {
            // An hour sets the flag and the next m uses it up, so in "hh:mm dd/mm" the first mm is
            // minutes and the second is the month. Separators in between leave the flag alone.
            const int v = afterHour ? t.minute() : d.month();
            out += len >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            out += len >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('h')) {
            out += len >= 2 ? QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0')) : QString::number(t.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += len >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) : QString::number(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += len >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0')) : QString::number(t.second());
        } else if (c == QLatin1Char('z')) {
            // Milliseconds take three digits however many z the mask has.
            out += QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
        } else {
            // Separators and unknown letters are copied as written, in their original case.
            out += mask.mid(i, len);
        }
        i += len;
    }
    return out;
}

} // namespace platform::display
