#pragma once
// Statements a connection runs again and again, kept prepared on the server.
//
// A barcode station reads its reader's row on every key press and its panels after every
// reading; a window reopens its queries. Sent as unnamed statements, each run is parsed,
// analysed and planned again, which costs more than running it. From its second run a
// statement here is prepared under a name: parsed once, and planned once the server finds a
// generic plan no worse than the plans it made for the values (after five runs). A statement
// that runs once costs what it always did: one round trip, nothing left on the server.
//
// Only queries and writes (SELECT, INSERT, UPDATE, DELETE, WITH, VALUES) are kept; anything
// else goes unnamed, and so does a statement with a bound LIKE pattern (a search), whose best
// plan depends on the pattern. At most `Capacity` statements are held; the least recently used one is
// deallocated to make room. Names carry the process and a number of the process, so two caches
// on one connection (a connection lent by the host) never take each other's names.
//
// When the server no longer has a statement (someone ran DEALLOCATE ALL or DISCARD ALL) or
// refuses to reuse it (a table it reads changed its columns), it is forgotten, and run once
// more unnamed when no transaction was open; inside a transaction the error reaches the caller
// (the server has aborted the transaction anyway). Its next run prepares it afresh.

#include "Params.h"
#include "PgResult.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

namespace platform {

class StatementCache {
public:
    static constexpr int Capacity = 64;

    // sql run with b on c; the result as libpq returns it (an error result included).
    PgResultPtr exec(PGconn *c, const QByteArray &sql, const ParamBinding &b);

    // Forgets every statement. While `open` stays connected (a lent connection handed back),
    // the names are deallocated on it first.
    void clear(PGconn *open = nullptr);

private:
    struct Entry {
        QByteArray name;
        quint64 lastUse = 0;
    };
    static bool cacheable(const QByteArray &sql, int params);
    static bool staleStatement(const PGresult *r);
    void evictOne(PGconn *c);
    void drop(PGconn *c, const QByteArray &name);
    static void deallocate(PGconn *c, const QList<QByteArray> &names);

    QHash<QByteArray, Entry> m_prepared;   // key: parameter types, then the text
    QSet<QByteArray> m_seenOnce;           // run once, not prepared yet
    QList<QByteArray> m_orphans;           // to deallocate once the transaction has ended
    quint64 m_clock = 0;
};

} // namespace platform
