#pragma once
// Where a report reads its rows. The engine knows nothing of datasets or SQL: it asks how many
// rows there are, moves to one, and reads named fields of the current row. Field names are
// compared without regard to case, as database columns come back in lower case.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::report {

class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual int rowCount() const = 0;
    // Makes `row` (0-based) the current row; false when it does not exist.
    virtual bool moveTo(int row) = 0;
    // Value of a field of the current row; an invalid or null QVariant prints as nothing.
    virtual QVariant value(const QString &field) const = 0;
    // Declared type of a field (QMetaType::Double, QMetaType::QDate, ...); UnknownType if none.
    virtual QMetaType::Type fieldType(const QString &field) const = 0;
    // The text the source itself shows for a field of the current row (a grid's display
    // format); a null string when it has no display of its own.
    virtual QString displayText(const QString &field) const
    {
        Q_UNUSED(field);
        return {};
    }
};

// Rows held in memory: for reports built from values at hand, tests and benchmarks.
class ReportTableSource : public ReportDataSource
{
public:
    ReportTableSource() = default;
    // Every row must have one value per field, in the order of `fields`.
    explicit ReportTableSource(QStringList fields, QList<QMetaType::Type> types = {});

    void addRow(QVariantList values);
    void clear() { m_rows.clear(); m_current = -1; }

    int rowCount() const override { return int(m_rows.size()); }
    bool moveTo(int row) override;
    QVariant value(const QString &field) const override;
    QMetaType::Type fieldType(const QString &field) const override;

private:
    int indexOf(const QString &field) const;

    QStringList m_fields;
    QList<QMetaType::Type> m_types;
    QList<QVariantList> m_rows;
    int m_current = -1;
};

} // namespace platform::report
