#pragma once
// The connection of a benchmark program: KORVA_BENCH_CONNINFO when set, else the demo database
// on the server PGHOST/PGPORT point at, as KORVA_PGSUPERUSER (peer login). Exits on failure.
// With it the two plain-libpq steps the benchmarks share: a statement, and COPY FROM STDIN.

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

inline PGconn *benchConnect()
{
    QByteArray conninfo = qgetenv("KORVA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        conninfo = "dbname=korva";
        if (qEnvironmentVariableIsSet("KORVA_PGSUPERUSER"))
            conninfo += " user=" + qgetenv("KORVA_PGSUPERUSER");
    }
    PGconn *conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s", PQerrorMessage(conn));
        std::exit(1);
    }
    return conn;
}

// Runs one statement; false (and the server's message on stderr) when it fails.
inline bool roda(PGconn *c, const QByteArray &sql)
{
    PGresult *r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// COPY FROM STDIN of `dados`, committed; nanoseconds, -1 on failure.
inline qint64 copiaPara(PGconn *c, const QByteArray &comando, const QByteArray &dados)
{
    QElapsedTimer t;
    t.start();
    roda(c, "BEGIN");
    PGresult *r = PQexec(c, comando.constData());
    const bool aberto = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!aberto || PQputCopyData(c, dados.constData(), int(dados.size())) != 1 || PQputCopyEnd(c, nullptr) != 1)
        return -1;
    r = PQgetResult(c);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "COPY failed: %s", PQresultErrorMessage(r));
    PQclear(r);
    while ((r = PQgetResult(c)))
        PQclear(r);
    roda(c, "COMMIT");
    return ok ? t.nsecsElapsed() : -1;
}
