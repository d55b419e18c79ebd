#include "StatementCache.h"

#include "SqlLexer.h"

#include <QAtomicInteger>
#include <QCoreApplication>

namespace platform {

bool StatementCache::cacheable(const QByteArray &sql, int params)
{
    // The first word, past blanks and comments, says what the statement is. A bound pattern
    // decides the plan: "%" lists every row in index order, "%ABC%" a few rows to sort. A
    // generic plan made for any pattern guesses a few rows, and an empty search of 100,000 names
    // would sort them all; such a statement is planned with its value every run.
    const QString text = QString::fromUtf8(sql);
    QString first;
    bool started = false, pattern = false;
    QChar previous;
    sql::lex(text, [&](const sql::Piece &p) {
        if (p.kind == sql::Piece::Space || p.kind == sql::Piece::Comment)
            return;
        const QStringView piece = p.text(text);
        if (!started && p.kind == sql::Piece::Word)
            first = piece.toString().toUpper();
        started = true;
        if (p.kind == sql::Piece::Word)
            pattern = pattern || piece.compare(u"LIKE", Qt::CaseInsensitive) == 0
                   || piece.compare(u"ILIKE", Qt::CaseInsensitive) == 0
                   || piece.compare(u"SIMILAR", Qt::CaseInsensitive) == 0;
        const QChar c = p.kind == sql::Piece::Symbol ? piece.front() : QChar();
        pattern = pattern || (c == u'~' && previous == u'~');   // ~~ and ~~*, LIKE and ILIKE
        previous = c;
    });
    if (params > 0 && pattern)
        return false;
    return first == u"SELECT" || first == u"INSERT" || first == u"UPDATE" || first == u"DELETE"
        || first == u"WITH" || first == u"VALUES";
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
        deallocate(c, {name});
}

void StatementCache::deallocate(PGconn *c, const QList<QByteArray> &names)
{
    QByteArray sql;
    for (const QByteArray &name : names)
        sql += "DEALLOCATE " + name + ";";
    if (!sql.isEmpty())
        PgResultPtr(PQexec(c, sql.constData()));
}

PgResultPtr StatementCache::exec(PGconn *c, const QByteArray &sql, const ParamBinding &b)
{
    const auto unnamed = [&] {
        return PgResultPtr(PQexecParams(c, sql.constData(), b.count(), b.types(), b.values(),
                                        b.lengths(), b.formats(), 0));
    };
    if (!m_orphans.isEmpty() && PQtransactionStatus(c) != PQTRANS_INERROR) {
        deallocate(c, m_orphans);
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
            m_seenOnce.insert(key);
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
        m_seenOnce.insert(key);   // prepared afresh on its next run
        if (PQtransactionStatus(c) == PQTRANS_IDLE)
            return unnamed();
    }
    return r;
}

void StatementCache::clear(PGconn *open)
{
    if (open && PQstatus(open) == CONNECTION_OK) {
        QList<QByteArray> names = m_orphans;
        for (const Entry &e : std::as_const(m_prepared))
            names << e.name;
        deallocate(open, names);
    }
    m_prepared.clear();
    m_seenOnce.clear();
    m_orphans.clear();
}

} // namespace platform
