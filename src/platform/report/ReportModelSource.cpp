/*
 * Reads rows of an item model through a current row and field names. moveTo() sets the row that
 * value() and displayText() read, so it has to succeed before either returns data; fieldType()
 * needs no current row. Names become column numbers in columnOf(), and an unknown name yields an
 * empty result.
 */
#include "ReportModelSource.h"

#include <QAbstractItemModel>

namespace platform::report {

ReportModelSource::ReportModelSource(const QAbstractItemModel *model, QStringList fieldNames)
    : m_model(model), m_fields(std::move(fieldNames))
{
    if (m_fields.isEmpty() && model)
        for (int c = 0; c < model->columnCount(); ++c)
            m_fields << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

int ReportModelSource::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

bool ReportModelSource::moveTo(int row)
{
    // A rejected row leaves the previous one current.
    if (row < 0 || row >= rowCount())
        return false;
    m_row = row;
    return true;
}

int ReportModelSource::columnOf(const QString &field) const
{
    // Case is ignored, and of two columns with the same name the first wins.
    for (qsizetype c = 0; c < m_fields.size(); ++c)
        if (m_fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

QVariant ReportModelSource::value(const QString &field) const
{
    const int column = columnOf(field);
    if (!m_model || column < 0 || m_row < 0)
        return {};
    return m_model->data(m_model->index(m_row, column), Qt::EditRole);
}

QString ReportModelSource::displayText(const QString &field) const
{
    const int column = columnOf(field);
    if (!m_model || column < 0 || m_row < 0)
        return QString();
    const QString text = m_model->data(m_model->index(m_row, column), Qt::DisplayRole).toString();
    return text.isNull() ? QStringLiteral("") : text;
}

QMetaType::Type ReportModelSource::fieldType(const QString &field) const
{
    const int column = columnOf(field);
    if (!m_model || column < 0)
        return QMetaType::UnknownType;
    // The type is that of the first non-null value: a column holding null, null and the int 5
    // gives Int, an all-null column UnknownType.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QVariant v = m_model->data(m_model->index(r, column), Qt::EditRole);
        if (!v.isNull())
            return QMetaType::Type(v.metaType().id());
    }
    return QMetaType::UnknownType;
}

} // namespace platform::report
