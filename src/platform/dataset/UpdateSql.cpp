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

static DatasetError noRow(UpdateSql::Kind kind)
{
    return DatasetError(QStringLiteral("Update failed: the %1 statement found no row")
                            .arg(QLatin1String(kindNames[int(kind)])));
}

void UpdateSql::apply(Kind kind, Database &db, const Resolver &resolve) const
{
    const ParsedSql parsed = parsedOf(m_sql[int(kind)], kind);
    const ParamBinding binding = bindRow(parsed, resolve);
    PgResultPtr r = db.exec(parsed.text, binding);
    const QByteArray status = PQcmdStatus(r.get());
    const bool counts = status.startsWith("INSERT") || status.startsWith("UPDATE") || status.startsWith("DELETE");
    if (counts && QByteArray(PQcmdTuples(r.get())) == "0")
        throw noRow(kind);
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
        if (affected[i] == 0)
            throw noRow(steps[i].kind);
}

} // namespace platform
