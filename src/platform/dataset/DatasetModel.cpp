/*
 * Relays a dataset's signals to Qt views as model notifications and reads cell values from the
 * dataset on demand. reset() rebuilds the two things kept between calls, the map from model column
 * to field index and the row count views were last told. data() and headerData() find their field
 * through that map by way of fieldAt(). Cell values are not stored here, so a changed row needs
 * only a dataChanged signal.
 */
#include "DatasetModel.h"

namespace platform {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(Dataset *dataset)
{
    // The lambdas below are connected with this model as context, so this one call drops them too;
    // otherwise the former dataset would go on changing the row count.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::rowsReset, this, &DatasetModel::reset);
        connect(dataset, &Dataset::rowChanged, this, [this](int row) {
            // A row beyond the announced count is ignored, since views hold no index for it.
            if (row >= 0 && row < m_rows)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // Qt wants rowCount() to give the old count until the insert is under way, so m_rows
        // changes only once the dataset reports the row as inserted, between the begin and end
        // calls. Removal follows the same order.
        connect(dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
        connect(dataset, &Dataset::rowInserted, this, [this] {
            m_rows = m_dataset->recordCount();
            endInsertRows();
        });
        connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
        connect(dataset, &Dataset::rowRemoved, this, [this] {
            m_rows = m_dataset->recordCount();
            endRemoveRows();
        });
        // QPointer is already null when destroyed is emitted, so reset() sees no dataset and
        // leaves the model with no rows.
        connect(dataset, &QObject::destroyed, this, &DatasetModel::reset);
    }
    reset();
}

void DatasetModel::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    reset();
}

void DatasetModel::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].title == title)
        return;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void DatasetModel::refreshTitles()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DatasetModel::reset()
{
    beginResetModel();
    m_fieldIndex.clear();
    const bool active = m_dataset && m_dataset->isActive();
    m_rows = active ? m_dataset->recordCount() : 0;
    if (active) {
        if (m_columns.isEmpty()) {
            for (int i = 0; i < m_dataset->fieldCount(); ++i)
                m_fieldIndex << i;
        } else {
            // A chosen column whose field is missing keeps its place with -1, so later columns do
            // not shift; its cells stay empty.
            for (const Column &c : m_columns) {
                Field *f = m_dataset->findField(c.field);
                m_fieldIndex << (f ? f->index() : -1);
            }
        }
    }
    endResetModel();
}

Field *DatasetModel::fieldAt(int column) const
{
    // Out-of-range columns also give -1 here, so callers need no bounds check of their own.
    const int i = m_fieldIndex.value(column, -1);
    return (i >= 0 && m_dataset && m_dataset->isActive()) ? &m_dataset->field(i) : nullptr;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Chosen columns remain while the dataset is closed, which keeps the headers visible; without
    // them the count follows the fields and drops to 0.
    return m_columns.isEmpty() ? int(m_fieldIndex.size()) : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    Field *f = fieldAt(index.column());
    if (!f || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_dataset->displayTextAt(index.row(), f->index());
    case Qt::EditRole:
        return m_dataset->valueAt(index.row(), f->index());
    case Qt::TextAlignmentRole:
        switch (f->type()) {
        case FieldType::Integer: case FieldType::Float: case FieldType::Date:
        case FieldType::DateTime: case FieldType::Time:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section < m_columns.size()
        && m_columns[section].titleAlignment)
        return int(m_columns[section].titleAlignment);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The title is chosen in order: the column's own, then the field's display label passed
    // through m_labelText if set, then the bare field name when no field can be reached.
    if (!m_columns.isEmpty() && section < m_columns.size() && !m_columns[section].title.isEmpty())
        return m_columns[section].title;
    if (Field *f = fieldAt(section))
        return m_labelText ? m_labelText(f->displayLabel()) : f->displayLabel();
    return section < m_columns.size() ? QVariant(m_columns[section].field) : QVariant();
}

} // namespace platform
