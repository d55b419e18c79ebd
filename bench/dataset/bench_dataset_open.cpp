// Time to open a query of 100,000 rows: the bare libpq statement against Query::open, and a
// full walk reading three fields, beside the same values read straight from the libpq result
// (numbers parsed, text decoded, dates shown as dd/mm/yyyy).
// Prints every run with its ratio, then the min and median; not a pass/fail test.
//
//   build/bench/dataset/bench_dataset_open [rows]
// Connects with the usual libpq environment (PGHOST, PGPORT) to database korva as
// KORVA_PGSUPERUSER (or the current user), unless KORVA_BENCH_CONNINFO gives a connection string.

#include "../support/BenchConnection.h"
#include "../support/Ratios.h"
#include "platform/dataset/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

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

    std::printf("rows: %d, 5 columns (bigint, numeric, text, date, boolean); 5 runs\n", rows);
    Ratios open(QStringLiteral("Query::open"), QStringLiteral("bare libpq PQexec"));
    Ratios walk(QStringLiteral("walk, reading 3 fields per row"), QStringLiteral("the same from the libpq result"));
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        PGresult *r = PQexec(conn, bare.constData());
        const double e1 = t.nsecsElapsed() / 1e6;
        if (PQntuples(r) != rows) {
            std::fprintf(stderr, "bare statement failed: %s", PQresultErrorMessage(r));
            return 1;
        }
        t.restart();
        double bareSum = 0;
        qsizetype bareChars = 0;
        for (int i = 0; i < rows; ++i) {
            bareSum += std::strtod(PQgetvalue(r, i, 1), nullptr);
            bareChars += QString::fromUtf8(PQgetvalue(r, i, 2)).size()
                       + QDate::fromString(QString::fromLatin1(PQgetvalue(r, i, 3)), Qt::ISODate)
                             .toString(QStringLiteral("dd/MM/yyyy"))
                             .size();
        }
        const double e1walk = t.nsecsElapsed() / 1e6;
        PQclear(r);

        Query q(&db);
        q.setSql({QString::fromLatin1(kSql)});
        q.param("n").setAsInteger(rows);
        t.restart();
        q.open();
        const double e2 = t.nsecsElapsed() / 1e6;
        if (q.recordCount() != rows)
            return 1;
        t.restart();
        double sum = 0;
        qsizetype chars = 0;
        for (q.first(); !q.eof(); q.next()) {
            sum += q.field(1).asFloat();
            chars += q.field(2).asString().size() + q.field(3).displayText().size();
        }
        const double e3 = t.nsecsElapsed() / 1e6;
        if (sum <= 0 || chars <= 0 || bareSum <= 0 || bareChars <= 0)
            return 1;
        open.add(e2, e1);
        walk.add(e3, e1walk);
    }
    open.print();
    walk.print();
    db.detach();
    PQfinish(conn);
    return 0;
}
