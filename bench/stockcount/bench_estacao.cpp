// The barcode counting station on a count that already holds many readings, beside the bare
// statements through libpq:
//  - Enter to the refreshed last-reading panel and summary grid (handled, and painted), for each
//    station filter, over many labels (target: median under 30 ms, p95 under 60 ms, the same at
//    20,000, 200,000 and 1,000,000 readings), beside the bare statements a reading runs (the
//    insert round trip, the panel's statement and the summary row of the material read) and the
//    whole summary's statement;
//  - a reader's burst: 14 keys ("(2)12345(Q)25" and Enter) posted 8 ms apart, each key looking up
//    the reader type; per key, how long it waited in the queue and how long it took, and whether
//    the label arrived whole and in order.
// Prints figures; not a pass/fail test. Run through bench_estacao.sh, which makes the data.
//
//   bench_estacao <count key> <readings> <station name>

#include "../support/CountBench.h"
#include "../support/PaintWatch.h"

#include "data/U_Datamodule_Library.h"
#include "search/SearchDialogs.h"
#include "stockcount/estacao/U_Balanco_Materiais_Contagem.h"
#include "stockcount/U_Contagem_Balanco.h"

#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace korva;

namespace {

// Durations in milliseconds. An empty series answers -1 from each of its figures, so a step that
// measured nothing can't pass for a fast one.
struct Serie {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    // Sorts in place, so insertion order is gone after the first call and the method can't be
    // const. The index is truncated, with no interpolation: for 150 values, 0.5 gives index 75 and
    // 0.95 gives 142 (from 142.5). The min keeps a fraction of 1 on the last value.
    double at(double frac)
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? -1 : ms[std::min(ms.size() - 1, size_t(frac * double(ms.size())))];
    }
    double media() const
    {
        double s = 0;
        for (double v : ms)
            s += v;
        return ms.empty() ? -1 : s / double(ms.size());
    }
    double max() const { return ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
};

// Milliseconds for one statement through PQexec, which returns only once the whole result has
// reached the client. A failure is reported on stderr and its time is returned all the same.
double bare(PGconn *c, const QByteArray &sql)
{
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, sql.constData());
    // Read before the status check and PQclear, so freeing a large result doesn't count.
    const double e = t.nsecsElapsed() / 1e6;
    const auto st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
        std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
    PQclear(r);
    return e;
}

// A statement of the station with its parameters written in, for libpq alone.
QByteArray literal(const platform::Query *q, double balanco, const QString &estacao, double almoxarifado)
{
    // Plain text replacement; a parameter not named here, such as :codigo_material, stays in the
    // text for the caller to fill.
    QByteArray s = q->sqlText().toUtf8();
    // Goes through qint64 because QByteArray::number on a double keeps six significant digits:
    // 1234567 would be written as 1.23457e+06.
    s.replace(":sequencial_balanco", QByteArray::number(qint64(balanco)));
    s.replace(":codigo_almoxarifado", QByteArray::number(qint64(almoxarifado)));
    s.replace(":estacao", "'" + estacao.toUtf8() + "'::text");
    return s;
}

// Records when each key of the box starts being handled and when it is done: a marker event
// posted right behind each key is handled right after it.
class Cronometro : public QObject {
public:
    // A type in Qt's user range, so the box has no handling of its own for the marker.
    static constexpr QEvent::Type Marca = QEvent::Type(QEvent::User + 17);
    QWidget *caixa;
    // Not started by the constructor; the caller starts it before the first key is posted, and the
    // posting times are read from it too.
    QElapsedTimer relogio;
    // Paired by position: inicio[k] and fim[k] belong to the k-th key of the burst.
    std::vector<double> inicio, fim;
    // Installed on the application, so it sees each event before the box and the box's own filters
    // do. It must come off again in the destructor, since a new object is made for each burst.
    explicit Cronometro(QWidget *c) : caixa(c) { qApp->installEventFilter(this); }
    ~Cronometro() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The test on the receiver also keeps a key from being counted twice: Qt offers a key the
        // box ignores to its parents, and those deliveries pass through here as well.
        if (o == caixa && e->type() == QEvent::KeyPress)
            inicio.push_back(relogio.nsecsElapsed() / 1e6);
        else if (o == caixa && e->type() == Marca)
            fim.push_back(relogio.nsecsElapsed() / 1e6);
        // Only watches; returning true would keep the keys from the box.
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_estacao <count key> <readings> <station name>\n");
        return 2;
    }
    const double chave = atof(argv[1]);
    const int leiturasIniciais = atoi(argv[2]);
    const QString estacaoNome = QString::fromLatin1(argv[3]);
    // Set before the bench and the window are built. The bare statements filter by the same
    // argument through estacaoNome, so the two must stay equal.
    qputenv("ClientName", argv[3]);
    CountBench bench(chave);
    PGconn *conn = bench.conn;
    // A connection apart from the bench's: it sees only what other sessions have committed, so its
    // counts are of readings really stored.
    PGconn *olho = benchConnect();
    korva::TF_Contagem_Balanco &lista = *bench.lista;
    QStringList erros;
    // Collects the text of guarded exceptions. A non-empty list after opening ends the run; later
    // ones are printed at the end.
    platform::HandlerGuard::setHandler([&erros](std::exception_ptr e) { erros << platform::HandlerGuard::describe(e); });
    platform::ScriptedDialogs dialogos;
    const double almoxarifado = lista.Q_Balanco->fieldByName("CODIGO_ALMOXARIFADO").asFloat();
    auto contaLeituras = [&] {
        PGresult *r = PQexec(olho, QByteArray("select count(*) from korva_mat.balanco_contagem_material where id_balanco = "
                                              + QByteArray::number(qint64(chave))).constData());
        const long n = atol(PQgetvalue(r, 0, 0));
        PQclear(r);
        return n;
    };

    TF_Balanco_Materiais_Contagem estacao(lista.DS_Balanco, &lista);
    QElapsedTimer abrir;
    double tAbrir = -1;
    {
        // Created before the clock starts and the window shows, so that an early paint isn't
        // missed.
        PaintWatch grade(estacao.view_MateriaisContagem->viewport());
        abrir.start();
        estacao.show();
        grade.wait(60000);
        tAbrir = abrir.nsecsElapsed() / 1e6;
    }
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &estacao; }, 10000);
    double tFiltro[2] = {-1, -1};
    // Index 0 is this station and 1 all stations, here and in the arrays below. Ending on 0 leaves
    // the window on its own station.
    for (int f : {1, 0}) {
        PaintWatch grade(estacao.view_MateriaisContagem->viewport());
        abrir.start();
        estacao.setEstacaoLeitura(f);
        grade.wait(60000);
        tFiltro[f] = abrir.nsecsElapsed() / 1e6;
    }
    QLineEdit *caixa = estacao.cxTextCodBarras;
    // The labels and bursts below are meant for this box, so without the focus there is nothing to
    // measure.
    if (QApplication::focusWidget() != caixa || !erros.isEmpty()) {
        std::fprintf(stderr, "the station did not come up: %s\n", qPrintable(erros.join('\n')));
        return 1;
    }

    // ---- Enter to the refreshed panel and summary
    const int porFiltro = 150;
    Serie tratado[2], pintado[2];
    int rotulosResumo[2] = {0, 0};
    for (int filtro = 0; filtro < 2; ++filtro) {
        estacao.setEstacaoLeitura(filtro);
        // Labels step through the materials by 37, which shares no factor with 5000, so the 155
        // labels of a filter name different materials. For i = 1 the label is 1000038; for i = 3
        // it is (2)1000112(Q)2,5.
        for (int i = 0; i < porFiltro + 5; ++i) {
            // materials of the volume, one label of quantity in three
            const QString label = i % 3 ? QString::number(1000001 + (i * 37) % 5000)
                                        : QStringLiteral("(2)%1(Q)2,5").arg(1000001 + (i * 37) % 5000);
            // Sets the whole text at once, outside the clock, so that only Enter is timed; typing
            // is measured by the bursts.
            caixa->setText(label);
            PaintWatch grade(estacao.view_MateriaisContagem->viewport());
            PaintWatch painel(estacao.lblInfoMaterial);
            QElapsedTimer t;
            t.start();
            // keyClick delivers the key directly and returns after its handlers have run, which
            // makes h the handling time.
            QTest::keyClick(caixa, Qt::Key_Return);
            const double h = t.nsecsElapsed() / 1e6;
            grade.wait(5000);
            painel.wait(5000);
            // Same clock as h, so it includes the handling and ends with the later of the two
            // paints.
            const double p = t.nsecsElapsed() / 1e6;
            if (i >= 5) {   // the first ones warm the caches
                tratado[filtro].add(h);
                pintado[filtro].add(p);
            }
        }
        rotulosResumo[filtro] = estacao.Q_Resumo->recordCount();
    }
    // Taken before the bare inserts and the bursts, which add readings of their own.
    const long depoisDoEnter = contaLeituras();

    // ---- bare statements
    Serie insercao, ultima, resumo[2];
    const QByteArray insertSql = "insert into korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, "
                                 "codigo_material, codigo_barras_lido, quantidade_contagem, data_contagem, usuario_contagem, "
                                 "estacao_trabalho) values ($1, $2, $3, $4, $5, $6, $7, $8)";
    for (int i = 0; i < 200; ++i) {
        // The key is fetched outside the clock, leaving one round trip to time.
        PGresult *s = PQexec(olho, "select nextval('korva_mat.sq_balanco_contagem_material')");
        // Copied, because PQgetvalue points into the result that is cleared next.
        const QByteArray id = PQgetvalue(s, 0, 0);
        PQclear(s);
        const QByteArray balanco = QByteArray::number(qint64(chave)), material = QByteArray::number(1000001 + i % 5000);
        // Only pointers: the byte arrays above must live until the insert returns. The material
        // also serves as the barcode read, and BENCH_BARE keeps these rows under a station name of
        // their own.
        const char *valores[] = {id.constData(), balanco.constData(), material.constData(), material.constData(), "1",
                                 "2026-12-14 10:00:00", "BENCH", "BENCH_BARE"};
        QElapsedTimer t;
        t.start();
        PGresult *r = PQexecParams(olho, insertSql.constData(), 8, nullptr, valores, nullptr, nullptr, 0);
        insercao.add(t.nsecsElapsed() / 1e6);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "insert failed: %s", PQresultErrorMessage(r));
        PQclear(r);
    }
    const QByteArray ultimaSql = literal(estacao.Q_UltimaLeitura, chave, estacaoNome, almoxarifado);
    // One statement text serves both filters: the station's name for index 0, X for all stations.
    const QByteArray resumoSql[2] = {literal(estacao.Q_Resumo, chave, estacaoNome, almoxarifado),
                                     literal(estacao.Q_Resumo, chave, QStringLiteral("X"), almoxarifado)};
    Serie linha[2];
    for (int i = 0; i < 50; ++i) {
        ultima.add(bare(conn, ultimaSql));
        resumo[0].add(bare(conn, resumoSql[0]));
        resumo[1].add(bare(conn, resumoSql[1]));
        for (int f = 0; f < 2; ++f) {
            // Rebuilt in each round because the material changes, following the same steps of 37
            // as the labels above.
            QByteArray s = literal(estacao.Q_ResumoMaterial, chave, f ? QStringLiteral("X") : estacaoNome, almoxarifado);
            s.replace(":codigo_material", QByteArray::number(1000001 + (i * 37) % 5000));
            linha[f].add(bare(conn, s));
        }
    }
    Serie tipoLeitor;
    for (int i = 0; i < 500; ++i) {
        QElapsedTimer t;
        t.start();
        estacao.ObtemTipoLeitor();
        tipoLeitor.add(t.nsecsElapsed() / 1e6);
    }

    // ---- bursts of a wedge reader: 14 keys 8 ms apart
    estacao.setEstacaoLeitura(0);
    const QString rajada = QStringLiteral("(2)12345(Q)25");
    const int rajadas = 20;
    Serie espera, trato, tratoEnter;
    int inteiras = 0;
    for (int b = 0; b < rajadas; ++b) {
        const long antes = contaLeituras();
        Cronometro cron(caixa);
        std::vector<double> postado;
        cron.relogio.start();
        // Runs one past the text: k = 0 to 12 are its 13 characters, and k = 13 is Enter, due at
        // 104 ms.
        for (int k = 0; k <= rajada.size(); ++k) {
            QTimer::singleShot(8 * k, Qt::PreciseTimer, caixa, [&, k] {
                const bool enter = k == rajada.size();
                const QChar ch = enter ? QChar() : rajada[k];
                // The moment of posting, not the planned 8 * k, so a timer that fires late doesn't
                // count as queue wait.
                postado.push_back(cron.relogio.nsecsElapsed() / 1e6);
                // The queue takes ownership of the event, hence new. The character's code can
                // serve as the key code because digits, brackets and capital letters have equal
                // values in Qt::Key; a small letter would not.
                QCoreApplication::postEvent(caixa, new QKeyEvent(QEvent::KeyPress,
                                                                 enter ? int(Qt::Key_Return) : int(ch.unicode()),
                                                                 Qt::NoModifier, enter ? QStringLiteral("\r") : QString(ch)));
                // Events of equal priority are delivered in posting order, so the marker comes up
                // right after its key.
                QCoreApplication::postEvent(caixa, new QEvent(Cronometro::Marca));
            });
        }
        const int teclas = int(rajada.size()) + 1;
        (void)QTest::qWaitFor([&] { return int(cron.fim.size()) == teclas; }, 10000);
        // If the wait above ran out, only keys with both a start and an end are counted.
        for (int k = 0; k < teclas && k < int(cron.inicio.size()) && k < int(cron.fim.size()); ++k) {
            espera.add(cron.inicio[k] - postado[k]);
            (k + 1 == teclas ? tratoEnter : trato).add(cron.fim[k] - cron.inicio[k]);
        }
        PGresult *r = PQexec(olho, QByteArray("select codigo_barras_lido from korva_mat.balanco_contagem_material "
                                              "where id_balanco = " + QByteArray::number(qint64(chave))
                                              + " order by id_balanco_contagem_material desc limit 1").constData());
        const QString ultimo = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        // Whole means the newest row holds the full text, exactly one row was added and the box is
        // empty again. A label split in two would fail on the text or on the count.
        if (ultimo == rajada && contaLeituras() == antes + 1 && caixa->text().isEmpty())
            ++inteiras;
        // Runs the event loop, so that pending repaints aren't charged to the next burst.
        QTest::qWait(50);
    }

    std::printf("barcode counting station, count of %d readings, station %s\n", leiturasIniciais, argv[3]);
    std::printf("show to painted grid %.1f ms; filter to all stations %.1f ms, back to this station %.1f ms\n", tAbrir,
                tFiltro[1], tFiltro[0]);
    std::printf("Enter to refreshed panel and summary (%d labels per filter; median / p95 / max, ms)\n", porFiltro);
    const char *nomes[] = {"this station", "all stations"};
    // The verdict goes by the painted times, not the handled ones. The baseline adds three
    // medians, each measured on its own.
    for (int f = 0; f < 2; ++f) {
        // the statements a reading cannot do without, run bare: insert, panel, the material's row
        const double base = insercao.at(0.5) + ultima.at(0.5) + linha[f].at(0.5);
        std::printf("  filter %-13s handled %6.1f / %6.1f / %6.1f   painted %6.1f / %6.1f / %6.1f   target median < 30, "
                    "p95 < 60: %s   (%d summary rows)\n",
                    nomes[f], tratado[f].at(0.5), tratado[f].at(0.95), tratado[f].max(), pintado[f].at(0.5),
                    pintado[f].at(0.95), pintado[f].max(),
                    pintado[f].at(0.5) < 30 && pintado[f].at(0.95) < 60 ? "met" : "NOT met", rotulosResumo[f]);
        std::printf("  filter %-13s baseline (bare insert + panel + material row) %.2f ms; painted median / baseline "
                    "%.2f\n",
                    nomes[f], base, pintado[f].at(0.5) / base);
    }
    std::printf("bare statements (median, ms): insert round trip %.3f   last reading %.3f   material row this station "
                "%.3f   all stations %.3f   whole summary this station %.3f   all stations %.3f\n",
                insercao.at(0.5), ultima.at(0.5), linha[0].at(0.5), linha[1].at(0.5), resumo[0].at(0.5),
                resumo[1].at(0.5));
    std::printf("reader type look-up per key: mean %.3f ms, p95 %.3f ms, max %.3f ms\n", tipoLeitor.media(),
                tipoLeitor.at(0.95), tipoLeitor.max());
    std::printf("burst of %d keys 8 ms apart, %d bursts: key handled in mean %.2f ms (max %.2f), Enter in mean %.1f ms "
                "(max %.1f); queue wait mean %.2f ms (max %.2f); labels whole and in order: %d of %d\n",
                int(rajada.size()) + 1, rajadas, trato.media(), trato.max(), tratoEnter.media(), tratoEnter.max(),
                espera.media(), espera.max(), inteiras, rajadas);
    // The second figure relies on the reading count given as an argument. With every label stored
    // it is 2 * 155 = 310; the 200 bare inserts and 20 bursts then bring the total to 530 above
    // the start.
    std::printf("readings at the end: %ld (stored by the window: %ld)\n", contaLeituras(),
                depoisDoEnter - leiturasIniciais);
    if (!erros.isEmpty() || !dialogos.texts().isEmpty())
        std::fprintf(stderr, "errors: %s\n", qPrintable((erros + dialogos.texts()).join('\n')));
    estacao.close();
    PQfinish(olho);
    return 0;
}
