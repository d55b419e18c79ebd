#pragma once
// The link between a dataset and the controls bound to it: a control listens here instead of
// to the dataset, so that a window can point all its controls at another dataset at once.

#include "Dataset.h"

#include <QObject>
#include <QPointer>

namespace platform {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr) : QObject(parent) {}
    explicit DataSource(Dataset *dataset, QObject *parent = nullptr) : QObject(parent) { setDataset(dataset); }

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);
    Dataset::State state() const { return m_dataset ? m_dataset->state() : Dataset::State::Inactive; }

signals:
    void datasetChanged();      // another dataset was set
    void dataChanged();         // values shown may differ: the current row changed, rows came or went
    void stateChanged();        // inactive, browse, edit, insert
    void scrolled();            // the current row moved
    // The record shown is another one, its edit or insert ended, or the rows were read again:
    // text a control holds that it has not written to its field is void.
    void recordReset();

private:
    QPointer<Dataset> m_dataset;
};

} // namespace platform
