#include "UpdateSql.h"

#include "Database.h"
#include "DbError.h"

#include <optional>

namespace platform {

static const char *const kindNames[] = {"modify", "insert", "delete"};

static ParsedSql parsedOf(const QStringList &lines, UpdateSql::Kind kind)
{
    const QString text = lines.join(QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("No %1 statement for the cached update")
                               .arg(QLatin1String(kindNames[int(kind)])));
    return parseSqlParams(text);
}

static ParamBinding bindRow(const ParsedSql &parsed, const UpdateSql::Resolver &resolve)
{
    ParamBinding binding;
    for (const QString &name : parsed.names) {
        const auto [type, value] = resolve(name);
        binding.add(type, value);
    }
    return binding;
}

// A modify or delete writes exactly its own row: none means the row was changed or removed by
// someone else since it was read, more than one a WHERE clause that is no key. An insert must
// write at least one. A statement that reports no count (a procedure call) is not checked.
static void checkCount(UpdateSql::Kind kind, qlonglong affected)
{
    if (affected < 0)
        return;
    const char *name = kindNames[int(kind)];
    if (affected == 0)
        throw DatasetError(QStringLiteral("Update failed: the %1 statement found no row").arg(QLatin1String(name)));
    if (affected > 1 && kind != UpdateSql::Kind::Insert)
        throw DatasetError(QStringLiteral("Update failed: the %1 statement touched %2 rows instead of one")
                               .arg(QLatin1String(name))
                               .arg(affected));
}

void UpdateSql::apply(Kind kind, Database &db, const Resolver &resolve) const
{
    const ParsedSql parsed = parsedOf(m_sql[int(kind)], kind);
    const ParamBinding binding = bindRow(parsed, resolve);
    PgResultPtr r = db.exec(parsed.text, binding);
    checkCount(kind, Database::rowsWritten(r.get()));
}

void UpdateSql::applyAll(const std::vector<Step> &steps, Database &db) const
{
    // Each kind's text is parsed once, not once per row.
    std::optional<ParsedSql> parsed[3];
    std::vector<Database::BatchStep> batch;
    batch.reserve(steps.size());
    for (const Step &s : steps) {
        const int k = int(s.kind);
        if (!parsed[k])
            parsed[k] = parsedOf(m_sql[k], s.kind);
        batch.push_back({k, bindRow(*parsed[k], s.resolve)});
    }
    QStringList texts;
    for (const auto &p : parsed)
        texts << (p ? p->text : QString());
    const std::vector<qlonglong> affected = db.execBatch(texts, batch);
    for (size_t i = 0; i < steps.size(); ++i)
        checkCount(steps[i].kind, affected[i]);
}

} // namespace platform
