/*
 * Converts between field values and masked date text, while DbEdit decides when to load and write.
 * The text is the same with or without focus, because the focus argument is ignored.
 */
#include "DbDateEdit.h"

#include "TextInput.h"

#include "platform/dataset/DisplayFormat.h"

namespace platform {

DbDateEdit::DbDateEdit(QWidget *parent) : DbEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999"));
}

DbDateEdit::DbDateEdit(DataSource *source, const QString &fieldName, QWidget *parent) : DbDateEdit(parent)
{
    setDataField(fieldName);
    setDataSource(source);
}

QDate DbDateEdit::date() const
{
    return input::parseDate(text()).value_or(QDate());
}

static QString dateText(const QDate &d)
{
    return d.isValid() ? display::formatDateTime(display::shortDateFormat, QDateTime(d, QTime(0, 0))) : QString();
}

QString DbDateEdit::textFor(const Field &field, bool) const
{
    if (field.type() == FieldType::String)
        return dateText(input::parseDate(field.asString()).value_or(QDate()));
    return dateText(field.asDate());
}

QVariant DbDateEdit::valueFor(const Field &field, const QString &text) const
{
    // Every type but DateTime is parsed as Date, a String field included, so its text must be a
    // date too. An invalid result, as from an empty mask, skips the formatting below and is
    // returned as it is.
    const QVariant v = input::valueFor(field.type() == FieldType::DateTime ? FieldType::DateTime : FieldType::Date, text);
    if (field.type() == FieldType::String && v.isValid())
        return dateText(v.toDate());   // a text field keeps the date as it is shown
    return v;
}

} // namespace platform
