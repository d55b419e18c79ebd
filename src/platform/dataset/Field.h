#pragma once
// One column of an open dataset, seen at the dataset's current row.
//
// value() is what the user sees now (the edit buffer while editing); oldValue() is the value
// as last fetched or committed to the database, which is what the update statements receive as
// OLD_<field>. isModified() is set by an assignment since the current edit or insert began
// (defaults set in the new-record event do not count) and cleared by post and cancel.
//
// Field objects belong to their dataset; reopening with the same column names keeps them.

#include "FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform {

class Dataset;

class Field {
public:
    Field(Dataset *dataset, int index, QString name, FieldType type)
        : m_ds(dataset), m_index(index), m_name(std::move(name)), m_type(type) {}

    Dataset *dataset() const { return m_ds; }
    int index() const { return m_index; }
    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    bool isBlob() const { return m_type == FieldType::Blob; }
    // The most characters the column holds (varchar(n), char(n)); 0 when it sets no limit.
    int size() const { return m_size; }

    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const { return !value().isValid(); }
    // Typed reads: null gives 0, empty text, an invalid date.
    QString asString() const;          // the text a user would read, without display format
    double asFloat() const { return value().toDouble(); }
    qlonglong asInteger() const;
    bool asBoolean() const { return value().toBool(); }
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const { return value().toByteArray(); }

    // Assigns in edit or insert state (DatasetError otherwise); converted to the field's type.
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }
    bool isModified() const { return m_modified; }

    // Display: format mask per type (DisplayFormat.h); a Boolean takes "true text;false text".
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &mask) { m_displayFormat = mask; }
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString &label) { m_label = label; }
    QString displayText() const { return textOf(value(), true); }
    // Any value of this field as text; with the display format or without it.
    QString textOf(const QVariant &v, bool useDisplayFormat) const;

private:
    friend class Dataset;
    Dataset *m_ds;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_displayFormat, m_label;
    bool m_modified = false;
    int m_size = 0;
};

} // namespace platform
