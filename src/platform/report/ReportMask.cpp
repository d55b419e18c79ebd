/*
 * Turns values into printed text in two stages: a mask is parsed into a small description, which
 * is then applied to the value. Numeric masks are cut into sections and each needed section
 * becomes a NumberPicture; the queries about a mask and the spreadsheet conversion read the same
 * picture, so they agree with what is printed. Date masks are instead rewritten as a Qt pattern
 * and handed to Qt. The entry point for variants picks the route by the runtime type of the value.
 * Nothing is kept between calls, so they can come in any order.
 */
#include "ReportMask.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

// One section of a numeric mask, parsed.
struct NumberPicture
{
    QString prefix;
    QString suffix;
    bool thousands = false;
    // Counts only the '0' placeholders before the point; a '#' there adds nothing.
    int minIntegerDigits = 0;
    // Stays at or below maxDecimals; decimals between the two are printed only up to the last
    // nonzero digit.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool hasPlaceholders = false;
};

// Splits at semicolons outside quotes. The result has at least one element, even for an empty
// mask, which is what lets callers use constFirst() and at(0) unchecked.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        // Quote characters are kept in the section, because parsePicture needs them to tell quoted
        // literals from placeholders.
        current += c;
    }
    sections << current;
    return sections;
}

// Reads a section in one pass. Text before the first placeholder becomes the prefix; all later
// literal text, even between digits, collects into the suffix.
NumberPicture parsePicture(const QString &section)
{
    NumberPicture p;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    QString literal;  // literal text waiting to be assigned to prefix or suffix
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (!seenPlaceholder) {
                p.prefix = literal;
                literal.clear();
            }
            seenPlaceholder = true;
            if (afterPoint) {
                ++p.maxDecimals;
                // A '0' makes every decimal up to its own position required: "0.0#" gives 1 to 2
                // decimals, while "0.#0" gives exactly 2.
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
        } else if (c == u'.' && (seenPlaceholder || !afterPoint)) {
            // A leading point counts as the first placeholder, so ".00" is numeric with no
            // required integer digit and prints 0.5 as ",50".
            if (!seenPlaceholder) {
                p.prefix = literal;
                literal.clear();
                seenPlaceholder = true;
            }
            afterPoint = true;
        } else if (c == u',') {
            p.thousands = true;
        } else {
            literal += c;
        }
    }
    p.hasPlaceholders = seenPlaceholder;
    if (seenPlaceholder)
        p.suffix = literal;
    else
        p.prefix = literal;
    return p;
}

// Formats the magnitude and adds the sign separately; withSign is false when the chosen section
// expresses the sign itself. With ",0.000", 1234.5 becomes "1234.500", splits into "1234" and
// "500", and ends as "1.234,500".
QString applyPicture(double value, const NumberPicture &p, bool withSign)
{
    // A section of pure literal text replaces the number altogether, so "0;;none" prints zero as
    // "none".
    if (!p.hasPlaceholders)
        return p.prefix;

    QString digits = QString::number(std::fabs(value), 'f', p.maxDecimals);
    QString integral = digits;
    QString fraction;
    if (const qsizetype point = digits.indexOf(u'.'); point >= 0) {
        integral = digits.left(point);
        fraction = digits.mid(point + 1);
    }
    // Rounding to maxDecimals has already happened, so this only removes optional zeros: 2.5 with
    // "0.0##" goes from "500" to "5".
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // "#" placeholders drop a lone zero: "#,##0" prints 0 as "0" but "#" prints it as nothing.
    if (integral == u"0" && p.minIntegerDigits == 0)
        integral.clear();
    while (integral.size() < p.minIntegerDigits)
        integral.prepend(u'0');

    if (p.thousands) {
        // Going from right to left keeps the remaining positions valid after each insertion:
        // 1234567 becomes "1234.567", then "1.234.567".
        for (qsizetype i = integral.size() - 3; i > 0; i -= 3)
            integral.insert(i, u'.');
    }
    QString number = integral;
    if (!fraction.isEmpty())
        number += u',' + fraction;

    // No sign for a value that rounds to zero.
    const bool negative = withSign && value < 0
                          && std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    // The minus stands between prefix and digits: -5 with "Total: 0" gives "Total: -5".
    return p.prefix + (negative ? QStringLiteral("-") : QString()) + number + p.suffix;
}

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as "0,3".
QString generalNumber(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

bool isDateLike(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

// Booleans and strings are left out on purpose of this test, as format() handles both further
// down.
bool isNumberLike(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// The first section alone decides, whatever the others hold.
bool ReportMask::isNumeric(const QString &mask)
{
    return parsePicture(splitSections(mask).constFirst()).hasPlaceholders;
}

int ReportMask::decimals(const QString &mask)
{
    const NumberPicture p = parsePicture(splitSections(mask).constFirst());
    return p.hasPlaceholders ? p.maxDecimals : -1;
}

// Chooses the section from the unrounded value. A missing or empty section falls back to the
// first, which then supplies the minus: -5 gives "(5)" with "0;(0)" but "-5" with "0;;none".
QString ReportMask::formatNumber(double value, const QString &mask)
{
    if (mask.isEmpty())
        return generalNumber(value);
    const QStringList sections = splitSections(mask);
    const NumberPicture positive = parsePicture(sections.at(0));
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return applyPicture(value, parsePicture(sections.at(1)), false);
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return applyPicture(value, parsePicture(sections.at(2)), false);
    return applyPicture(value, positive, true);
}

// Works on runs of the same letter, ignoring case, and clips each run to a length Qt knows. Qt
// tells months (M) from minutes (m) by case, which the mask does not, so the preceding field
// decides: "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy hh:mm".
QString ReportMask::qtDateFormat(const QString &mask)
{
    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    // Quoting stops Qt from reading a literal letter as a format code: "yyyy-mm-ddThh:nn" becomes
    // "yyyy-MM-dd'T'hh:mm".
    auto quoted = [](QChar c) { return c.isLetter() ? QStringLiteral("'") + c + u'\'' : QString(c); };
    while (i < mask.size()) {
        const QChar c = mask.at(i).toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask.at(i + run).toLower() == c)
            ++run;
        QString token;
        if (c == u'd') {
            token = QString(qMin<qsizetype>(run, 4), u'd');
        } else if (c == u'm') {
            // Right after an hour, "mm" means minutes.
            token = lastWasHour ? QString(qMin<qsizetype>(run, 2), u'm') : QString(qMin<qsizetype>(run, 4), u'M');
        } else if (c == u'y') {
            token = run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        } else if (c == u'h') {
            token = QString(qMin<qsizetype>(run, 2), u'h');
        } else if (c == u'n') {
            token = QString(qMin<qsizetype>(run, 2), u'm');
        } else if (c == u's') {
            token = QString(qMin<qsizetype>(run, 2), u's');
        } else {
            for (qsizetype k = 0; k < run; ++k)
                out += quoted(mask.at(i + k));
            i += run;
            // Skips the update of lastWasHour, so the ':' in "hh:mm" does not make the run after
            // it a month.
            continue;
        }
        lastWasHour = (c == u'h');
        out += token;
        i += run;
    }
    return out;
}

QString ReportMask::format(const QVariant &value, const QString &mask)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (isDateLike(value)) {
        // A numeric mask on a date is ignored in favour of the default format for its type.
        const QString fmt = mask.isEmpty() || isNumeric(mask) ? QString() : qtDateFormat(mask);
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            return value.toDate().toString(fmt.isEmpty() ? QStringLiteral("dd/MM/yyyy") : fmt);
        case QMetaType::QTime:
            return value.toTime().toString(fmt.isEmpty() ? QStringLiteral("hh:mm:ss") : fmt);
        default:
            return value.toDateTime().toString(fmt.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : fmt);
        }
    }
    if (isNumberLike(value)) {
        if (mask.isEmpty()) {
            const int id = value.metaType().id();
            if (id == QMetaType::Double || id == QMetaType::Float)
                return generalNumber(value.toDouble());
            // Integers skip generalNumber, whose 15 digits would shorten large ones.
            return value.toString();
        }
        return formatNumber(value.toDouble(), mask);
    }
    // Numbers that arrive as text (a numeric column read as a string) still take a numeric mask.
    if (!mask.isEmpty() && isNumeric(mask) && value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        // Conversion follows the C locale, so "1234.50" is masked while "1.234,50" fails and
        // prints unchanged.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(number, mask);
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QCoreApplication::translate("platform::report::ReportMask", "Verdadeiro")
                               : QCoreApplication::translate("platform::report::ReportMask", "Falso");
    return value.toString();
}

// Uses the first section only and drops its literals. The separators are those of the spreadsheet
// notation, not of the printed text: ",0.0##" gives "#,##0.0##".
QString ReportMask::spreadsheetFormat(const QString &mask)
{
    if (mask.isEmpty() || !isNumeric(mask))
        return QStringLiteral("General");
    const NumberPicture p = parsePicture(splitSections(mask).constFirst());
    // At least one '0' is written before the point, so "#.##" becomes "0.##".
    QString fmt = p.thousands ? QStringLiteral("#,##0") : QString(qMax(1, p.minIntegerDigits), u'0');
    if (p.maxDecimals > 0)
        fmt += u'.' + QString(p.minDecimals, u'0') + QString(p.maxDecimals - p.minDecimals, u'#');
    return fmt;
}

} // namespace platform::report
