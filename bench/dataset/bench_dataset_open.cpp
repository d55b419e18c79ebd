// Time to open a query of 100,000 rows: the bare libpq statement against Query::open, and a
// full walk reading every field. Prints figures; not a pass/fail test.
//
//   build/bench/dataset/bench_dataset_open [rows]
// Connects with the usual libpq environment (PGHOST, PGPORT) to database korva as
// KORVA_PGSUPERUSER (or the current user), unless KORVA_BENCH_CONNINFO gives a connection string.

#include "../support/BenchConnection.h"
#include "platform/dataset/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <cstdio>

using namespace platform;

static const char *kSql =
    "select g id, g * 1.5::numeric qtd, 'Material ' || g nome, date '2024-01-01' + (g % 365) data, "
    "(g % 2 = 0) par from generate_series(1, :n) g";

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    PGconn *conn = benchConnect();
    Database db;
    db.attach(conn);
    const QByteArray bare = QByteArray(kSql).replace("1, :n)", "1, " + QByteArray::number(rows) + ")");

    std::printf("rows: %d, 5 columns (bigint, numeric, text, date, boolean); best of 5 runs\n", rows);
    qint64 tBare = -1, tOpen = -1, tWalk = -1;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        PGresult *r = PQexec(conn, bare.constData());
        const qint64 e1 = t.nsecsElapsed();
        if (PQntuples(r) != rows) {
            std::fprintf(stderr, "bare statement failed: %s", PQresultErrorMessage(r));
            return 1;
        }
        PQclear(r);

        Query q(&db);
        q.setSql({QString::fromLatin1(kSql)});
        q.param("n").setAsInteger(rows);
        t.restart();
        q.open();
        const qint64 e2 = t.nsecsElapsed();
        if (q.recordCount() != rows)
            return 1;
        t.restart();
        double sum = 0;
        qsizetype chars = 0;
        for (q.first(); !q.eof(); q.next()) {
            sum += q.field(1).asFloat();
            chars += q.field(2).asString().size() + q.field(3).displayText().size();
        }
        const qint64 e3 = t.nsecsElapsed();
        if (sum <= 0 || chars <= 0)
            return 1;
        if (tBare < 0 || e1 < tBare) tBare = e1;
        if (tOpen < 0 || e2 < tOpen) tOpen = e2;
        if (tWalk < 0 || e3 < tWalk) tWalk = e3;
    }
    std::printf("bare libpq PQexec:           %8.1f ms\n", tBare / 1e6);
    std::printf("Query::open:                 %8.1f ms  (%.2fx the bare statement)\n", tOpen / 1e6,
                double(tOpen) / double(tBare));
    std::printf("walk, reading 3 fields/row:  %8.1f ms\n", tWalk / 1e6);
    db.detach();
    PQfinish(conn);
    return 0;
}
