#pragma once
// Parameters of a statement: a name, a declared type and a value (null of that type when
// cleared). The type decides how the value travels (FieldType.h): declare floating-point for
// keys of numeric columns so the server compares numeric with numeric and uses the index.
//
// An empty text is bound as null, as the database the statements were written for treats ''
// (NVL(:x, ...), DECODE, TO_NUMBER and LPAD of an empty value see null). This holds for every
// value bound: query parameters and the field values of cached updates alike.

#include "FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace platform {

class Param {
public:
    explicit Param(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType type) { m_type = type; m_value = pgtype::coerce(type, m_value); }

    QVariant value() const { return m_value; }
    bool isNull() const { return !m_value.isValid(); }

    // Typed setters: each also declares the type.
    void setAsString(const QString &v) { set(FieldType::String, v); }
    void setAsInteger(qlonglong v) { set(FieldType::Integer, v); }
    void setAsFloat(double v) { set(FieldType::Float, v); }
    void setAsBoolean(bool v) { set(FieldType::Boolean, v); }
    void setAsDate(const QDate &v) { set(FieldType::Date, v); }
    void setAsDateTime(const QDateTime &v) { set(FieldType::DateTime, v); }
    void setAsBlob(const QByteArray &v) { set(FieldType::Blob, v); }
    // Keeps the declared type (converting to it); an undeclared type follows the value.
    void setValue(const QVariant &v);
    // Null of the given type (or of the declared one).
    void setNull(FieldType type) { m_type = type; m_value = QVariant(); }
    void clear() { m_value = QVariant(); }

private:
    void set(FieldType t, const QVariant &v) { m_type = t; m_value = pgtype::coerce(t, v); }
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

class Params {
public:
    int count() const { return int(m_list.size()); }
    Param &at(int i) { return m_list.at(size_t(i)); }
    const Param &at(int i) const { return m_list.at(size_t(i)); }
    Param *find(const QString &name);               // without regard to case; null when absent
    Param &byName(const QString &name);             // throws DatasetError when absent
    // Replaces the list by these names, keeping type and value of names already present.
    void rebuild(const QStringList &names);
    QStringList names() const;

    auto begin() { return m_list.begin(); }
    auto end() { return m_list.end(); }

private:
    std::vector<Param> m_list;
};

// The libpq arrays for one execution: values in order of $n, each with its type OID.
class ParamBinding {
public:
    void add(FieldType type, const QVariant &value);
    int count() const { return int(m_types.size()); }
    const unsigned *types() const { return m_types.data(); }
    const char *const *values() const;
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }

private:
    std::vector<unsigned> m_types;
    std::vector<QByteArray> m_data;
    std::vector<bool> m_null;
    mutable std::vector<const char *> m_ptrs;
    std::vector<int> m_lengths, m_formats;
};

} // namespace platform
