#pragma once
// A dataset over one statement on a Database.
//
// The statement is a list of lines, joined by line breaks. Named parameters (":name", see
// SqlParams.h) appear in params() as soon as the statement is set; parameters keep their type
// and value when the statement is replaced by one using the same names. open() runs a
// statement that returns rows and fetches them all at once; execSql() runs any statement.
// Without cached updates the query is read-only; with them, applyUpdates() writes the cache
// through the update object: inside the open transaction if there is one (the caller commits or
// rolls back), otherwise in a transaction of its own. Either way an apply that fails (a row
// refused, a modify or delete that did not touch exactly one row) is undone as a whole: its own
// transaction rolled back, or the caller's back to a savepoint taken at its start, so the
// caller's transaction stays usable and holds nothing of it. The cache stays until
// commitUpdates().
//
// Values are bound with their declared types; an empty text parameter is bound as null, as
// Oracle's '' is null (Params.h).

#include "Database.h"
#include "Dataset.h"
#include "Params.h"
#include "SqlParams.h"
#include "UpdateSql.h"

#include <QPointer>

namespace platform {

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(Database *db = nullptr, QObject *parent = nullptr);

    Database *database() const { return m_db; }
    void setDatabase(Database *db);

    QStringList sql() const { return m_sql; }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }
    void setSql(const QStringList &lines);   // closes the query
    void addSql(const QString &line);
    void clearSql() { setSql({}); }

    Params &params() { return m_params; }
    Param &param(const QString &name) { return m_params.byName(name); }   // DatasetError if absent

    // Has the server check the statement (syntax, names, parameter types) without running it.
    void prepare();
    bool isPrepared() const { return m_prepared; }
    void execSql();
    int rowsAffected() const { return m_rowsAffected; }

    UpdateSql *updateObject() const { return m_update; }
    void setUpdateObject(UpdateSql *update) { m_update = update; }

protected:
    void openCursor() override;
    void applyChanges(const std::vector<RowStore::Change> &changes) override;

private:
    Database &db() const;
    PgResultPtr run();
    void sqlChanged();

    QPointer<Database> m_db;
    QPointer<UpdateSql> m_update;
    QStringList m_sql;
    ParsedSql m_parsed;
    Params m_params;
    bool m_prepared = false;
    int m_rowsAffected = -1;
};

} // namespace platform
