#include "FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform::pgtype {

namespace oid {
enum : unsigned {
    Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25,
    Oid = 26, Float4 = 700, Float8 = 701, Unknown = 705, Bpchar = 1042, Varchar = 1043,
    Date = 1082, Time = 1083, Timestamp = 1114, TimestampTz = 1184, Numeric = 1700
};
}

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
    const int y = digits(t, len, 0, 4), m = digits(t, len, 5, 2), d = digits(t, len, 8, 2);
    if (y < 0 || m < 0 || d < 0 || len > 10)   // BC dates, years past 9999, infinity
        return QDate::fromString(QString::fromLatin1(t, len), Qt::ISODate);
    return QDate(y, m, d);
}

static QTime parseTime(const char *t, int len, int *consumed)
{
    const int h = digits(t, len, 0, 2), mi = digits(t, len, 3, 2), se = digits(t, len, 6, 2);
    int i = 8, ms = 0;
    if (i < len && t[i] == '.') {
        int scale = 100;
        for (++i; i < len && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10)
            ms += (t[i] - '0') * scale;
    }
    *consumed = i;
    return (h < 0 || mi < 0 || se < 0) ? QTime() : QTime(h, mi, se, ms);
}

static QDateTime parseTimestamp(const char *t, int len)
{
    if (len < 19 || t[10] != ' ')
        return QDateTime::fromString(QString::fromLatin1(t, len), Qt::ISODate);
    const QDate d = parseDate(t, 10);
    int used = 0;
    const QTime time = parseTime(t + 11, len - 11, &used);
    QDateTime dt(d, time);
    const int tz = 11 + used;
    if (tz < len && (t[tz] == '+' || t[tz] == '-')) {   // timestamptz: shown in local time
        int secs = digits(t, len, tz + 1, 2) * 3600;
        if (tz + 5 < len + 1 && tz + 3 < len && t[tz + 3] == ':')
            secs += digits(t, len, tz + 4, 2) * 60;
        dt.setTimeZone(QTimeZone(t[tz] == '-' ? -secs : secs));
        dt = dt.toLocalTime();
    }
    return dt;
}

QVariant decode(FieldType t, const char *text, int len)
{
    switch (t) {
    case FieldType::Integer: return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
    case FieldType::Float: {
        // the server writes C form; strtod would read it in the process locale (pt_BR: "4.5" is 4)
        double d = 0;
        std::from_chars(text, text + len, d);
        return QVariant(d);
    }
    case FieldType::Boolean: return QVariant(text[0] == 't');
    case FieldType::Date: return QVariant(parseDate(text, len));
    case FieldType::DateTime: return QVariant(parseTimestamp(text, len));
    case FieldType::Time: {
        int used = 0;
        return QVariant(parseTime(text, len, &used));
    }
    case FieldType::Blob:
        if (len >= 2 && text[0] == '\\' && text[1] == 'x')
            return QVariant(QByteArray::fromHex(QByteArray::fromRawData(text + 2, len - 2)));
        return QVariant(QByteArray(text, len));
    case FieldType::String: case FieldType::Unknown: break;
    }
    return QVariant(QString::fromUtf8(text, len));
}

// Numbers typed or shown in Brazilian form ("1.234,5") as well as in C form ("1234.5").
static bool toDouble(const QString &s, double *out)
{
    QString t = s.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok;
}

QVariant coerce(FieldType t, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int id = v.metaType().id();
    const bool isText = id == QMetaType::QString || id == QMetaType::QByteArray;
    switch (t) {
    case FieldType::String:
        if (id == QMetaType::Double) // no "1e+06" nor 17 digits of noise in a text column
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return v.toString();
    case FieldType::Integer: {
        double d = 0;
        if (isText) {
            if (!toDouble(v.toString(), &d)) return {};
        } else {
            d = v.toDouble();
        }
        return QVariant(qlonglong(std::llround(d)));
    }
    case FieldType::Float: {
        double d = 0;
        if (isText) {
            if (!toDouble(v.toString(), &d)) return {};
            return d;
        }
        return v.toDouble();
    }
    case FieldType::Boolean:
        if (isText) {
            QString s = v.toString().trimmed().toLower();
            return QVariant(s == u"1" || s == u"t" || s == u"true" || s == u"s" || s == u"sim" || s == u"y");
        }
        return QVariant(v.toBool());
    case FieldType::Date:
        if (id == QMetaType::QDateTime) return v.toDateTime().date();
        if (isText) {
            QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
            return d.isValid() ? QVariant(d) : QVariant(QDate::fromString(v.toString().trimmed(), Qt::ISODate));
        }
        return v.toDate();
    case FieldType::DateTime:
        if (id == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        if (isText) {
            QString s = v.toString().trimmed();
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
    return v;
}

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
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        // Shortest text that reads back as the same double: 0.1 goes as 0.1, not 0.1000000000000000055.
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Boolean: return v.toBool() ? "true" : "false";
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case FieldType::Blob: return v.toByteArray();
    case FieldType::String: case FieldType::Unknown: break;
    }
    return v.toString().toUtf8();
}

} // namespace platform::pgtype
