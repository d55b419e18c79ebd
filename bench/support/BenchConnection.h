#pragma once
// The connection of a benchmark program: KORVA_BENCH_CONNINFO when set, else the demo database
// on the server PGHOST/PGPORT point at, as KORVA_PGSUPERUSER (peer login). Exits on failure.

#include <QByteArray>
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
