#pragma once
// A data grid over a dataset: one row per dataset row, columns defined by the window (field,
// title, width, alignment, visibility, title alignment), values in the fields' display
// formats. The grid's current row is the dataset's current row, both ways: clicking a row
// scrolls the dataset, scrolling the dataset moves the grid.
//
// Signals for the window: titleClicked with the column's definition (to sort by its field),
// dblClick (double click anywhere in the grid). Keys other than the view's own are the
// window's business (an event filter); selectNextColumn() is the move an Enter makes in a grid.
//
// The grid does not edit in place (edits go through bound controls and editor windows);
// readOnly is the state a view-only window sets and restores, kept for it.

#include "platform/dataset/DatasetModel.h"

#include <QElapsedTimer>
#include <QTableView>

namespace platform {

struct GridColumn {
    QString field;
    QString title;                 // the field's display label when empty
    int width = -1;                // pixels; -1 the grid's default
    Qt::Alignment alignment = {};  // empty: numbers and dates right, text left
    bool visible = true;
    Qt::Alignment titleAlignment = {};   // empty: the grid's title alignment
};

class DbGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int DefaultColumnWidth = 64;

    explicit DbGrid(QWidget *parent = nullptr);

    Dataset *dataset() const { return m_model->dataset(); }
    void setDataset(Dataset *dataset);
    DatasetModel *datasetModel() const { return m_model; }

    QList<GridColumn> columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);   // empty: every field, default widths
    int columnIndex(const QString &fieldName) const;      // -1 when absent
    // The titles of these columns, matched by field, for the window's language; widths,
    // visibility and the rows stay as they are.
    void setColumnTitles(const QList<GridColumn> &columns);
    void setColumnVisible(int column, bool visible);
    void setTitleAlignment(Qt::Alignment alignment);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The whole row is highlighted instead of the current cell.
    void setRowSelect(bool on);

    // Typing in the grid finds a row: the first one whose text in one of these fields starts
    // with what was typed (letters in any case; keys typed within the application's keyboard
    // input interval add to the search). Empty: typing finds nothing.
    void setSearchFields(const QStringList &fields) { m_searchFields = fields; }
    QStringList searchFields() const { return m_searchFields; }
    // The search as typed so far (empty when it has lapsed).
    QString searchText() const;

    // The current column (model index); -1 without a current cell.
    int selectedColumn() const;
    void setSelectedColumn(int column);
    // One visible column to the right; from the last visible column to the first.
    void selectNextColumn();

signals:
    void titleClicked(const platform::GridColumn &column);
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void keyboardSearch(const QString &search) override;

private:
    void applyColumns();
    void followDataset();
    GridColumn definitionOf(int column) const;

    DatasetModel *m_model;
    QList<GridColumn> m_columns;
    bool m_readOnly = false;
    int m_column = 0;              // the selected column, also while there is no row
    bool m_syncing = false;        // moving the grid to the dataset's row
    bool m_removing = false;       // rows going away move the cell by themselves
    QStringList m_searchFields;
    QString m_search;              // typed so far
    QElapsedTimer m_searchTyped;   // since the last key of the search
};

} // namespace platform

Q_DECLARE_METATYPE(platform::GridColumn)
