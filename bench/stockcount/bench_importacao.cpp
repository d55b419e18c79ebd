// Collector text files at a million records, with the demo layout (a header and item records;
// each item's statement reads the material's stock and average cost), beside two baselines of
// the same run: COPY of the same item rows, and the layout's item statement run once per record
// as bare libpq sends it (one pipeline of executions of the prepared statement, no work table, no
// progress): the least any import costs that runs the record type's statement per record.
//  - the import's time at each size, and its ratio to the smallest size (linear: 10 times the
//    records within 12 times the time), to COPY (target: at most 5 times) and to the bare
//    statements;
//  - how often the progress bar moved and the window was painted while the import ran;
//  - with a few bad records in a file of each size: the time to the first error found and to
//    the whole list of errors in its window;
//  - CONVXPF's peak memory on collector files of each size (target: not growing with the file).
// Every run is printed, then the min and median of the ratios. Prints figures; not a pass/fail
// test. Run through bench_importacao.sh, which makes the data.
//
//   bench_importacao <count key> [runs] [size ...]     (default: 4 runs of 100000 and 1000000)

#include "../support/BenchConnection.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/SqlParams.h"
#include "platform/services/ScriptedDialogs.h"
#include "stockcount/coletor/ComandoConversor.h"
#include "stockcount/coletor/ImportaColetor.h"
#include "stockcount/coletor/JanelaErrosImportacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>

using namespace korva;

namespace {

QList<QByteArray> coluna(PGconn *c, const QByteArray &sql)
{
    PGresult *r = PQexec(c, sql.constData());
    QList<QByteArray> v;
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
        v << QByteArray(PQgetvalue(r, i, 0));
    PQclear(r);
    return v;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Peak resident memory of a program run to its end, in kB; -1 on failure. Started through
// pico_memoria (beside this program), so that the figure is the program's own and not this
// benchmark's (see there).
long picoDeMemoria(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pico_memoria"), QStringList{programa} + argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programa), p.readAllStandardError().constData());
        return -1;
    }
    bool ok = false;
    const long kb = p.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? kb : -1;
}

struct Registro {
    QByteArray codigo, quantidade;   // as the layout's fields give them to the statement
};

// The layout's item statement once per record, in one transaction, through a libpq pipeline with
// a sync every 1,000 executions (a named statement: the server may keep one plan for all); nanoseconds, -1 on failure.
qint64 comandoPorRegistro(PGconn *c, const QByteArray &comando, const QByteArray &chave, const QList<Registro> &registros)
{
    const platform::ParsedSql p = platform::parseSqlParams(QString::fromUtf8(comando));
    QElapsedTimer t;
    t.start();
    roda(c, "BEGIN");
    PQenterPipelineMode(c);
    PQsendPrepare(c, "bench_item", p.text.toUtf8().constData(), int(p.names.size()), nullptr);
    qsizetype enviados = 0;
    bool ok = true;
    const auto le = [&] {
        PQpipelineSync(c);
        for (PGresult *r;;) {
            r = PQgetResult(c);
            if (!r)
                continue;
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_FATAL_ERROR && ok) {
                std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
                ok = false;
            }
            PQclear(r);
            if (st == PGRES_PIPELINE_SYNC)
                break;
        }
    };
    for (const Registro &reg : registros) {
        std::vector<const char *> valores;
        for (const QString &nome : p.names)
            valores.push_back(nome.compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0  ? reg.codigo.constData()
                              : nome.compare(QLatin1String("QUANTIDADE"), Qt::CaseInsensitive) == 0 ? reg.quantidade.constData()
                                                                                                  : chave.constData());
        PQsendQueryPrepared(c, "bench_item", int(valores.size()), valores.data(), nullptr, nullptr, 0);
        if (++enviados % 1000 == 0)
            le();
    }
    le();
    PQexitPipelineMode(c);
    roda(c, "COMMIT");
    roda(c, "DEALLOCATE bench_item");
    return ok ? t.nsecsElapsed() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_importacao <count key> [runs] [size ...]\n");
        return 2;
    }
    const QByteArray chave = argv[1];
    const int execucoes = argc > 2 ? QByteArray(argv[2]).toInt() : 4;
    QList<int> tamanhos;
    for (int i = 3; i < argc; ++i)
        tamanhos << QByteArray(argv[i]).toInt();
    if (tamanhos.isEmpty())
        tamanhos = {100000, 1000000};

    PGconn *conn = benchConnect();
    PGconn *copia = benchConnect();
    TDataModule_Library dm;
    dm.Database1->attach(conn);
    dm.SetEmpresa(1);
    platform::ScriptedDialogs dlg;   // the question answered Yes, the messages OK
    QTemporaryDir pasta;
    QProgressBar barra;
    barra.resize(300, 20);
    barra.show();

    // the demo layout 1: its item statement joins materials of up to 6 digits
    const QList<QByteArray> materiais = coluna(conn, "SELECT codigo_material FROM korva_mat.material WHERE "
                                                     "tipo_material = 'M' AND codigo_material < 1000000 ORDER BY 1");
    if (materiais.isEmpty()) {
        std::fprintf(stderr, "no demo material\n");
        return 1;
    }
    const QByteArray limpa = "DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = " + chave;
    const QByteArray comandoItem = coluna(conn, "SELECT sql_atualizacao FROM korva_ven.layout_imp_registro "
                                                "WHERE id_layout_imp = 1 AND nome = 'TMP_COLETOR_ITEM'").value(0);

    struct Medida {
        int tamanho;
        QList<double> importa, copy, comandos;   // ms
    };
    QList<Medida> medidas;
    for (const int n : std::as_const(tamanhos)) {
        // a header and n - 1 items, one a line
        QByteArray arquivo = "H30112026\r\n", linhasCopy;
        QList<Registro> registros;
        arquivo.reserve(qsizetype(n) * 18);
        for (int i = 1; i < n; ++i) {
            const QByteArray &m = materiais[i % materiais.size()];
            const int q = 100 + i % 9000;
            registros.append({m, QByteArray::number(q / 100.0, 'f', 2)});
            arquivo += "I" + m.rightJustified(6, '0') + QByteArray::number(q).rightJustified(9, '0') + "\r\n";
            linhasCopy += QByteArray::number(2000000000LL + i) + "\t" + chave + "\t" + m + "\tUN\t"
                        + QByteArray::number(q / 100.0, 'f', 2) + "\t" + QByteArray::number(q / 100.0, 'f', 2)
                        + "\t0\t1\tI\n";
        }
        QFile f(pasta.filePath("VOLUME.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write(arquivo);
        f.close();
        Medida medida{n, {}, {}, {}};
        for (int run = 0; run < execucoes; ++run) {
            roda(conn, limpa);
            roda(conn, "VACUUM korva_mat.item_balanco");
            int mudancas = 0, pinturas = 0, ultimo = -1;
            QObject::connect(&barra, &QProgressBar::valueChanged, &barra, [&](int v) {
                if (v != ultimo)
                    ++mudancas;
                ultimo = v;
            });
            QTimer pintura;   // counts the turns of the event loop while the import runs
            QObject::connect(&pintura, &QTimer::timeout, [&] { ++pinturas; });
            pintura.start(50);
            ImportaColetor importa(chave.toDouble(), pasta.path(), &barra);
            QElapsedTimer t;
            t.start();
            try {
                importa.Importa(1, f.fileName());
            } catch (const std::exception &e) {
                std::fprintf(stderr, "import failed: %s\n", e.what());
                return 1;
            }
            const double ms = t.nsecsElapsed() / 1e6;
            pintura.stop();
            QObject::disconnect(&barra, nullptr, nullptr, nullptr);
            const QList<QByteArray> escritos = coluna(conn, "SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = " + chave);
            if (escritos.value(0).toInt() != n - 1) {
                std::fprintf(stderr, "the import wrote %s items, not %d\n", escritos.value(0).constData(), n - 1);
                return 1;
            }
            roda(copia, limpa);
            roda(copia, "VACUUM korva_mat.item_balanco");
            const qint64 c = copiaPara(copia,
                                       "COPY korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                                       "codigo_unidade_medida, quantidade_digitada, quantidade, quantidade_estoque, "
                                       "valor_unitario, origem) FROM STDIN",
                                       linhasCopy);
            if (c < 0)
                return 1;
            roda(copia, limpa);
            roda(copia, "VACUUM korva_mat.item_balanco");
            const qint64 b = comandoPorRegistro(copia, comandoItem, chave, registros);
            if (b < 0)
                return 1;
            medida.importa << ms;
            medida.copy << c / 1e6;
            medida.comandos << b / 1e6;
            std::printf("%8d records, run %d: import %9.1f ms   COPY %8.1f ms   ratio %5.2f   item statement per record, "
                        "bare %9.1f ms   ratio %5.2f   progress moved %d times, event loop turned %d times\n",
                        n, run + 1, ms, c / 1e6, ms / (c / 1e6), b / 1e6, ms / (b / 1e6), mudancas, pinturas);
            std::fflush(stdout);
        }
        roda(copia, limpa);
        medidas << medida;
    }
    for (const Medida &m : std::as_const(medidas)) {
        QList<double> r, rb;
        for (int i = 0; i < m.importa.size(); ++i) {
            r << m.importa[i] / m.copy[i];
            rb << m.importa[i] / m.comandos[i];
        }
        std::printf("%8d records: import min %9.1f ms median %9.1f ms; ratio to COPY min %.2f median %.2f (target <= 5); "
                    "to the bare statements min %.2f median %.2f; bare statements to COPY median %.2f\n",
                    m.tamanho, *std::min_element(m.importa.begin(), m.importa.end()), mediana(m.importa),
                    *std::min_element(r.begin(), r.end()), mediana(r), *std::min_element(rb.begin(), rb.end()),
                    mediana(rb), mediana(m.comandos) / mediana(m.copy));
    }
    if (medidas.size() > 1) {
        const Medida &a = medidas.first();
        for (int k = 1; k < medidas.size(); ++k) {
            const Medida &b = medidas[k];
            QList<double> r;
            for (int i = 0; i < qMin(a.importa.size(), b.importa.size()); ++i)
                r << b.importa[i] / a.importa[i];
            std::printf("%d records against %d: %.1f times the records, time ratio min %.2f median %.2f "
                        "(target <= %.0f)\n",
                        b.tamanho, a.tamanho, double(b.tamanho) / a.tamanho, *std::min_element(r.begin(), r.end()),
                        mediana(r), 1.2 * b.tamanho / a.tamanho);
        }
    }

    // A file of each size with a few bad records (a field that is not a number, a short record,
    // a type the layout does not know, a negative quantity, a material not registered, a blank
    // quantity the database refuses while applying): the time to the first error found, and to
    // the whole list in its window, everything rolled back.
    for (const int n : std::as_const(tamanhos)) {
        QByteArray arquivo = "H30112026\r\n";
        arquivo.reserve(qsizetype(n) * 18);
        const QList<QByteArray> ruins{"IABCDEF000000100", "I00000100000010", "i000001000000100", "I000001-00000100",
                                      "I999999000000100", "I000001         "};
        QHash<int, QByteArray> onde;   // at a twelfth of the file, three twelfths...
        for (int j = 0; j < ruins.size(); ++j)
            onde.insert(int(qint64(2 * j + 1) * n / 12), ruins[j]);
        for (int i = 1; i < n; ++i) {
            if (onde.contains(i))
                arquivo += onde.value(i) + "\r\n";
            else
                arquivo += "I" + materiais[i % materiais.size()].rightJustified(6, '0') + "000000100\r\n";
        }
        QFile f(pasta.filePath("ERROS.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write(arquivo);
        f.close();
        ImportaColetor importa(chave.toDouble(), pasta.path(), &barra);
        QElapsedTimer t;
        double primeiro = -1, lista = -1, janela = -1;
        qsizetype erros = 0;
        importa.AoEncontrarErro = [&](const importacao::ErroRegistro &) {
            if (primeiro < 0)
                primeiro = t.nsecsElapsed() / 1e6;
        };
        importa.MostraErros = [&](const QString &nome) {
            lista = t.nsecsElapsed() / 1e6;
            const QStringList linhas = importa.LinhasDosErros();
            erros = linhas.size();
            JanelaErrosImportacao j(nome, importa.RegistrosLidos(), linhas, importa.ErrosNaoListados(), pasta.path());
            j.show();
            QCoreApplication::processEvents();
            janela = t.nsecsElapsed() / 1e6;
        };
        t.start();
        try {
            importa.Importa(1, f.fileName());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "import failed: %s\n", e.what());
            return 1;
        }
        std::printf("%8d records, %lld bad: first error found at %9.1f ms, every error found and rolled back at %9.1f ms, "
                    "the list's window shown at %9.1f ms\n",
                    n, qlonglong(erros), primeiro, lista, janela);
        std::fflush(stdout);
    }

    // CONVXPF's memory on collector files of each size: 27 bytes a record
    const QString convxpf = coletor::Conversor(QStringLiteral("CONVXPF"));
    QByteArray registro = QByteArray("00001").leftJustified(5, ' ');
    for (qint32 v : {5, 1})
        for (int b = 0; b < 4; ++b)
            registro += char((quint32(v) >> (8 * b)) & 0xFF);
    registro += QByteArray("Arruela").leftJustified(14, ' ');
    std::printf("the launcher's own pages, measured on /bin/true: %ld kB\n",
                picoDeMemoria(QStringLiteral("/bin/true"), {}));
    QList<long> picos;
    for (const int n : std::as_const(tamanhos)) {
        QFile bin(pasta.filePath("COLETOR.BIN"));
        bin.open(QIODevice::WriteOnly);
        for (int i = 0; i < n; ++i)
            bin.write(registro);
        bin.close();
        QFile::remove(pasta.filePath("COLETOR.DBF"));
        QElapsedTimer t;
        t.start();
        const long kb = picoDeMemoria(convxpf, {"/FD:C5,N5,N5,C14", bin.fileName(), pasta.filePath("COLETOR.DBF")});
        std::printf("CONVXPF of %8d records (%9lld bytes): %8.1f ms, peak resident memory %7ld kB\n", n, qint64(n) * 27,
                    t.nsecsElapsed() / 1e6, kb);
        picos << kb;
    }
    if (picos.size() > 1 && picos.first() > 0)
        std::printf("CONVXPF peak memory, largest file against smallest: ratio %.2f (target: not growing with the file)\n",
                    double(picos.last()) / picos.first());
    dm.Database1->detach();
    PQfinish(conn);
    PQfinish(copia);
    return 0;
}
