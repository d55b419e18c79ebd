/*
 * Passes one dataset's signals on as the source's own. setDataset() cuts the old dataset's
 * connections before making the new ones, then emits its four closing signals even for a null
 * dataset, so listeners refresh then too. Setting the same dataset again emits nothing.
 */
#include "DataSource.h"

namespace platform {

void DataSource::setDataset(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::stateChanged, this, [this] {
            emit stateChanged();
            if (state() != Dataset::State::Edit && state() != Dataset::State::Insert)
                emit recordReset();   // an edit or insert ended: posted, cancelled or closed
        });
        connect(dataset, &Dataset::scrolled, this, [this] { emit scrolled(); emit dataChanged(); emit recordReset(); });
        connect(dataset, &Dataset::rowsReset, this, [this] { emit dataChanged(); emit recordReset(); });
        connect(dataset, &Dataset::rowInserted, this, &DataSource::dataChanged);
        connect(dataset, &Dataset::rowRemoved, this, &DataSource::dataChanged);
        connect(dataset, &Dataset::rowChanged, this, [this](int row) {
            // setCachedValueAt() also announces rows other than the current one; those do not
            // touch what the controls show.
            if (m_dataset && row == m_dataset->currentRow())
                emit dataChanged();
        });
        connect(dataset, &QObject::destroyed, this, [this] { emit datasetChanged(); emit dataChanged(); emit recordReset(); });
    }
    emit datasetChanged();
    emit dataChanged();
    emit stateChanged();
    emit recordReset();
}

} // namespace platform
