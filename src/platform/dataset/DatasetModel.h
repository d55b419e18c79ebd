#pragma once
// A table model over a dataset, for grids. One model row per dataset row; the columns are the
// dataset's fields, or the ones chosen with setColumns() (by field name, with a title).
//   DisplayRole    the field's display text (its display format: 1.234,500)
//   EditRole       the typed value
//   TextAlignment  numbers and dates right, text left
// Edits, inserts, deletes and reopening of the dataset show at once. The model only reads;
// edits go through the dataset.

#include "Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace platform {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;   // the field's display label when empty
        Qt::Alignment titleAlignment = {};   // empty: the view's default
    };

    explicit DatasetModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);
    void setColumns(const QList<Column> &columns);   // empty: every field
    // A new title for a chosen column (a language change); the rows stay.
    void setColumnTitle(int column, const QString &title);
    // What a column without a title of its own shows for its field's display label (a
    // translation); refreshTitles() asks the views to show the titles again.
    void setLabelText(std::function<QString(const QString &)> labelText) { m_labelText = std::move(labelText); }
    void refreshTitles();
    // The field shown in a column; null while the dataset is closed or has no such field.
    Field *fieldAt(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void reset();
    QPointer<Dataset> m_dataset;
    QList<Column> m_columns;
    std::function<QString(const QString &)> m_labelText;
    QList<int> m_fieldIndex;   // per column, the field index (-1: not there)
    int m_rows = 0;            // as last announced to views
};

} // namespace platform
