/*
 * Keeps a cursor over the rows of a RowStore and lets one row at a time be edited. edit() and
 * beginInsert() set up a buffer for the current row, assign() changes it, and post() writes it to
 * the store or cancel() drops it; the navigation methods first settle an open edit through
 * checkBrowseMode(). Changes gather in the store until applyUpdates() hands them to
 * applyChanges(), and commitUpdates() or cancelUpdates() settles them there. m_row is -1 while
 * there is no current row. Event hooks fire around these steps, and signals tell listeners what
 * changed.
 */
#include "Dataset.h"

#include "DbError.h"

namespace platform {

Dataset::Dataset(QObject *parent) : QObject(parent) {}
Dataset::~Dataset() = default;

// ---------------------------------------------------------------- open, close, fields

void Dataset::open()
{
    if (isActive())
        return;
    fire(events.beforeOpen);
    // If this throws, the state is still Inactive and open() can be called again.
    openCursor();
    m_row = m_store.count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_store.count() == 0;
    m_state = State::Browse;
    emit rowsReset();
    emit stateChanged();
    fire(events.afterOpen);
    fire(events.afterScroll);
}

void Dataset::close()
{
    if (!isActive())
        return;
    fire(events.beforeClose);
    // An edit in progress is dropped without being posted and without the cancel events. The Field
    // objects stay, so setResult() can reuse them at the next opening.
    m_buffer.clear();
    clearModified();
    m_store.clear();
    m_row = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    emit rowsReset();
    emit stateChanged();
    fire(events.afterClose);
}

void Dataset::setResult(PgResultPtr result, const QStringList &names, const std::vector<FieldType> &types,
                        const std::vector<int> &sizes)
{
    // Field objects of columns that are still there survive, with their display settings.
    std::vector<std::unique_ptr<Field>> fresh;
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<Field> f;
        // A field already taken leaves a null pointer behind, hence the test of old. Of two result
        // columns with the same name, the first gets the old field and the second a new one.
        for (auto &old : m_fields)
            if (old && old->name().compare(names[i], Qt::CaseInsensitive) == 0) {
                f = std::move(old);
                break;
            }
        if (!f)
            f = std::make_unique<Field>(this, i, names[i], types[size_t(i)]);
        f->m_index = i;
        f->m_name = names[i];
        f->m_type = types[size_t(i)];
        f->m_size = size_t(i) < sizes.size() ? sizes[size_t(i)] : 0;
        f->m_modified = false;
        fresh.push_back(std::move(f));
    }
    // Fields whose column is gone are destroyed here; a Field pointer kept across a reopening is
    // valid only if its column is still in the result.
    m_fields = std::move(fresh);
    m_store.reset(std::move(result), types);
}

Field *Dataset::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name.trimmed()))
        return *f;
    throw DatasetError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out << f->name();
    return out;
}

void Dataset::requireActive() const
{
    if (!isActive())
        throw DatasetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Dataset::requireModifiable() const
{
    requireActive();
    if (!canModify())
        throw DatasetError(QStringLiteral("Cannot modify a read-only dataset"));
}

void Dataset::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

// ---------------------------------------------------------------- values

QVariant Dataset::currentValue(int col) const
{
    requireActive();
    if (m_row < 0)
        return {};
    // While editing, the buffer answers, so values not yet posted are visible to whoever reads the
    // current row.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[col];
    return m_store.value(m_row, col);
}

QVariant Dataset::currentOldValue(int col) const
{
    requireActive();
    return m_row < 0 ? QVariant() : m_store.oldValue(m_row, col);
}

// Changes the buffer alone; the store keeps the old value until post(). With markModified false
// the change does not count for isModified(), so by itself it will not make checkBrowseMode()
// post.
void Dataset::assign(int col, const QVariant &v, bool markModified)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
    m_buffer[col] = v;
    if (markModified)
        m_fields[size_t(col)]->m_modified = true;
    emit rowChanged(m_row);
}

QVariant Dataset::valueAt(int row, int col) const
{
    if ((m_state == State::Edit || m_state == State::Insert) && row == m_row)
        return m_buffer[col];
    return m_store.value(row, col);
}

QString Dataset::displayTextAt(int row, int col) const
{
    return m_fields[size_t(col)]->textOf(valueAt(row, col), true);
}

// Sets a value without edit mode and without marking the field modified. During an edit it goes to
// both buffer and store, so it outlasts a cancel(); during an insert the buffer alone gets it, and
// post() carries it over.
void Dataset::setCachedValue(const QString &name, const QVariant &value)
{
    requireActive();
    Field &f = fieldByName(name);
    if (m_row < 0)
        throw DatasetError(QStringLiteral("No current record"));
    const QVariant v = pgtype::coerce(f.type(), value);
    if (m_state == State::Edit || m_state == State::Insert) {
        m_buffer[f.index()] = v;
    }
    if (m_state != State::Insert)
        m_store.setCachedValue(m_row, f.index(), v);
    emit rowChanged(m_row);
}

void Dataset::setCachedValueAt(int row, const QString &name, const QVariant &value)
{
    if (row == m_row) {
        setCachedValue(name, value);
        return;
    }
    requireActive();
    if (row < 0 || row >= m_store.count())
        throw DatasetError(QStringLiteral("No such record"));
    Field &f = fieldByName(name);
    m_store.setCachedValue(row, f.index(), pgtype::coerce(f.type(), value));
    emit rowChanged(row);
}

void Dataset::setColumnValue(const QString &name, const QVariant &value)
{
    requireActive();
    Field &f = fieldByName(name);
    const QVariant v = pgtype::coerce(f.type(), value);
    // Without this, post() would write the buffer's old value back over the new one.
    if (m_state == State::Edit)
        m_buffer[f.index()] = v;
    m_store.setColumnValue(f.index(), v);
    emit rowsReset();
}

bool Dataset::isModified() const
{
    for (const auto &f : m_fields)
        if (f->m_modified)
            return true;
    return false;
}

void Dataset::clearModified()
{
    for (auto &f : m_fields)
        f->m_modified = false;
}

UpdateStatus Dataset::updateStatus() const
{
    return m_row < 0 ? UpdateStatus::Unmodified : m_store.status(m_row);
}

// ---------------------------------------------------------------- navigation

void Dataset::checkBrowseMode()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert) {
        // An inserted row nobody changed is therefore removed again when the user moves away. An
        // exception from post() passes through and stops the move that asked for it.
        if (isModified())
            post();
        else
            cancel();
    }
}

// Staying on the same row fires nothing. An exception from beforeScroll leaves the row where it
// was. The callers set m_bof and m_eof afterwards.
void Dataset::scrollTo(int row)
{
    if (row == m_row)
        return;
    fire(events.beforeScroll);
    m_row = row;
    emit scrolled();
    fire(events.afterScroll);
}

void Dataset::first()
{
    checkBrowseMode();
    scrollTo(isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = isEmpty();
}

void Dataset::last()
{
    checkBrowseMode();
    scrollTo(recordCount() - 1);
    m_eof = true;
    m_bof = isEmpty();
}

void Dataset::next()
{
    checkBrowseMode();
    // Reaching the last row does not set m_eof; the next() after it does. With 3 rows, next() on
    // row 2 stays there and sets it, so a loop until the end still handles row 2.
    if (m_row + 1 < recordCount()) {
        scrollTo(m_row + 1);
        m_bof = m_eof = false;
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    if (m_row > 0) {
        scrollTo(m_row - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

void Dataset::moveTo(int row)
{
    checkBrowseMode();
    // Checked after checkBrowseMode(), which may have removed an unchanged inserted row and so
    // lowered the count.
    if (row < 0 || row >= recordCount())
        throw DatasetError(QStringLiteral("Row %1 out of range").arg(row));
    scrollTo(row);
    m_bof = m_eof = false;
}

// Searches from row 0, wherever the cursor is, and stops at the first row where all the fields
// match; names are separated by semicolons. If none does, the cursor stays, though an open edit
// has been settled. The options affect string fields only: with both set, "ab" finds "ABC".
bool Dataset::locate(const QString &fieldNames, const QVariantList &values, int options)
{
    checkBrowseMode();
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<std::pair<Field *, QVariant>> keys;
    for (int i = 0; i < names.size(); ++i) {
        Field &f = fieldByName(names[i]);
        keys.emplace_back(&f, pgtype::coerce(f.type(), values.value(i)));
    }
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < recordCount(); ++row) {
        bool match = true;
        for (const auto &[f, key] : keys) {
            const QVariant v = m_store.value(row, f->index());
            // A null key matches a null value and nothing else.
            if (!key.isValid() || !v.isValid())
                match = !key.isValid() && !v.isValid();
            else if (f->type() == FieldType::String)
                match = (options & PartialKey) ? v.toString().startsWith(key.toString(), cs)
                                               : v.toString().compare(key.toString(), cs) == 0;
            else
                match = v == key;
            if (!match)
                break;
        }
        if (match) {
            scrollTo(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- editing

void Dataset::edit()
{
    requireModifiable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    fire(events.beforeEdit);
    // Editing works on a copy, so cancel() has nothing to restore in the store.
    m_buffer = m_store.values(m_row);
    clearModified();
    setState(State::Edit);
    fire(events.afterEdit);
}

void Dataset::beginInsert(int at)
{
    requireModifiable();
    checkBrowseMode();
    fire(events.beforeInsert);
    fire(events.beforeScroll);
    // The position was computed before checkBrowseMode() could drop a row. append() on an
    // unchanged insert over 3 rows passes 4; the cancel brings the count back to 3 and the
    // position is cut to 3.
    at = qBound(0, at, recordCount());
    emit rowAboutToBeInserted(at);
    m_row = m_store.insertRow(at);
    m_buffer = RowStore::Values(fieldCount());
    m_bof = m_eof = false;
    setState(State::Insert);
    emit rowInserted(m_row);
    emit scrolled();
    try {
        fire(events.newRecord);
    } catch (...) {
        // The new row never existed.
        dropCurrentRow(false);
        m_buffer.clear();
        setState(State::Browse);
        throw;
    }
    // Values set by the newRecord handler are defaults, not changes: a row holding nothing else is
    // still cancelled rather than posted.
    clearModified();
    fire(events.afterInsert);
    fire(events.afterScroll);
}

// Takes the current row out (into the cache of deletions, or for good) and announces it.
void Dataset::dropCurrentRow(bool deleted)
{
    const int row = m_row;
    emit rowAboutToBeRemoved(row);
    if (deleted)
        m_store.deleteRow(row);
    else
        m_store.dropRow(row);
    // The row that moves up becomes current, or the one before if the last went: of 3 rows,
    // removing row 0 gives 0 and removing row 2 gives 1. Removing the only row gives -1.
    m_row = qMin(row, recordCount() - 1);
    emit rowRemoved(row);
}

void Dataset::insert()
{
    beginInsert(m_row < 0 ? 0 : m_row);
}

void Dataset::append()
{
    beginInsert(recordCount());
}

void Dataset::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
    // A handler can refuse the record by throwing: the buffer and the edit state are still intact,
    // so the user can correct it.
    fire(events.beforePost);
    m_store.setValues(m_row, m_buffer);
    m_buffer.clear();
    clearModified();
    setState(State::Browse);
    emit rowChanged(m_row);
    fire(events.afterPost);
}

void Dataset::cancel()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    fire(events.beforeCancel);
    // Read before setState(), which would overwrite it.
    const bool inserting = m_state == State::Insert;
    m_buffer.clear();
    clearModified();
    if (inserting) {
        dropCurrentRow(false);
        setState(State::Browse);
        emit scrolled();
    } else {
        setState(State::Browse);
        emit rowChanged(m_row);
    }
    fire(events.afterCancel);
}

void Dataset::remove()
{
    requireModifiable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(events.beforeDelete);
    fire(events.beforeScroll);
    if (m_state == State::Edit) {
        m_buffer.clear();
        clearModified();
    }
    // The state leaves Edit before the row goes, because valueAt() would otherwise index the
    // buffer just emptied when a listener reads the row.
    setState(State::Browse);
    dropCurrentRow(true);
    m_eof = isEmpty();
    emit scrolled();
    fire(events.afterDelete);
    fire(events.afterScroll);
}

// ---------------------------------------------------------------- cached updates

void Dataset::setCachedUpdates(bool on)
{
    if (isActive())
        throw DatasetError(QStringLiteral("Cannot change cached updates of an open dataset"));
    m_cachedUpdates = on;
}

void Dataset::applyUpdates()
{
    requireActive();
    // Posts an open edit first, so that it is among the changes applied.
    checkBrowseMode();
    if (!m_store.pending())
        return;
    applyChanges(m_store.changes());
}

void Dataset::commitUpdates()
{
    requireActive();
    m_store.commit();
}

void Dataset::cancelUpdates()
{
    requireActive();
    // Ends an open edit or insert while its row still exists; does nothing in browse state.
    cancel();
    m_store.cancel();
    // The store's row count may have changed. With m_row at -1 and one row back, this gives 0; at
    // 4 with 3 rows left it gives 2; with no rows, -1.
    m_row = qMin(qMax(m_row, 0), recordCount() - 1);
    m_bof = m_row <= 0;
    m_eof = isEmpty();
    emit rowsReset();
    emit scrolled();
}

} // namespace platform
