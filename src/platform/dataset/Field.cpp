/*
 * Gives typed and textual access to one column while the dataset holds the values. Reads and
 * assignments go to the dataset with this field's index, so they follow its current row and edit
 * buffer. textOf() works on a value passed in, which lets it format rows other than the current
 * one.
 */
#include "Field.h"

#include "Dataset.h"
#include "DisplayFormat.h"

#include <cmath>

namespace platform {

QVariant Field::value() const { return m_ds->currentValue(m_index); }
QVariant Field::oldValue() const { return m_ds->currentOldValue(m_index); }
// The value is converted before it reaches the dataset; the final true marks the assignment as a
// user's change.
void Field::setValue(const QVariant &v) { m_ds->assign(m_index, pgtype::coerce(m_type, v), true); }

qlonglong Field::asInteger() const
{
    const QVariant v = value();
    // Floats round to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    return m_type == FieldType::Float ? qlonglong(std::llround(v.toDouble())) : v.toLongLong();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes midnight of that day.
    return v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

QString Field::asString() const { return textOf(value(), false); }

QString Field::textOf(const QVariant &v, bool useFormat) const
{
    // Null gives empty text for every type, so a null Boolean shows neither of its two texts.
    if (!v.isValid())
        return {};
    const QString mask = useFormat ? m_displayFormat : QString();
    switch (m_type) {
    case FieldType::Float:
    case FieldType::Integer:
        // Unmasked integers skip the conversion to double, which is exact only up to 2^53.
        if (mask.isEmpty())
            return m_type == FieldType::Integer ? QString::number(v.toLongLong())
                                                : display::generalFloat(v.toDouble());
        return display::formatFloat(mask, v.toDouble());
    case FieldType::Date:
        return display::formatDateTime(mask.isEmpty() ? display::shortDateFormat : mask,
                                       QDateTime(v.toDate(), QTime(0, 0)));
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // Without a mask a midnight value is a plain date, as dates stored in date-times are.
        const QString m = !mask.isEmpty() ? mask
                          : dt.time() == QTime(0, 0) ? display::shortDateFormat
                                                     : display::dateTimeFormat;
        return display::formatDateTime(m, dt);
    }
    // formatDateTime() needs a full date-time, so a fixed day is supplied; it shows only if the
    // mask asks for date parts.
    case FieldType::Time:
        return display::formatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask,
                                       QDateTime(QDate(2000, 1, 1), v.toTime()));
    case FieldType::Boolean: {
        const QStringList parts = (mask.isEmpty() ? QStringLiteral("True;False") : mask).split(QLatin1Char(';'));
        // value() returns an empty string when the mask has no second part, so false then shows as
        // nothing.
        return v.toBool() ? parts.value(0) : parts.value(1);
    }
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return v.toString();
}

} // namespace platform
