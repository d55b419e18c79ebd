/*
 * Keeps the view's current cell and the dataset's current row together, in both directions. A
 * scroll of the dataset or a model reset runs followDataset(), which moves the cell; a cell moved
 * in the view reaches currentChanged(), which moves the dataset. The flags m_syncing and
 * m_removing stop the second path while the cell moves for other reasons. Column definitions live
 * in m_columns and are applied again after each model reset, and m_column remembers the column
 * even while there is no current cell.
 */
#include "DbGrid.h"

#include "platform/services/HandlerGuard.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// A column's own alignment over the one the model gives by field type.
class AlignmentDelegate : public QStyledItemDelegate {
public:
    // Holds a pointer to the grid's own list, not a copy, so definitions replaced by setColumns()
    // take effect without a new delegate.
    AlignmentDelegate(const QList<GridColumn> *columns, QObject *parent)
        : QStyledItemDelegate(parent), m_columns(columns) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int c = index.column();
        if (c < m_columns->size() && m_columns->at(c).alignment)
            option->displayAlignment = m_columns->at(c).alignment;
    }

private:
    const QList<GridColumn> *m_columns;
};

} // namespace

DbGrid::DbGrid(QWidget *parent) : QTableView(parent), m_model(new DatasetModel(this))
{
    setModel(m_model);
    setItemDelegate(new AlignmentDelegate(&m_columns, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(definitionOf(column)); });
    // Connected after setModel(), so the view and its header have handled the reset before widths,
    // hidden columns and the current cell are set again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        followDataset();
    });
    // Ends what rowsAboutToBeRemoved() began; until then currentChanged() leaves the dataset
    // alone.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_removing = false; });
}

void DbGrid::setDataset(Dataset *dataset)
{
    if (Dataset *old = m_model->dataset())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataset(dataset);
    if (dataset)
        connect(dataset, &Dataset::scrolled, this, &DbGrid::followDataset);
    followDataset();
}

void DbGrid::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    QList<DatasetModel::Column> modelColumns;
    for (const GridColumn &c : columns)
        modelColumns << DatasetModel::Column{c.field, c.title, c.titleAlignment};
    m_model->setColumns(modelColumns);   // resets: applyColumns runs
}

void DbGrid::setColumnTitles(const QList<GridColumn> &columns)
{
    for (const GridColumn &c : columns)
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].field.compare(c.field, Qt::CaseInsensitive) == 0) {
                // The loop goes on after a match, so a field shown in two columns gets the new
                // title in both. The title is stored here as well as in the model because
                // titleClicked sends the definition from m_columns.
                m_columns[i].title = c.title;
                m_model->setColumnTitle(i, c.title);
            }
}

void DbGrid::applyColumns()
{
    for (int i = 0; i < m_model->columnCount(); ++i) {
        // A column without a definition gets the defaults of GridColumn: width -1, which becomes
        // 64 pixels, and visible.
        const GridColumn c = i < m_columns.size() ? m_columns[i] : GridColumn{};
        horizontalHeader()->resizeSection(i, c.width > 0 ? c.width : DefaultColumnWidth);
        setColumnHidden(i, !c.visible);
    }
}

int DbGrid::columnIndex(const QString &fieldName) const
{
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (definitionOf(i).field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DbGrid::setColumnVisible(int column, bool visible)
{
    // Recorded in the definition too, or the next model reset would bring back the old visibility
    // through applyColumns().
    if (column >= 0 && column < m_columns.size())
        m_columns[column].visible = visible;
    setColumnHidden(column, !visible);
}

void DbGrid::setTitleAlignment(Qt::Alignment alignment)
{
    horizontalHeader()->setDefaultAlignment(alignment);
}

void DbGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

GridColumn DbGrid::definitionOf(int column) const
{
    if (column >= 0 && column < m_columns.size())
        return m_columns[column];
    // Without a definition, as when setColumns() got an empty list, the column is described from
    // its field, so a title click still names the field to sort by.
    GridColumn c;
    if (const Field *f = m_model->fieldAt(column)) {
        c.field = f->name();
        c.title = f->displayLabel();
    }
    return c;
}

int DbGrid::selectedColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : (m_model->columnCount() > 0 ? m_column : -1);
}

void DbGrid::setSelectedColumn(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    // Stored before the check for a current cell, so a column chosen while there are no rows is
    // used once followDataset() finds one.
    m_column = column;
    const QModelIndex i = currentIndex();
    if (i.isValid())
        setCurrentIndex(m_model->index(i.row(), column));
}

void DbGrid::selectNextColumn()
{
    const int count = m_model->columnCount();
    const int from = selectedColumn();
    // The remainder wraps past the last column. With four columns and column 2 hidden, a move from
    // 1 tries 2, then stops at 3; from 3, (3 + 1) % 4 gives 0. With no columns the loop does not
    // run.
    for (int step = 1; step <= count; ++step) {
        const int c = (from + step) % count;
        if (!isColumnHidden(c)) {
            setSelectedColumn(c);
            return;
        }
    }
}

void DbGrid::followDataset()
{
    const Dataset *ds = m_model->dataset();
    const int row = ds && ds->isActive() ? ds->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    // The remembered column may lie beyond the end after the columns were replaced by fewer: 5
    // becomes 2 when three are left.
    m_column = qBound(0, m_column, m_model->columnCount() - 1);
    const QModelIndex target = m_model->index(row, m_column);
    if (currentIndex() == target)
        return;
    // setCurrentIndex() calls currentChanged() before it returns, and the flag keeps that call
    // from moving the dataset.
    m_syncing = true;
    setCurrentIndex(target);
    m_syncing = false;
    scrollTo(target);
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Done before the early return, so the column is remembered also when the dataset itself
    // caused the move.
    if (current.isValid())
        m_column = current.column();
    Dataset *ds = m_model->dataset();
    if (m_syncing || m_removing || !current.isValid() || !ds || !ds->isActive() || current.row() == ds->currentRow())
        return;
    // The dataset may refuse to leave its row (a failing post): the grid goes back to it.
    if (!HandlerGuard::run([&] { ds->moveTo(current.row()); }))
        followDataset();
}

void DbGrid::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Must be set before the base call, which may move the current cell off the rows going away;
    // that move would otherwise scroll the dataset.
    m_removing = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

QString DbGrid::searchText() const
{
    return m_searchTyped.isValid() && m_searchTyped.elapsed() <= QApplication::keyboardInputInterval() ? m_search
                                                                                                       : QString();
}

void DbGrid::keyboardSearch(const QString &search)
{
    Dataset *ds = dataset();
    if (m_searchFields.isEmpty() || !ds || !ds->isActive() || search.isEmpty())
        return;
    // The old search is read before the timer restarts, as a restart would make a lapsed search
    // look current. Typing "a" then "b" within the interval searches for "ab", after it for "b"
    // alone.
    m_search = searchText() + search;
    m_searchTyped.start();
    std::vector<int> columns;
    for (const QString &name : m_searchFields)
        if (const Field *f = ds->findField(name))
            columns.push_back(f->index());
    // Rows are read by index, so the dataset moves only once a match is found. Rows come before
    // fields: an earlier row matching in the last field wins over a later row matching in the
    // first. Without a match nothing moves, but the typed text is kept and the next key adds to
    // it.
    const int rows = ds->recordCount();
    for (int row = 0; row < rows; ++row)
        for (int c : columns)
            if (ds->field(c).textOf(ds->valueAt(row, c), false).startsWith(m_search, Qt::CaseInsensitive)) {
                if (row != ds->currentRow())
                    HandlerGuard::run([&] { ds->moveTo(row); });
                return;
            }
}

} // namespace platform
