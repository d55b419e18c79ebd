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

#include <QByteArray>
#include <QVariant>

namespace platform {

enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Time, Blob };

namespace pgtype {

FieldType fromOid(unsigned oid);
// Type OID a parameter of this type is sent with; 0 (let the server decide) for Unknown.
unsigned paramOid(FieldType type);
// Column value in libpq's text format to the QVariant of the field type.
QVariant decode(FieldType type, const char *text, int length);
// A QVariant of any kind brought to the field type (the rules of Field::setValue).
QVariant coerce(FieldType type, const QVariant &value);
// The type a value of unknown declared type travels as.
FieldType guess(const QVariant &value);
// Parameter value in the format it is sent in (text; bytes for Blob). Value must be non-null.
QByteArray encode(FieldType type, const QVariant &value);

} // namespace pgtype
} // namespace platform
