#pragma once
// Rows of an open dataset and their cached changes.
//
// Fetched rows stay in the PGresult as libpq delivered them (compact C strings); a value
// becomes a QVariant only when read. A row gets QVariant vectors of its own only once it is
// changed: "current" (what the user sees) and "original" (as last fetched or committed, the
// old values of the update statements).
//
// Every change carries a sequence number: changes are applied in the order they were made, and
// cancelled in the reverse order, which puts deleted rows back exactly where they were.

#include "FieldType.h"
#include "PgResult.h"

#include <QVector>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum class UpdateStatus : quint8 { Unmodified, Modified, Inserted, Deleted };

class RowStore {
public:
    using Values = QVector<QVariant>;

    struct Change {   // one pending change, for applying
        UpdateStatus kind;
        const Values *current;    // null for deletions
        const Values *original;   // null for insertions
    };

    void reset(PgResultPtr result, std::vector<FieldType> types);
    void clear();

    int count() const { return int(m_rows.size()); }
    int columns() const { return int(m_types.size()); }
    QVariant value(int row, int col) const;
    QVariant oldValue(int row, int col) const;   // null for inserted rows
    Values values(int row) const;
    UpdateStatus status(int row) const { return m_rows[size_t(row)].status; }

    int insertRow(int at);                        // a new row of nulls, status Inserted
    void dropRow(int row);                        // gone without trace (an insert cancelled)
    // Post: true when something changed (an unchanged row stays Unmodified).
    bool setValues(int row, const Values &values);
    void deleteRow(int row);                      // kept for applying unless it was inserted
    // A value that is not a change (computed columns): current and original alike.
    void setCachedValue(int row, int col, const QVariant &v);
    // The same for one column of every row, without a copy of any row: what the database
    // itself wrote into that column of every row the result holds.
    void setColumnValue(int col, const QVariant &v);

    bool pending() const;
    std::vector<Change> changes() const;          // in the order they were made
    void commit();                                // the current values become the original ones
    void cancel();                                // back to the last commit

private:
    struct Row {
        int src = -1;                             // row of the PGresult, -1 for new rows
        UpdateStatus status = UpdateStatus::Unmodified;
        quint64 seq = 0;                          // order of the change
        int deletedAt = -1;                       // position it was deleted from
        std::unique_ptr<Values> cur, orig;
    };
    Values fetched(const Row &r) const;
    const Values *originalOf(const Row &r) const;
    Values &originalMaterialised(Row &r);

    // the value of a fetched column, its own or the one set for the whole column
    QVariant fetchedValue(int src, int col) const;

    PgResultPtr m_result;
    std::vector<FieldType> m_types;
    std::vector<std::optional<QVariant>> m_columnValues;   // per column: set by setColumnValue
    std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    quint64 m_seq = 0;
};

} // namespace platform
