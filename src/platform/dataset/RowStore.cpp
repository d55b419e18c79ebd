/*
 * Keeps fetched rows as indexes into a PGresult and layers edits over them, so a cell is read from
 * the current values, then the original, then the result. Edits and deletions take numbers from
 * one shared counter, and deleted rows move to a second list. changes() merges both lists by
 * number; commit() or cancel() then leaves nothing pending. Column counts come from the types
 * given to reset(), so it precedes any cell access.
 */
#include "RowStore.h"

#include <algorithm>

namespace platform {

void RowStore::reset(PgResultPtr result, std::vector<FieldType> types)
{
    clear();
    pgtype::forgetLocalOffsets();   // a new result: the machine's zone may have changed since
    m_result = std::move(result);
    m_types = std::move(types);
    m_columnValues.assign(m_types.size(), std::nullopt);
    const int n = m_result ? PQntuples(m_result.get()) : 0;
    m_rows.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        m_rows[size_t(i)].src = i;
}

void RowStore::clear()
{
    m_rows.clear();
    m_deleted.clear();
    m_result.reset();
    m_types.clear();
    m_columnValues.clear();
    m_seq = 0;
}

QVariant RowStore::fetchedValue(int src, int col) const
{
    if (src < 0)
        return {};
    // A column-wide value hides the fetched cell, so it is looked up before the cell's own null
    // flag; a null QVariant stored here counts as set too.
    if (const auto &v = m_columnValues[size_t(col)])
        return *v;
    if (PQgetisnull(m_result.get(), src, col))
        return {};
    return pgtype::decode(m_types[size_t(col)], PQgetvalue(m_result.get(), src, col), PQgetlength(m_result.get(), src, col));
}

RowStore::Values RowStore::fetched(const Row &r) const
{
    Values v(columns());
    if (r.src >= 0)
        for (int c = 0; c < columns(); ++c)
            v[c] = fetchedValue(r.src, c);
    return v;
}

QVariant RowStore::value(int row, int col) const
{
    const Row &r = m_rows[size_t(row)];
    if (r.cur)
        return (*r.cur)[col];
    // An original without a current occurs after commit() or setCachedValue(), and it then takes
    // precedence over the PGresult cell.
    if (r.orig)
        return (*r.orig)[col];
    return fetchedValue(r.src, col);
}

QVariant RowStore::oldValue(int row, int col) const
{
    const Row &r = m_rows[size_t(row)];
    if (r.status == UpdateStatus::Inserted)
        return {};
    if (r.orig)
        return (*r.orig)[col];
    return fetchedValue(r.src, col);
}

RowStore::Values RowStore::values(int row) const
{
    const Row &r = m_rows[size_t(row)];
    if (r.cur)
        return *r.cur;
    if (r.orig)
        return *r.orig;
    return fetched(r);
}

int RowStore::insertRow(int at)
{
    at = std::clamp(at, 0, count());
    Row r;
    r.status = UpdateStatus::Inserted;
    r.seq = ++m_seq;
    r.cur = std::make_unique<Values>(columns());
    m_rows.insert(m_rows.begin() + at, std::move(r));
    return at;
}

void RowStore::dropRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

bool RowStore::setValues(int row, const Values &values)
{
    Row &r = m_rows[size_t(row)];
    if (values == this->values(row))
        return false;
    // Only the first edit takes a number: a row edited as change 3 and again after change 4 is
    // still applied as 3. The original is saved now because changes() only hands out its pointer
    // and never builds it.
    if (r.status == UpdateStatus::Unmodified) {
        originalMaterialised(r);
        r.status = UpdateStatus::Modified;
        r.seq = ++m_seq;
    }
    r.cur = std::make_unique<Values>(values);
    return true;
}

void RowStore::deleteRow(int row)
{
    Row r = std::move(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    if (r.status == UpdateStatus::Inserted)
        return;   // never reached the database: nothing to delete there
    originalMaterialised(r);
    r.status = UpdateStatus::Deleted;
    // The deletion's number replaces that of an earlier edit, so an edited row yields a single
    // Deleted change with its original values.
    r.seq = ++m_seq;
    r.deletedAt = row;
    m_deleted.push_back(std::move(r));
}

RowStore::Values &RowStore::originalMaterialised(Row &r)
{
    // An existing original is never rebuilt from the PGresult, which would lose values committed
    // or cached since the fetch.
    if (!r.orig)
        r.orig = std::make_unique<Values>(fetched(r));
    return *r.orig;
}

const RowStore::Values *RowStore::originalOf(const Row &r) const
{
    return r.orig.get();
}

void RowStore::setCachedValue(int row, int col, const QVariant &v)
{
    Row &r = m_rows[size_t(row)];
    // An inserted row has no original, so the value goes to its current alone. No status or number
    // changes, so changes() does not report it.
    if (r.status != UpdateStatus::Inserted)
        originalMaterialised(r)[col] = v;
    if (r.cur)
        (*r.cur)[col] = v;
}

void RowStore::setColumnValue(int col, const QVariant &v)
{
    m_columnValues[size_t(col)] = v;   // the rows still read from the result
    for (std::vector<Row> *rows : {&m_rows, &m_deleted})
        for (Row &r : *rows) {
            if (r.orig)
                (*r.orig)[col] = v;
            if (r.cur && r.status != UpdateStatus::Inserted)
                (*r.cur)[col] = v;
        }
}

bool RowStore::pending() const
{
    if (!m_deleted.empty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Row &r) { return r.status != UpdateStatus::Unmodified; });
}

std::vector<RowStore::Change> RowStore::changes() const
{
    std::vector<std::pair<quint64, Change>> list;
    // The pointers refer to vectors the rows own, so the list must be used before those rows are
    // edited, committed, cancelled or cleared.
    for (const Row &r : m_rows)
        if (r.status != UpdateStatus::Unmodified)
            list.push_back({r.seq, {r.status, r.cur.get(), r.status == UpdateStatus::Inserted ? nullptr : originalOf(r)}});
    for (const Row &r : m_deleted)
        list.push_back({r.seq, {UpdateStatus::Deleted, nullptr, originalOf(r)}});
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Change> out;
    out.reserve(list.size());
    for (auto &p : list)
        out.push_back(p.second);
    return out;
}

void RowStore::commit()
{
    for (Row &r : m_rows) {
        if (r.status == UpdateStatus::Unmodified)
            continue;
        // The move leaves current empty, so value() and oldValue() both read the new original. A
        // committed insert keeps src at -1 and lives from this original alone.
        r.orig = std::move(r.cur);
        r.status = UpdateStatus::Unmodified;
    }
    m_deleted.clear();
}

void RowStore::cancel()
{
    // Undo in reverse order of the changes, so every deleted row returns to its own position.
    struct Undo { quint64 seq; bool deleted; size_t index; };
    std::vector<Undo> undo;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != UpdateStatus::Unmodified)
            undo.push_back({m_rows[i].seq, false, i});
    for (size_t i = 0; i < m_deleted.size(); ++i)
        undo.push_back({m_deleted[i].seq, true, i});
    // From A B C, deleting A and then B notes position 0 for both. Newest first, B returns to give
    // B C, then A to give A B C; oldest first would end as B A C.
    std::sort(undo.begin(), undo.end(), [](const Undo &a, const Undo &b) { return a.seq > b.seq; });

    // Work on a list of owners (identities survive the shifting), moved back at the end.
    std::vector<std::unique_ptr<Row>> rows;
    rows.reserve(m_rows.size() + m_deleted.size());
    std::vector<Row *> byOldIndex(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        rows.push_back(std::make_unique<Row>(std::move(m_rows[i])));
        byOldIndex[i] = rows.back().get();
    }
    for (const Undo &u : undo) {
        if (u.deleted) {
            Row &d = m_deleted[u.index];
            // dropRow() records nothing to undo, so a noted position can lie past the end. With X
            // A B, delete B at 2 and drop X: one row is left, and B goes back at 1.
            const int at = std::clamp(d.deletedAt, 0, int(rows.size()));
            d.cur.reset();   // edited and posted before it was deleted: that edit goes too
            d.status = UpdateStatus::Unmodified;
            d.deletedAt = -1;
            rows.insert(rows.begin() + at, std::make_unique<Row>(std::move(d)));
        } else {
            Row *r = byOldIndex[u.index];
            if (r->status == UpdateStatus::Inserted) {
                rows.erase(std::find_if(rows.begin(), rows.end(),
                                        [r](const std::unique_ptr<Row> &p) { return p.get() == r; }));
            } else {
                r->cur.reset();
                r->status = UpdateStatus::Unmodified;
            }
        }
    }
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (auto &p : rows)
        m_rows.push_back(std::move(*p));
    m_deleted.clear();
}

} // namespace platform
