#include "TextInput.h"

#include "platform/dataset/DisplayFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace platform::input {

std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QVariant valueFor(FieldType type, const QString &text)
{
    const QString t = text.trimmed();
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
        return pgtype::coerce(type, t);   // the dataset layer's one rule for numbers as text
    case FieldType::Date:
    case FieldType::DateTime: {
        // A masked date edit leaves its separators in an empty text.
        if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
            return {};
        if (const auto d = parseDate(t))
            return type == FieldType::Date ? QVariant(*d) : QVariant(QDateTime(*d, QTime(0, 0)));
        if (type == FieldType::DateTime) {   // a date with its time, as a date-time shows
            const QVariant dt = pgtype::coerce(type, t);
            if (dt.toDateTime().isValid())
                return dt;
        }
        throw InputError(QCoreApplication::translate("platform::input", "'%1' não é uma data válida").arg(t));
    }
    case FieldType::Boolean:
    case FieldType::Time:
    case FieldType::Blob:
        return t.isEmpty() ? QVariant() : QVariant(t);
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    // Text keeps what the user typed, blanks included; an empty text stores null as the
    // database would for ''.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString editText(const Field &field)
{
    const QVariant v = field.value();
    if (!v.isValid())
        return {};
    switch (field.type()) {
    case FieldType::Float:
        return display::generalFloat(v.toDouble());
    case FieldType::Date:
        return display::formatDateTime(display::shortDateFormat, field.asDateTime());
    default:   // a date-time shows its time unless it is midnight
        return field.textOf(v, false);
    }
}

} // namespace platform::input
