#pragma once
// Value types of fields and parameters, and how each maps onto PostgreSQL.
//
//   type      QVariant held   sent as parameter      read from column types
//   String    QString         text ('' goes as null) text, varchar, char, name, others
//   Integer   qlonglong       int8                   int2, int4, int8, oid
//   Float     double          numeric (so an index   numeric, float4, float8
//                             on a numeric column is used)
//   Boolean   bool            bool                   bool
//   Date      QDate           timestamp              date
//   DateTime  QDateTime       timestamp              timestamp, timestamptz (orafce's date)
//   Time      QTime           time                   time
//   Blob      QByteArray      bytea (binary)         bytea
//
// A null value is an invalid QVariant; conversions never turn it into a zero.
//
// Nothing here follows the process locale (a Brazilian workstation's has a decimal comma):
// numbers travel to and from the server in C form. Text given for a number (a user's typing, a
// program's assignment) is read by one rule, parseNumber.
//
// A date-time read from the server is local wall-clock time. It is built with the local offset
// from UTC of its day, looked up once per day rather than once per value (without TZ in the
// environment the C library reads the zone file again at every conversion); a day with a
// change of offset is converted value by value. Such a value compares equal to the local
// QDateTime of the same date and time.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Time, Blob };

namespace pgtype {

FieldType fromOid(unsigned oid);
// Type OID a parameter of this type is sent with; 0 (let the server decide) for Unknown.
unsigned paramOid(FieldType type);
// The most characters a column of this type and type modifier (PQfmod) holds: n for varchar(n)
// and char(n); 0 when the type sets no limit.
int characterLimit(unsigned oid, int modifier);
// Column value in libpq's text format to the QVariant of the field type.
QVariant decode(FieldType type, const char *text, int length);
// A QVariant of any kind brought to the field type (the rules of Field::setValue). Text for an
// Integer or Float is read by parseNumber, empty text being null; InputError (DbError.h) when it
// is no number, or no whole number for an Integer.
QVariant coerce(FieldType type, const QVariant &value);
// A number written by a user, in Brazilian form: ',' is the decimal comma and '.' groups
// thousands ("1.234,5" and "1234,5" are 1234.5). Without a comma, a '.' that groups three
// digits is a thousands separator ("12.345" is 12345) and a single other '.' a decimal point,
// as the numeric keypad types it ("2.5"); an exponent is allowed there ("1e+20"). Blanks and a
// leading sign are allowed. Nothing else is a number.
std::optional<double> parseNumber(const QString &text);
// Forgets the local offsets looked up so far (called when a result is opened, so that a change
// of the machine's time zone shows from the next query on).
void forgetLocalOffsets();
// The type a value of unknown declared type travels as.
FieldType guess(const QVariant &value);
// Parameter value in the format it is sent in (text; bytes for Blob). Value must be non-null.
QByteArray encode(FieldType type, const QVariant &value);

} // namespace pgtype
} // namespace platform
