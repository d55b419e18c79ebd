#pragma once
// Reading what a user typed into a field, in the module's Brazilian form whatever the locale:
// numbers by the dataset layer's rule (pgtype::parseNumber: "1.234,5", "1234,5") and dates
// "dd/mm/yyyy" (a two-digit year is 1950 to 2049).

#include "platform/dataset/DbError.h"
#include "platform/dataset/Field.h"

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

namespace input {

std::optional<QDate> parseDate(const QString &text);

// The value to store for text typed into a field of that type; empty text is null.
// Throws InputError with a message for the user when the text is not a value of the type.
QVariant valueFor(FieldType type, const QString &text);

// The text a field's value is edited as: no display format, numbers with a decimal comma and
// no grouping (1234,5), dates dd/mm/yyyy (a date-time with its time when not midnight).
QString editText(const Field &field);

} // namespace input
} // namespace platform
