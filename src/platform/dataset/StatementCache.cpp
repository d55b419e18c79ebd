#include "StatementCache.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cctype>

namespace platform {

bool StatementCache::cacheable(const QByteArray &sql, int params)
{
    // A bound pattern decides the plan: "%" lists every row in index order, "%ABC%" a few rows
    // to sort. A generic plan made for any pattern guesses a few rows, and an empty search of
    // 100,000 names would sort them all; such a statement is planned with its value every run.
    static const QRegularExpression pattern(QStringLiteral(R"(\b(I?LIKE|SIMILAR)\b|~~)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (params > 0 && pattern.match(QString::fromUtf8(sql)).hasMatch())
        return false;
    // the first word, past blanks and comments
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && QChar::isSpace(uchar(sql[i])))
            ++i;
        if (sql.mid(i, 2) == "--") {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (sql.mid(i, 2) == "/*") {
            const qsizetype end = sql.indexOf("*/", i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && std::isalpha(uchar(sql[j])))
        ++j;
    const QByteArray word = sql.mid(i, j - i).toUpper();
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE"
        || word == "WITH" || word == "VALUES";
}

bool StatementCache::staleStatement(const PGresult *r)
{
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    if (!state)
        return false;
    if (qstrcmp(state, "26000") == 0)   // the statement is gone
        return true;
    // "cached plan must not change result type", named by the function that raises it (the
    // message itself comes in the server's language)
    const char *where = PQresultErrorField(r, PG_DIAG_SOURCE_FUNCTION);
    return qstrcmp(state, "0A000") == 0 && where && qstrcmp(where, "RevalidateCachedQuery") == 0;
}

void StatementCache::evictOne(PGconn *c)
{
    auto oldest = m_prepared.begin();
    for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    drop(c, oldest->name);
    m_prepared.erase(oldest);
}

void StatementCache::drop(PGconn *c, const QByteArray &name)
{
    // A failed transaction refuses every command: the name waits for the next chance.
    if (PQtransactionStatus(c) == PQTRANS_INERROR)
        m_orphans << name;
    else
        PgResultPtr(PQexec(c, ("DEALLOCATE " + name).constData()));
}

PgResultPtr StatementCache::exec(PGconn *c, const QByteArray &sql, const ParamBinding &b)
{
    const auto unnamed = [&] {
        return PgResultPtr(PQexecParams(c, sql.constData(), b.count(), b.types(), b.values(),
                                        b.lengths(), b.formats(), 0));
    };
    if (!m_orphans.isEmpty() && PQtransactionStatus(c) != PQTRANS_INERROR) {
        QByteArray drops;
        for (const QByteArray &name : std::as_const(m_orphans))
            drops += "DEALLOCATE " + name + ";";
        PgResultPtr(PQexec(c, drops.constData()));
        m_orphans.clear();
    }
    const QByteArray key = QByteArray(reinterpret_cast<const char *>(b.types()),
                                      qsizetype(b.count() * sizeof(*b.types())))
                         + QByteArray::number(b.count()) + '\n' + sql;
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        if (!cacheable(sql, b.count()))
            return unnamed();
        if (!m_seenOnce.contains(key)) {
            if (m_seenOnce.size() >= 4 * Capacity)
                m_seenOnce.clear();
            m_seenOnce.insert(key, ++m_clock);
            return unnamed();
        }
        m_seenOnce.remove(key);
        if (m_prepared.size() >= Capacity)
            evictOne(c);
        // the process in the name too: connections handed round by a pooler never meet another
        // client's names
        static const QByteArray prefix = "korva_stmt_" + QByteArray::number(QCoreApplication::applicationPid()) + '_';
        static QAtomicInteger<quint64> counter;
        const QByteArray name = prefix + QByteArray::number(++counter);
        PgResultPtr p(PQprepare(c, name.constData(), sql.constData(), b.count(), b.types()));
        if (!p || PQresultStatus(p.get()) != PGRES_COMMAND_OK)
            return p;   // the statement's own error, as running it unnamed would give
        it = m_prepared.insert(key, Entry{name, 0});
    }
    it->lastUse = ++m_clock;
    PgResultPtr r(PQexecPrepared(c, it->name.constData(), b.count(), b.values(), b.lengths(),
                                 b.formats(), 0));
    if (r && staleStatement(r.get())) {
        drop(c, it->name);
        m_prepared.erase(it);
        m_seenOnce.insert(key, m_clock);   // prepared afresh on its next run
        if (PQtransactionStatus(c) == PQTRANS_IDLE)
            return unnamed();
    }
    return r;
}

void StatementCache::clear(PGconn *open)
{
    if (open && !(m_prepared.isEmpty() && m_orphans.isEmpty()) && PQstatus(open) == CONNECTION_OK) {
        QByteArray sql;
        for (const Entry &e : std::as_const(m_prepared))
            sql += "DEALLOCATE " + e.name + ";";
        for (const QByteArray &name : std::as_const(m_orphans))
            sql += "DEALLOCATE " + name + ";";
        PgResultPtr(PQexec(open, sql.constData()));
    }
    m_prepared.clear();
    m_seenOnce.clear();
    m_orphans.clear();
}

} // namespace platform
