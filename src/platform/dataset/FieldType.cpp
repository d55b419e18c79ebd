/*
 * Converts values between PostgreSQL's wire form and QVariant, in both directions. For a result
 * column, fromOid picks the field type and decode then turns the server's text into a value of
 * that type. For a parameter, coerce brings any QVariant to the declared type, encode writes it
 * out, and paramOid names the server type that this text must fit. Numbers from the server and
 * numbers typed by a user take separate readers, because a dot means different things in the two.
 * Date-times with a readable date share a per-thread cache of local offsets, which lasts until
 * forgetLocalOffsets is called on that thread.
 */
#include "FieldType.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <charconv>
#include <cmath>
#include <limits>

namespace platform::pgtype {

namespace oid {
enum : unsigned {
    Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25,
    Oid = 26, Float4 = 700, Float8 = 701, Unknown = 705, Bpchar = 1042, Varchar = 1043,
    Date = 1082, Time = 1083, Timestamp = 1114, TimestampTz = 1184, Numeric = 1700
};
}

// A type without a case of its own, such as uuid or json, is read as the text the server prints
// for it.
FieldType fromOid(unsigned o)
{
    switch (o) {
    case oid::Bool: return FieldType::Boolean;
    case oid::Bytea: return FieldType::Blob;
    case oid::Int2: case oid::Int4: case oid::Int8: case oid::Oid: return FieldType::Integer;
    case oid::Float4: case oid::Float8: case oid::Numeric: return FieldType::Float;
    case oid::Date: return FieldType::Date;
    case oid::Time: return FieldType::Time;
    case oid::Timestamp: case oid::TimestampTz: return FieldType::DateTime;
    default: return FieldType::String;
    }
}

// A column declared without a length has modifier -1, which fails the test against 4 and gives 0.
// A varchar(20) arrives as 24 and gives 20.
int characterLimit(unsigned o, int modifier)
{
    // the modifier of varchar(n) and char(n) is n plus the 4 bytes of a varlena header
    return (o == oid::Varchar || o == oid::Bpchar) && modifier >= 4 ? modifier - 4 : 0;
}

// Not the inverse of fromOid: an int2 column reads as Integer, but an Integer is sent as int8.
// What encode writes for a type must be valid input for the OID chosen here, so change the two
// together.
unsigned paramOid(FieldType t)
{
    switch (t) {
    case FieldType::String: return oid::Text;
    case FieldType::Integer: return oid::Int8;
    case FieldType::Float: return oid::Numeric;
    case FieldType::Boolean: return oid::Bool;
    case FieldType::Date: case FieldType::DateTime: return oid::Timestamp;
    case FieldType::Time: return oid::Time;
    case FieldType::Blob: return oid::Bytea;
    case FieldType::Unknown: break;
    }
    return 0;
}

// Digits at text[from, from+count) as a number; -1 when any is not a digit.
static int digits(const char *text, int len, int from, int count)
{
    // The length test comes before any read, so a text that is too short gives -1 and is never
    // read past its end.
    if (from + count > len)
        return -1;
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// The server's ISO output, read by hand: QDateTime::fromString costs more than the fetch.
static QDate parseDate(const char *t, int len)
{
    // The parts sit at fixed places: in "2024-03-09" the year starts at 0, the month at 5 and the
    // day at 8.
    const int y = digits(t, len, 0, 4), m = digits(t, len, 5, 2), d = digits(t, len, 8, 2);
    if (y < 0 || m < 0 || d < 0 || len > 10)   // BC dates, years past 9999, infinity
        return QDate::fromString(QString::fromLatin1(t, len), Qt::ISODate);
    return QDate(y, m, d);
}

// Reads hh:mm:ss with an optional fraction. The consumed count is set even when the time is
// invalid; parseTimestamp uses it to find where a zone offset would begin.
static QTime parseTime(const char *t, int len, int *consumed)
{
    const int h = digits(t, len, 0, 2), mi = digits(t, len, 3, 2), se = digits(t, len, 6, 2);
    int i = 8, ms = 0;
    if (i < len && t[i] == '.') {
        int scale = 100;
        // The scale runs 100, 10, 1, 0, so ".25" gives 250 ms and ".123456" gives 123: digits past
        // the third add nothing. They are still stepped over, or the consumed count would stop
        // short of the offset.
        for (++i; i < len && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10)
            ms += (t[i] - '0') * scale;
    }
    *consumed = i;
    return (h < 0 || mi < 0 || se < 0) ? QTime() : QTime(h, mi, se, ms);
}

// ---------------------------------------------------------------- local offsets

namespace {

// Offsets of local time from UTC, one lookup per calendar day. A day counts as having one
// offset when its first and its last millisecond have the same; otherwise it holds a change
// (daylight saving) and its values are converted one by one.
class LocalOffsets {
public:
    // Offset of wall-clock times on this local date.
    std::optional<int> ofLocalDate(const QDate &day)
    {
        return find(m_local, day, [](const QDate &d) {
            return std::pair{QDateTime(d, QTime(0, 0)).offsetFromUtc(),
                             QDateTime(d, QTime(23, 59, 59, 999)).offsetFromUtc()};
        });
    }
    // Offset of local time during this UTC date.
    std::optional<int> ofUtcDate(const QDate &day)
    {
        // A UTC day needs its own lookup and its own cache because it covers other hours than the
        // local day of the same date: at UTC-3 it starts at 21:00 local time on the day before.
        // 86399999 ms reaches the last millisecond of its 24 hours.
        return find(m_utc, day, [](const QDate &d) {
            const qint64 start = QDateTime(d, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
            return std::pair{QDateTime::fromMSecsSinceEpoch(start, Qt::LocalTime).offsetFromUtc(),
                             QDateTime::fromMSecsSinceEpoch(start + 86399999, Qt::LocalTime).offsetFromUtc()};
        });
    }
    void clear()
    {
        m_local.clear();
        m_utc.clear();
    }

private:
    // Offsets are seconds and stay within about a day, so the smallest int cannot be mistaken for
    // one.
    static constexpr int Changes = std::numeric_limits<int>::min();   // a day with a change
    // On a miss, lookup gives the offsets at both ends of the day and the outcome is stored under
    // the Julian day number. Ends of -10800 and -10800 store -10800; ends of -10800 and -7200
    // store the marker, and the empty result tells the caller to let Qt convert that value by
    // itself.
    template <typename Lookup>
    static std::optional<int> find(QHash<qint64, int> &cache, const QDate &day, Lookup lookup)
    {
        auto it = cache.constFind(day.toJulianDay());
        if (it == cache.cend()) {
            const auto [first, last] = lookup(day);
            it = cache.insert(day.toJulianDay(), first == last ? first : Changes);
        }
        return *it == Changes ? std::nullopt : std::optional<int>(*it);
    }
    QHash<qint64, int> m_local, m_utc;
};

// One cache per thread, so no lock is needed; the price is that clearing it on one thread leaves
// the others as they were.
thread_local LocalOffsets t_offsets;

} // namespace

void forgetLocalOffsets()
{
    t_offsets.clear();
}

static QDateTime localWallClock(const QDate &d, const QTime &t)
{
    // The result carries a fixed offset on ordinary days and local time on days with a change, so
    // callers must not depend on its timeSpec.
    if (const auto offset = t_offsets.ofLocalDate(d))
        return QDateTime(d, t, Qt::OffsetFromUTC, *offset);
    return QDateTime(d, t);
}

static QDateTime parseTimestamp(const char *t, int len)
{
    // The length is tested first, so position 10 exists when it is read. "infinity" is too short
    // and a five-digit year moves the blank off position 10, so both go to Qt's parser.
    if (len < 19 || t[10] != ' ')
        return QDateTime::fromString(QString::fromLatin1(t, len), Qt::ISODate);
    const QDate d = parseDate(t, 10);
    int used = 0;
    const QTime time = parseTime(t + 11, len - 11, &used);
    const int tz = 11 + used;
    // No sign after the time means a plain timestamp, taken as local wall-clock time. The offset
    // is looked up only when both parts are valid, since the cache is keyed by a real day.
    if (tz >= len || (t[tz] != '+' && t[tz] != '-'))
        return d.isValid() && time.isValid() ? localWallClock(d, time) : QDateTime(d, time);
    // timestamptz: the server's offset, shown in local time
    int secs = digits(t, len, tz + 1, 2) * 3600;
    // Minutes and seconds of the offset are optional: "-03" has neither, while "+05:30" makes
    // 18000 + 1800 = 19800 seconds.
    if (tz + 5 < len && t[tz + 3] == ':')
        secs += digits(t, len, tz + 4, 2) * 60;
    if (tz + 8 < len && t[tz + 6] == ':')
        secs += digits(t, len, tz + 7, 2);
    // The sign is applied to the finished sum; applied to the hours alone, "-03:30" would come out
    // as minus two and a half hours.
    if (t[tz] == '-')
        secs = -secs;
    // Local time minus offset is UTC: 12:00 at -03 subtracts -10800 seconds and becomes 15:00 UTC.
    const qint64 ms = QDateTime(d, time, Qt::UTC).toMSecsSinceEpoch() - qint64(secs) * 1000;
    // Looked up by UTC date because only the instant is known so far; its local date depends on
    // the very offset being sought.
    if (const auto offset = t_offsets.ofUtcDate(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date()))
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, *offset);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

// ---------------------------------------------------------------- numbers

// The server's C form, whatever the process locale ("1234.567", "-1.5e+20", "NaN", "Infinity").
// Most values are short plain decimals, read here by hand: an integer of at most 15 digits is
// exact in a double, and so is a power of ten up to 10^22, so their quotient is the correctly
// rounded value, as from_chars would give it, at a fraction of the cost.
static double serverFloat(const char *t, int len)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int i = t[0] == '-' ? 1 : 0;
    quint64 mantissa = 0;
    int digits = 0, scale = 0;
    bool point = false;
    // Stops once a sixteenth digit is read, which keeps the mantissa far from overflow and the
    // scale within the table for every value the fast path accepts.
    for (; i < len && digits <= 15; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + quint64(c - '0');
            ++digits;
            scale += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The whole text must have been used: an exponent, a second point or a letter breaks off early
    // and falls through to from_chars. "-1234.567" arrives here as mantissa 1234567 and scale 3,
    // giving -1234.567.
    if (i == len && digits > 0 && digits <= 15) {
        const double d = double(mantissa) / powers[scale];
        return t[0] == '-' ? -d : d;
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(t, t + len, d);
    // Success alone is not enough, since from_chars also succeeds on a leading part of the text;
    // the end must match too.
    if (ec == std::errc() && end == t + len)
        return d;
    const QByteArray s = QByteArray::fromRawData(t, len).trimmed().toLower();
    if (s == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (s.endsWith("infinity") || ec == std::errc::result_out_of_range) {
        const double inf = std::numeric_limits<double>::infinity();
        return s.startsWith('-') ? -inf : inf;
    }
    return QString::fromLatin1(t, len).toDouble();   // C form too, only laxer
}

static qlonglong serverInteger(const char *t, int len)
{
    qlonglong v = 0;
    // On failure from_chars leaves v untouched, so text it cannot read gives 0.
    std::from_chars(t, t + len, v);
    return v;
}

std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    // Inner blanks go as well, so "1 234,5" is read as 1234.5.
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(QLatin1Char(','))) {
        // Brazilian form: dots group thousands, the one comma is the decimal point.
        static const QRegularExpression br(QStringLiteral(R"(^[+-]?(\d{1,3}(\.\d{3})+|\d*),\d*$)"));
        static const QRegularExpression digit(QStringLiteral(R"(\d)"));
        // The pattern lets a lone comma through, so at least one digit is asked for separately.
        // ",5" and "5," both pass, as 0.5 and 5.
        if (!br.match(t).hasMatch() || !t.contains(digit))
            return std::nullopt;
        // The dots must go before the comma becomes one, or the decimal point would be removed
        // with them: "1.234,5" turns into "1234,5" and then "1234.5".
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        static const QRegularExpression grouped(QStringLiteral(R"(^[+-]?\d{1,3}(\.\d{3})+$)"));
        // "1.234.567" matches and loses its dots; "1234.567" has four leading digits, does not
        // match, and keeps its dot as a decimal point.
        if (grouped.match(t).hasMatch())
            t.remove(QLatin1Char('.'));
    }
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);   // QString reads the C form, never the process locale
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// For an Integer, "1.234" gives 1234 while "2,5" throws InputError, because a typed fraction is
// refused and not rounded.
static QVariant numberFromText(FieldType t, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const auto d = parseNumber(trimmed);
    if (!d)
        throw InputError(QCoreApplication::translate("platform::input", "'%1' não é um valor numérico válido")
                             .arg(trimmed));
    if (t == FieldType::Float)
        return *d;
    // 2^63: the first double past the range of qlonglong.
    if (*d != std::trunc(*d) || std::fabs(*d) >= 9223372036854775808.0)
        throw InputError(QCoreApplication::translate("platform::input", "'%1' não é um número inteiro válido")
                             .arg(trimmed));
    // The range test above has to come first: casting a double that does not fit in a qlonglong is
    // undefined behaviour.
    return QVariant(qlonglong(*d));
}

// Expects a non-null column value; the text pointer is read without a test, so a null column must
// be recognised before this call.
QVariant decode(FieldType t, const char *text, int len)
{
    switch (t) {
    case FieldType::Integer: return QVariant(serverInteger(text, len));
    case FieldType::Float: return QVariant(serverFloat(text, len));
    case FieldType::Boolean: return QVariant(text[0] == 't');
    case FieldType::Date: return QVariant(parseDate(text, len));
    case FieldType::DateTime: return QVariant(parseTimestamp(text, len));
    case FieldType::Time: {
        // The count is dropped here, as a time column without zone has nothing after the fraction.
        int used = 0;
        return QVariant(parseTime(text, len, &used));
    }
    case FieldType::Blob:
        // Hex output starts with \x, so \x4142 becomes the two bytes "AB". fromRawData only
        // borrows the text, which is enough because fromHex builds its own array before returning.
        if (len >= 2 && text[0] == '\\' && text[1] == 'x')
            return QVariant(QByteArray::fromHex(QByteArray::fromRawData(text + 2, len - 2)));
        return QVariant(QByteArray(text, len));
    case FieldType::String: case FieldType::Unknown: break;
    }
    return QVariant(QString::fromUtf8(text, len));
}

QVariant coerce(FieldType t, const QVariant &v)
{
    // A variant with a type but no value also becomes an invalid one, the only form Param::isNull
    // recognises as null.
    if (!v.isValid() || v.isNull())
        return {};
    const int id = v.metaType().id();
    const bool isText = id == QMetaType::QString || id == QMetaType::QByteArray;
    switch (t) {
    case FieldType::String:
        if (id == QMetaType::Double) // no "1e+06" nor 17 digits of noise in a text column
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return v.toString();
    case FieldType::Integer:
        if (isText)
            return numberFromText(t, v.toString());
        // Numbers are rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Text takes
        // the stricter path above, which refuses a fraction.
        return QVariant(qlonglong(std::llround(v.toDouble())));
    case FieldType::Float:
        if (isText)
            return numberFromText(t, v.toString());
        return v.toDouble();
    case FieldType::Boolean:
        if (isText) {
            QString s = v.toString().trimmed().toLower();
            // Any other text, the empty one included, is false and raises no error.
            return QVariant(s == u"1" || s == u"t" || s == u"true" || s == u"s" || s == u"sim" || s == u"y");
        }
        return QVariant(v.toBool());
    case FieldType::Date:
        if (id == QMetaType::QDateTime) return v.toDateTime().date();
        if (isText) {
            // Day first, then ISO: "05/03/2024" is 5 March, and "2024-03-05" fails the first form
            // and is read by the second.
            QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
            return d.isValid() ? QVariant(d) : QVariant(QDate::fromString(v.toString().trimmed(), Qt::ISODate));
        }
        return v.toDate();
    case FieldType::DateTime:
        if (id == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        if (isText) {
            QString s = v.toString().trimmed();
            // Each format must match the whole text, so "09/03/2024" fails the first two and the
            // third gives it midnight.
            for (const char *fmt : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
                QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
                if (dt.isValid()) return dt;
            }
            return QDateTime::fromString(s, Qt::ISODateWithMs);
        }
        return v.toDateTime();
    case FieldType::Time:
        if (id == QMetaType::QDateTime) return v.toDateTime().time();
        return v.toTime();
    case FieldType::Blob:
        return v.toByteArray();
    case FieldType::Unknown:
        break;
    }
    // With no declared type the value stays as it came; Param::setValue avoids this for non-null
    // values by calling guess first.
    return v;
}

// Callers ask only for non-null values, so a null of undeclared type stays Unknown and is sent
// with OID 0.
FieldType guess(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return FieldType::Integer;
    case QMetaType::Double: case QMetaType::Float: return FieldType::Float;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return FieldType::String;
    }
}

QByteArray encode(FieldType t, const QVariant &v)
{
    switch (t) {
    case FieldType::Integer: return QByteArray::number(v.toLongLong());
    case FieldType::Float: {
        double d = v.toDouble();
        // Tested before the general case so that these go out in the spelling the server reads.
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        // Shortest text that reads back as the same double: 0.1 goes as 0.1, not 0.1000000000000000055.
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Boolean: return v.toBool() ? "true" : "false";
    // A QDate has no time to format, so the zeros are copied as they stand and the text fits the
    // timestamp type that paramOid gives a Date.
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
    // Writes the value's own clock reading without an offset: nothing is converted to local time,
    // and fractions stop at milliseconds.
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    // Raw bytes, not hex: ParamBinding::add marks a Blob as binary and passes its length, so zero
    // bytes inside it survive.
    case FieldType::Blob: return v.toByteArray();
    case FieldType::String: case FieldType::Unknown: break;
    }
    return v.toString().toUtf8();
}

} // namespace platform::pgtype
