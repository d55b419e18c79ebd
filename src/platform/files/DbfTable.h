#pragma once
// dBASE III tables (.DBF) through shapelib, for collector files and their converters.
//
// Values travel as QVariant: a text field (C) as QString in Windows-1252, trailing blanks
// removed; a numeric field (N, F) as double; a date field (D) as QDate; a logical field (L) as
// bool; any other field as its raw text. A blank field is null (dBASE has no other null).
// Numbers are read and written here, not by shapelib, whose conversions follow the process
// locale (a Brazilian workstation would write 12,5). Records marked deleted are kept in the
// count; isDeleted() tells them apart.
//
// A table is checked before shapelib sees it (header, field descriptors and file size agree),
// so a damaged file gives a DbfError naming it instead of a read past the end. A table written
// here is dated, in its header, the day it is written.

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace platform {

class DbfError : public std::runtime_error {
public:
    explicit DbfError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

class DbfTable {
public:
    enum class Type { Text, Number, Date, Logical, Other };
    struct Field {
        QString name;
        Type type = Type::Text;
        int width = 0;
        int decimals = 0;
    };

    // Opens an existing table to read it.
    static DbfTable open(const QString &path);
    // Creates a table with these fields. It is written beside `path` (NewFile.h) and replaces
    // any file or link of that name when closed; a table not closed leaves nothing. Names up
    // to 10 characters; text up to 254 wide, numbers up to 19 with fewer decimals than width.
    static DbfTable create(const QString &path, const QList<Field> &fields);

    DbfTable(DbfTable &&other) noexcept;
    DbfTable &operator=(DbfTable &&other) noexcept;
    ~DbfTable();

    QString path() const { return m_path; }
    const QList<Field> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;   // without regard to case; -1 when absent
    int recordCount() const;

    bool isDeleted(int record) const;
    QVariant value(int record, int field) const;
    // The field's characters as the table holds them, without the blanks around: the value as
    // written, for messages.
    QString text(int record, int field) const;

    // Writes a record after the last one: one value per field, null for a blank field. Text is
    // cut to the field's width; a number that does not fit its width is an error.
    void append(const QVariantList &values);
    // Writes the header and closes the file; a write that failed is reported here.
    void close();

private:
    struct Handle;
    DbfTable(QString path, QList<Field> fields, std::unique_ptr<Handle> handle, bool writing);
    QString raw(int record, int field) const;

    QString m_path;
    QList<Field> m_fields;
    std::unique_ptr<Handle> m_handle;
    bool m_writing = false;
    int m_written = 0;
};

} // namespace platform
