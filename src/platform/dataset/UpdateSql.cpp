#include "UpdateSql.h"

#include "Database.h"
#include "DbError.h"

namespace platform {

void UpdateSql::apply(Kind kind, Database &db, const Resolver &resolve) const
{
    static const char *const kindNames[] = {"modify", "insert", "delete"};
    const QString text = m_sql[int(kind)].join(QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("No %1 statement for the cached update")
                               .arg(QLatin1String(kindNames[int(kind)])));
    const ParsedSql parsed = parseSqlParams(text);
    ParamBinding binding;
    for (const QString &name : parsed.names) {
        const auto [type, value] = resolve(name);
        binding.add(type, value);
    }
    PgResultPtr r = db.exec(parsed.text, binding);
    const QByteArray status = PQcmdStatus(r.get());
    const bool counts = status.startsWith("INSERT") || status.startsWith("UPDATE") || status.startsWith("DELETE");
    if (counts && QByteArray(PQcmdTuples(r.get())) == "0")
        throw DatasetError(QStringLiteral("Update failed: the %1 statement found no row")
                               .arg(QLatin1String(kindNames[int(kind)])));
}

} // namespace platform
