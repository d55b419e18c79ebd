#pragma once
// The insert, modify and delete statements that write a cached query's changes.
//
// Parameters name fields: ":CODIGO" takes the row's current value of field CODIGO, and
// ":OLD_CODIGO" the value it had as last fetched or committed (use it in WHERE clauses, so a
// changed key still finds its row). Values travel with the type of their field.
// A modify or delete must touch exactly one row, an insert at least one; otherwise it fails
// with "Update failed" (none: the row was changed or removed by someone else since it was
// read; more than one: the WHERE clause is no key). A statement that writes no rows of its own
// (a procedure call) is not counted.

#include "FieldType.h"
#include "SqlParams.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Database;

class UpdateSql : public QObject {
    Q_OBJECT
public:
    enum class Kind { Modify, Insert, Delete };

    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}

    QStringList sql(Kind kind) const { return m_sql[int(kind)]; }
    void setSql(Kind kind, const QStringList &lines) { m_sql[int(kind)] = lines; }
    void setInsertSql(const QStringList &lines) { setSql(Kind::Insert, lines); }
    void setModifySql(const QStringList &lines) { setSql(Kind::Modify, lines); }
    void setDeleteSql(const QStringList &lines) { setSql(Kind::Delete, lines); }

    // A parameter name to its type and value (null QVariant for null).
    using Resolver = std::function<std::pair<FieldType, QVariant>(const QString &name)>;
    // Runs the statement of that kind once; DatasetError when it is empty or its count is wrong.
    void apply(Kind kind, Database &db, const Resolver &resolve) const;

    // Runs one statement per step, in order, sent together (Database::execBatch) instead of one
    // round trip each; fails as apply() does, on the first step refused or with a wrong count.
    // The steps after one with a wrong count have run too: the caller rolls them back
    // (Query::applyUpdates does).
    struct Step {
        Kind kind;
        Resolver resolve;
    };
    void applyAll(const std::vector<Step> &steps, Database &db) const;

private:
    QStringList m_sql[3];
};

} // namespace platform
