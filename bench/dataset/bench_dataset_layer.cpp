// The dataset layer beside bare libpq, in one run:
//  (a) opening a 100,000-row, 20-column result and reading every field of every row, against
//      PQexec of the same statement and PQgetvalue of every field (target: 1.3x at most), once
//      with TZ unset and once with it set (without TZ, each local-time conversion of the C
//      library reads the zone file again: the layer must not make one per date-time value);
//  (b) writing 10,000 cached inserts through an update object in one transaction, against the
//      same inserts sent as one prepared statement in pipeline mode (target: 2x at most).
// Prints every run with its ratio, then the min and median; not a pass/fail test.
//
//   build/bench/dataset/bench_dataset_layer [rows] [inserts]
// Connects with the usual libpq environment (PGHOST, PGPORT) to database korva as
// KORVA_PGSUPERUSER (or the current user), unless KORVA_BENCH_CONNINFO gives a connection string.
// The inserts go to a temporary table.

#include "../support/BenchConnection.h"
#include "../support/Ratios.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

using namespace platform;

// Five groups of four columns: bigint, numeric, text, date (orafce's: a timestamp) and a mix.
static const char *kSelect = R"(select g id, g * 1.5::numeric qtd, 'Material ' || g nome, date '2024-01-01' + (g % 365) data,
       g % 97 cod2, g * 0.25::numeric valor, 'Endereço ' || (g % 50) endereco, (g % 2 = 0) par,
       g + 7 cod3, g / 3.0::numeric fator, 'UN' || (g % 9) unidade, timestamp '2024-01-01 08:00' + g * interval '1 minute' hora,
       g % 13 grupo, (g % 1000)::numeric(15,3) estoque, md5(g::text) chave, g::numeric(9) pedido,
       g * 2 seq, round(g / 7.0, 6) custo, case when g % 10 = 0 then null else 'Obs ' || g end obs, g % 3 origem
  from generate_series(1, :n) g)";

static const char *kCreate = R"(create temp table bench_item (
    sequencial numeric(12) primary key, codigo_material numeric(9), quantidade numeric(15,3),
    valor_unitario numeric(15,6), unidade varchar(6), origem varchar(1), data timestamp(0), obs varchar(60)))";

static const char *kInsert = R"(insert into bench_item (sequencial, codigo_material, quantidade, valor_unitario, unidade, origem, data, obs)
values (:sequencial, :codigo_material, :quantidade, :valor_unitario, :unidade, :origem, :data, :obs))";

static const char *kInsertBare = R"(insert into bench_item (sequencial, codigo_material, quantidade, valor_unitario, unidade, origem, data, obs)
values ($1, $2, $3, $4, $5, $6, $7, $8))";

static PGconn *g_conn = nullptr;

static void exec(const char *sql)
{
    PGresult *r = PQexec(g_conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s", sql, PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
}

// (a) -----------------------------------------------------------------------------------------

static qint64 bareRead(const QByteArray &sql, int rows)
{
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(g_conn, sql.constData());
    if (PQntuples(r) != rows) {
        std::fprintf(stderr, "bare statement failed: %s", PQresultErrorMessage(r));
        std::exit(1);
    }
    const int cols = PQnfields(r);
    qint64 bytes = 0;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c)
            if (!PQgetisnull(r, row, c))
                bytes += PQgetlength(r, row, c) + PQgetvalue(r, row, c)[0];
    const qint64 e = t.nsecsElapsed();
    PQclear(r);
    if (bytes <= 0)
        std::exit(1);
    return e;
}

static qint64 layerRead(Database &db, int rows)
{
    Query q(&db);
    q.setSql({QString::fromUtf8(kSelect)});
    q.param("n").setAsInteger(rows);
    QElapsedTimer t;
    t.start();
    q.open();
    const int cols = q.fieldCount();
    qint64 valid = 0;
    for (q.first(); !q.eof(); q.next())
        for (int c = 0; c < cols; ++c)
            valid += q.field(c).value().isValid();
    const qint64 e = t.nsecsElapsed();
    if (q.recordCount() != rows || valid <= 0)
        std::exit(1);
    return e;
}

// (b) -----------------------------------------------------------------------------------------

static qint64 bareInserts(int n)
{
    exec("truncate bench_item");
    const Oid types[8] = {1700, 1700, 1700, 1700, 25, 25, 1114, 25};   // as the layer sends them
    QElapsedTimer t;
    t.start();
    PGresult *p = PQprepare(g_conn, "bench_ins", kInsertBare, 8, types);
    if (PQresultStatus(p) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "prepare: %s", PQresultErrorMessage(p));
        std::exit(1);
    }
    PQclear(p);
    PQenterPipelineMode(g_conn);
    PQsendQueryParams(g_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    for (int i = 1; i <= n; ++i) {
        const QByteArray v[8] = {QByteArray::number(i), QByteArray::number(1000 + i % 500),
                                 QByteArray::number(i % 100 + 0.5), QByteArray::number(i / 7.0, 'g', 17),
                                 "CX", "M", "2024-05-10 00:00:00", "Item " + QByteArray::number(i)};
        const char *values[8];
        for (int k = 0; k < 8; ++k)
            values[k] = v[k].constData();
        PQsendQueryPrepared(g_conn, "bench_ins", 8, values, nullptr, nullptr, 0);
    }
    PQsendQueryParams(g_conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(g_conn);
    int failures = 0;
    for (;;) {   // every statement's result, each followed by a null, then the sync
        PGresult *r = PQgetResult(g_conn);
        if (!r)
            continue;
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        if (st == PGRES_PIPELINE_SYNC)
            break;
        failures += st != PGRES_COMMAND_OK;
    }
    PQexitPipelineMode(g_conn);
    const qint64 e = t.nsecsElapsed();
    exec("deallocate bench_ins");
    if (failures) {
        std::fprintf(stderr, "%d pipelined inserts failed\n", failures);
        std::exit(1);
    }
    return e;
}

static qint64 layerInserts(Database &db, int n)
{
    exec("truncate bench_item");
    UpdateSql upd;
    upd.setInsertSql({QString::fromUtf8(kInsert)});
    Query q(&db);
    q.setSql({"select * from bench_item where false"});
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    for (int i = 1; i <= n; ++i) {
        q.append();
        q.field(0).setValue(i);
        q.field(1).setValue(1000 + i % 500);
        q.field(2).setValue(i % 100 + 0.5);
        q.field(3).setValue(i / 7.0);
        q.field(4).setValue("CX");
        q.field(5).setValue("M");
        q.field(6).setValue(QDate(2024, 5, 10));
        q.field(7).setValue("Item " + QString::number(i));
        q.post();
    }
    QElapsedTimer t;
    t.start();
    db.startTransaction();
    q.applyUpdates();
    db.commit();
    const qint64 e = t.nsecsElapsed();
    q.commitUpdates();
    return e;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int inserts = argc > 2 ? std::atoi(argv[2]) : 10000;
    g_conn = benchConnect();
    Database db;
    db.attach(g_conn);
    exec(kCreate);

    const QByteArray bare = QByteArray(kSelect).replace("1, :n)", "1, " + QByteArray::number(rows) + ")");
    std::printf("(a) %d rows x 20 columns, every field read; 7 runs, the three taken in turn\n", rows);
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QByteArray tz = qgetenv("TZ");
    const QByteArray setTz = hadTz ? tz : QByteArray(":/etc/localtime");
    const auto withTz = [&](bool set, const std::function<qint64()> &run) {
        if (set)
            qputenv("TZ", setTz);
        else
            qunsetenv("TZ");
        tzset();
        return run();
    };
    Ratios unset(QStringLiteral("open and walk, TZ unset, dataset layer"), QStringLiteral("bare libpq"),
                 QStringLiteral("ms"), QStringLiteral("ratio <= 1.3"));
    Ratios set(QStringLiteral("open and walk, TZ=%1, dataset layer").arg(QString::fromLocal8Bit(setTz.left(20))),
               QStringLiteral("bare libpq"), QStringLiteral("ms"), QStringLiteral("ratio <= 1.3"));
    for (int round = 0; round < 7; ++round) {   // in turn: a change of the machine's load hits all three
        const double b = bareRead(bare, rows) / 1e6;
        unset.add(withTz(false, [&] { return layerRead(db, rows); }) / 1e6, b);
        set.add(withTz(true, [&] { return layerRead(db, rows); }) / 1e6, b);
    }
    if (hadTz)
        qputenv("TZ", tz);
    else
        qunsetenv("TZ");
    tzset();
    unset.print();
    set.print();

    std::printf("\n(b) %d inserts of 8 columns in one transaction; 5 runs\n", inserts);
    Ratios applied(QStringLiteral("cached inserts applied"), QStringLiteral("the same inserts prepared, in pipeline mode"),
                   QStringLiteral("ms"), QStringLiteral("ratio <= 2"));
    for (int run = 0; run < 5; ++run) {
        const double b = bareInserts(inserts) / 1e6;
        applied.add(layerInserts(db, inserts) / 1e6, b);
    }
    applied.print();

    db.detach();
    PQfinish(g_conn);
    return 0;
}
