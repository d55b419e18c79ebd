/*
 * Answers a report's questions about rows and fields from a dataset, keeping a row number of its
 * own. A successful moveTo sets the row that value and displayText then read, while the dataset
 * stays where it is. The pointer clears itself when the dataset is destroyed, and a missing or
 * closed dataset counts as having no rows.
 */
#include "ReportDatasetSource.h"

#include "platform/dataset/Dataset.h"

namespace platform::report {

// Without an open dataset the row is -1, so values read as invalid until moveTo succeeds.
ReportDatasetSource::ReportDatasetSource(const platform::Dataset *dataset)
    : m_dataset(dataset), m_row(dataset && dataset->isActive() ? dataset->currentRow() : -1)
{
}

int ReportDatasetSource::rowCount() const
{
    return m_dataset && m_dataset->isActive() ? m_dataset->recordCount() : 0;
}

bool ReportDatasetSource::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    m_row = row;
    return true;
}

QVariant ReportDatasetSource::value(const QString &field) const
{
    const platform::Field *f = m_dataset ? m_dataset->findField(field) : nullptr;
    if (!f || m_row < 0)
        return {};
    return m_dataset->valueAt(m_row, f->index());
}

QString ReportDatasetSource::displayText(const QString &field) const
{
    const platform::Field *f = m_dataset ? m_dataset->findField(field) : nullptr;
    if (!f || m_row < 0)
        return QString();
    const QString text = m_dataset->displayTextAt(m_row, f->index());
    // ReportLayout takes a null string as "no display" and falls back to the mask, so a field
    // shown as blank must come back empty but not null.
    return text.isNull() ? QStringLiteral("") : text;
}

QMetaType::Type ReportDatasetSource::fieldType(const QString &field) const
{
    // Needs no current row: the layout asks for types while preparing, before it moves to row 0.
    const platform::Field *f = m_dataset ? m_dataset->findField(field) : nullptr;
    if (!f)
        return QMetaType::UnknownType;
    switch (f->type()) {
    case platform::FieldType::String: return QMetaType::QString;
    case platform::FieldType::Integer: return QMetaType::LongLong;
    case platform::FieldType::Float: return QMetaType::Double;
    case platform::FieldType::Boolean: return QMetaType::Bool;
    case platform::FieldType::Date: return QMetaType::QDate;
    case platform::FieldType::DateTime: return QMetaType::QDateTime;
    case platform::FieldType::Time: return QMetaType::QTime;
    case platform::FieldType::Blob: return QMetaType::QByteArray;
    case platform::FieldType::Unknown: break;
    }
    return QMetaType::UnknownType;
}

} // namespace platform::report
