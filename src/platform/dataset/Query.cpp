#include "Query.h"

#include "DbError.h"
#include "UpdateSql.h"

namespace platform {

Query::Query(Database *db, QObject *parent) : Dataset(parent) { setDatabase(db); }

void Query::setDatabase(Database *db)
{
    if (m_db)
        disconnect(m_db, &Database::closingDatasets, this, nullptr);
    m_db = db;
    if (m_db)
        connect(m_db, &Database::closingDatasets, this, [this] { close(); });
}

Database &Query::db() const
{
    if (!m_db)
        throw DatasetError(QStringLiteral("Query has no database"));
    return *m_db;
}

void Query::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
    sqlChanged();
}

void Query::addSql(const QString &line)
{
    close();
    m_sql << line;
    sqlChanged();
}

void Query::sqlChanged()
{
    m_parsed = parseSqlParams(sqlText());
    m_params.rebuild(m_parsed.names);
    m_prepared = false;
}

void Query::prepare()
{
    PGconn *c = db().connection();
    std::vector<Oid> types;
    for (const Param &p : m_params)
        types.push_back(pgtype::paramOid(p.dataType()));
    // The unnamed statement: checked by the server, nothing left behind to deallocate.
    PgResultPtr r(PQprepare(c, "", m_parsed.text.toUtf8().constData(), int(types.size()), types.data()));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw r ? DbError::fromResult(r.get()) : DbError::fromConnection(c);
    m_prepared = true;
}

PgResultPtr Query::run()
{
    if (m_parsed.text.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("No SQL statement"));
    ParamBinding binding;
    for (const Param &p : m_params)
        binding.add(p.dataType(), p.value());
    return db().exec(m_parsed.text, binding);
}

void Query::openCursor()
{
    PgResultPtr r = run();
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw DatasetError(QStringLiteral("The statement returned no rows to open"));
    const int n = PQnfields(r.get());
    QStringList names;
    std::vector<FieldType> types;
    std::vector<int> sizes;
    for (int i = 0; i < n; ++i) {
        names << QString::fromUtf8(PQfname(r.get(), i));
        types.push_back(pgtype::fromOid(PQftype(r.get(), i)));
        sizes.push_back(pgtype::characterLimit(PQftype(r.get(), i), PQfmod(r.get(), i)));
    }
    m_rowsAffected = PQntuples(r.get());
    setResult(std::move(r), names, types, sizes);
}

void Query::execSql()
{
    PgResultPtr r = run();
    const char *n = PQcmdTuples(r.get());
    m_rowsAffected = (n && *n) ? QByteArray(n).toInt() : PQntuples(r.get());
}

void Query::applyChanges(const std::vector<RowStore::Change> &changes)
{
    if (!m_update)
        throw DatasetError(QStringLiteral("Cached updates need an update object"));
    Database &d = db();
    // In a transaction of its own, or under a savepoint of the caller's: either way a failed
    // apply leaves nothing of itself behind, also when the caller goes on and commits. A single
    // inserted row outside a transaction is one statement, whole or not at all by itself: it goes
    // alone and the server commits it (a barcode station stores every reading so, and saves the
    // BEGIN and COMMIT round trips).
    const bool own = !d.inTransaction();
    const bool alone = own && changes.size() == 1 && changes.front().kind == UpdateStatus::Inserted;
    if (!own)
        d.execute(QStringLiteral("SAVEPOINT korva_apply"));
    else if (!alone)
        d.startTransaction();
    try {
        std::vector<UpdateSql::Step> steps;
        steps.reserve(changes.size());
        for (const RowStore::Change &ch : changes) {
            auto resolve = [this, ch](const QString &name) -> std::pair<FieldType, QVariant> {
                // A deleted row has no new values: its plain names read the old ones.
                const RowStore::Values *now = ch.current ? ch.current : ch.original;
                if (Field *f = findField(name))
                    return {f->type(), now ? now->value(f->index()) : QVariant()};
                if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
                    if (Field *f = findField(name.mid(4)))
                        return {f->type(), ch.original ? ch.original->value(f->index()) : QVariant()};
                throw DatasetError(QStringLiteral("Field '%1' not found").arg(name));
            };
            const UpdateSql::Kind kind = ch.kind == UpdateStatus::Inserted ? UpdateSql::Kind::Insert
                                       : ch.kind == UpdateStatus::Deleted  ? UpdateSql::Kind::Delete
                                                                           : UpdateSql::Kind::Modify;
            steps.push_back({kind, std::move(resolve)});
        }
        // Sent together: one round trip per chunk, not per row.
        m_update->applyAll(steps, d);
    } catch (...) {
        try {
            if (alone) {
                // the statement's own failure left nothing behind
            } else if (own && d.inTransaction()) {
                d.rollback();
            } else if (!own) {
                d.execute(QStringLiteral("ROLLBACK TO SAVEPOINT korva_apply"));
                d.execute(QStringLiteral("RELEASE SAVEPOINT korva_apply"));
            }
        } catch (...) {
            // the error that stopped the apply is the one to report
        }
        throw;
    }
    if (alone)
        return;
    if (own)
        d.commit();
    else
        d.execute(QStringLiteral("RELEASE SAVEPOINT korva_apply"));
}

} // namespace platform
