#pragma once
// A set of rows with a current row, fields, edit states, events and cached updates.
// Query is the dataset over a statement; this class knows nothing of SQL.
//
// States: Inactive (closed), Browse, Edit (current row being changed), Insert (new row).
// Scrolling or applying while editing posts the edit first (or cancels it when nothing was
// assigned). edit() on an empty dataset inserts instead. A dataset without cached updates is
// read-only; with cached updates, post, delete and insert change only the cache until
// applyUpdates() runs them on the database and commitUpdates() makes them the new originals.
//
// Events are std::function members (events.beforePost = ...): an exception thrown by a
// "before" event stops the action and leaves the state as it was. Qt signals tell views and
// data sources what changed.

#include "Field.h"
#include "RowStore.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };

    using Event = std::function<void(Dataset &)>;
    struct Events {
        Event beforeOpen, afterOpen, beforeClose, afterClose;
        Event beforeInsert, newRecord, afterInsert;   // newRecord: defaults, not counted as edits
        Event beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
        Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    } events;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Fields, looked up by name without regard to case.
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(size_t(index)); }
    Field &fieldByName(const QString &name) const;   // DatasetError when absent
    Field *findField(const QString &name) const;
    QStringList fieldNames() const;

    // Navigation. currentRow() counts from 0 and is -1 on an empty dataset.
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return m_store.count(); }
    int currentRow() const { return m_row; }
    bool isEmpty() const { return m_store.count() == 0; }
    // fieldNames separated by ';', one value each; moves there and returns true when found.
    bool locate(const QString &fieldNames, const QVariantList &values, int options = 0);

    // Editing.
    void edit();
    void insert();      // before the current row
    void append();      // after the last row
    void post();
    void cancel();
    void remove();      // deletes the current row
    void checkBrowseMode();
    bool isModified() const;          // a field was assigned in this edit or insert
    bool canModify() const { return m_cachedUpdates && !m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Cached updates (set while closed).
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    bool updatesPending() const { return m_store.pending(); }
    UpdateStatus updateStatus() const;   // of the current row
    void applyUpdates();     // posts a pending edit, then writes the cache; the cache stays
    void commitUpdates();    // after a successful apply and commit: the cache is emptied
    void cancelUpdates();    // drops every cached change, deleted rows come back

    // Sets a value in the current row of the cache without making it a change: for columns the
    // database computes (a description beside a code) that a window keeps in step by hand.
    void setCachedValue(const QString &fieldName, const QVariant &value);
    // The same in any row, without moving to it.
    void setCachedValueAt(int row, const QString &fieldName, const QVariant &value);
    // The same for one column of every row read from the database (rows inserted in the cache
    // keep theirs): a window that knows what a routine wrote into every row keeps its rows in
    // step without reading them all again. Views read every row again (rowsReset).
    void setColumnValue(const QString &fieldName, const QVariant &value);

    // Any row, for grids. The row being edited shows its edit buffer.
    QVariant valueAt(int row, int column) const;
    QString displayTextAt(int row, int column) const;

signals:
    void stateChanged();
    void rowChanged(int row);        // values of that row changed
    void rowAboutToBeInserted(int row);   // views see the rows as they were until rowInserted
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowsReset();                // opened, closed or cache cancelled: read everything again
    void scrolled();                 // the current row moved

protected:
    // Fills the rows: called by open(), calls setResult().
    virtual void openCursor() = 0;
    // Writes the cached changes to the database, in order. Throws on failure.
    virtual void applyChanges(const std::vector<RowStore::Change> &changes) = 0;
    // sizes: the most characters of each column, 0 for none (empty: none for every column).
    void setResult(PgResultPtr result, const QStringList &names, const std::vector<FieldType> &types,
                   const std::vector<int> &sizes = {});

private:
    friend class Field;
    QVariant currentValue(int column) const;
    QVariant currentOldValue(int column) const;
    void assign(int column, const QVariant &value, bool markModified);
    void requireActive() const;
    void requireModifiable() const;
    void fire(const Event &e) { if (e) e(*this); }
    void setState(State s);
    void scrollTo(int row);
    void beginInsert(int at);
    void dropCurrentRow(bool deleted);
    void clearModified();

    RowStore m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    State m_state = State::Inactive;
    int m_row = -1;
    bool m_bof = true, m_eof = true;
    bool m_cachedUpdates = false, m_readOnly = false;
    RowStore::Values m_buffer;       // edit buffer of the current row
};

} // namespace platform
