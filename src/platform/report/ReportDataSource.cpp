/*
 * Holds report rows in memory and serves the current row's values by field name. Rows are added
 * with addRow(), moveTo() picks one, and value() reads from it; until the first successful move,
 * value() gives null.
 */
#include "ReportDataSource.h"

namespace platform::report {

ReportTableSource::ReportTableSource(QStringList fields, QList<QMetaType::Type> types)
    : m_fields(std::move(fields)), m_types(std::move(types))
{
}

void ReportTableSource::addRow(QVariantList values)
{
    // Short rows are filled with null values and long ones cut, so any column found by indexOf()
    // exists in every row.
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

bool ReportTableSource::moveTo(int row)
{
    // A refused move leaves the current row as it was.
    if (row < 0 || row >= m_rows.size())
        return false;
    m_current = row;
    return true;
}

int ReportTableSource::indexOf(const QString &field) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant ReportTableSource::value(const QString &field) const
{
    const int column = indexOf(field);
    if (column < 0 || m_current < 0)
        return {};
    return m_rows.at(m_current).at(column);
}

QMetaType::Type ReportTableSource::fieldType(const QString &field) const
{
    const int column = indexOf(field);
    if (column < 0)
        return QMetaType::UnknownType;
    // The type list may be shorter than the field list; columns beyond it are judged by their
    // values.
    if (column < m_types.size())
        return m_types.at(column);
    // Without declared types, the first non-null value tells.
    for (const QVariantList &row : m_rows)
        if (!row.at(column).isNull())
            return QMetaType::Type(row.at(column).metaType().id());
    return QMetaType::UnknownType;
}

} // namespace platform::report
