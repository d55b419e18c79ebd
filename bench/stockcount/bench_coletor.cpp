// Collector files at volume, beside COPY:
//  - importing a text file of 100,000 records (a header and 99,999 items) through a layout of
//    two record types, beside loading the same item rows with COPY FROM (target: at most 3
//    times COPY);
//  - exporting 100,000 rows to a text file, beside a bare COPY TO of the layout's statement and
//    of the statement that formats its lines.
// Each run times the module's step and then its baseline, one after the other; every run is
// printed with its ratio, then the min and medians (bench/support/Ratios.h). Prints figures; not a pass/fail test. Run
// through bench_coletor.sh, which makes the data.
//
//   bench_coletor <count key> [runs, default 5]

#include "../support/BenchConnection.h"
#include "../support/Ratios.h"

#include "data/U_Datamodule_Library.h"
#include "platform/services/ScriptedDialogs.h"
#include "stockcount/coletor/ExportaColetor.h"
#include "stockcount/coletor/ImportaColetor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>

using namespace korva;

namespace {

// Counts the header line too, so the item loop stops at Registros - 1 and the import check expects
// 99,999 items.
constexpr int Registros = 100000;
// Codes run to 1,099,999 and so keep the seven digits of the CODIGO field in the import layout.
// The layout's export statement repeats this number as a literal, so the two must change together.
constexpr qint64 Base = 1000000;   // the volume's material codes are Base + 1 ...

// First column of the first row as text; empty when the statement fails, returns no row or gives
// null. The text is copied before PQclear because PQgetvalue points into the result.
QByteArray valor(PGconn *c, const QByteArray &sql)
{
    PGresult *r = PQexec(c, sql.constData());
    QByteArray v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
    PQclear(r);
    return v;
}

// COPY (query) TO STDOUT, every byte read; nanoseconds.
qint64 copiaDe(PGconn *c, const QByteArray &consulta, qint64 *bytes)
{
    // The clock covers sending the statement, receiving each row and draining the final results.
    // When the COPY does not start, the function returns -1 and leaves *bytes untouched.
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, "COPY (" + consulta + ") TO STDOUT");
    const bool aberto = PQresultStatus(r) == PGRES_COPY_OUT;
    PQclear(r);
    if (!aberto)
        return -1;
    *bytes = 0;
    char *linha = nullptr;
    int n;
    // With 0 as last argument the call blocks until a whole row has arrived. libpq allocates a new
    // buffer for each row, and the caller must free it; zero or a negative value ends the loop.
    while ((n = PQgetCopyData(c, &linha, 0)) > 0) {
        *bytes += n;
        PQfreemem(linha);
    }
    // Results must be read until null, or the connection would still be busy when the next
    // statement is sent.
    while ((r = PQgetResult(c)))
        PQclear(r);
    return t.nsecsElapsed();
}

// Layouts 990 and 991 are the ids main passes to Importa and Exporta; deleting them first lets the
// script run again on the same database. In the import fields the two numbers are length and
// start: CODIGO takes 7 characters from position 2, so QUANTIDADE starts at 9. The mask 9999999V99
// implies two decimals, so 000000101 is 1.01. The export fields add up to lines of 1 + 7 + 40 + 6
// + 12 = 66 characters.
const char *const Layouts = R"SQL(
delete from korva_ven.layout_imp where id_layout_imp = 990;
delete from korva_ven.layout_exp where id_layout_exp = 991;
insert into korva_ven.layout_imp values (990, 'Volume', 'TT', 1, 'TEXTO');
insert into korva_ven.layout_imp_registro values
  (9901, 990, 'TMP_VOLUME_CAB', 1, 'TIPO = ''H''',
   'UPDATE korva_mat.balanco SET data = TO_DATE(:DATA, ''DDMMYYYY'') WHERE sequencial_balanco = :SEQUENCIAL_BALANCO'),
  (9902, 990, 'TMP_VOLUME_ITEM', 1, 'TIPO = ''I''',
   'INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, origem) VALUES (nextval(''korva_mat.sq_item_balanco''), :SEQUENCIAL_BALANCO, :CODIGO, ''UN'', :QUANTIDADE, :QUANTIDADE, ''I'')');
insert into korva_ven.layout_imp_campo values
  (99011, 9901, 'TIPO', 'C', 1, 1, null),
  (99012, 9901, 'DATA', 'C', 8, 2, null),
  (99021, 9902, 'TIPO', 'C', 1, 1, null),
  (99022, 9902, 'CODIGO', 'N', 7, 2, '9999999'),
  (99023, 9902, 'QUANTIDADE', 'N', 9, 9, '9999999V99');
insert into korva_ven.layout_exp values (991, 'Volume', 'TT', 1, 'TEXTO',
  'SELECT m.codigo_material AS "CODIGO", m.nome AS "NOME", m.codigo_unidade_medida AS "UNIDADE", (m.codigo_material % 1000) * 1.5 AS "VALOR" FROM korva_mat.material m WHERE m.codigo_material > 1000000 ORDER BY 1',
  'VOLUME', 'TXT', null);
insert into korva_ven.layout_exp_registro values (9911, 991, 1, 'Linhas', 'S', 1);
insert into korva_ven.layout_exp_campo values
  (99111, 9911, 'TIPO', 'C', 'I', 1, null, 1),
  (99112, 9911, 'CODIGO', 'V', 'CODIGO', 7, 'FM0000000', 2),
  (99113, 9911, 'NOME', 'V', 'NOME', 40, null, 3),
  (99114, 9911, 'UNIDADE', 'V', 'UNIDADE', 6, null, 4),
  (99115, 9911, 'VALOR', 'V', 'VALOR', 12, '9999990D00', 5);
)SQL";

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_coletor <count key> [runs]\n");
        return 2;
    }
    const QByteArray chave = argv[1];
    // Text that is not a number converts to 0 and is raised to 1, so at least one run is made.
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    // The module works on conn, while the timed COPY statements use a session of their own. What
    // one side writes must be committed before the other can see or delete it.
    PGconn *conn = benchConnect();
    PGconn *copia = benchConnect();
    if (!roda(conn, Layouts))
        return 1;
    TDataModule_Library dm;
    dm.Database1->attach(conn);
    dm.SetEmpresa(1);
    platform::ScriptedDialogs dlg;   // the question answered Yes, the messages OK
    QTemporaryDir pasta;
    QProgressBar barra;

    // ---- import: a header and 99,999 items, one a line
    QByteArray arquivo = "H30112026\r\n", linhasCopy;
    // The file and the COPY text are built from the same i, so both sides load equal rows. For i =
    // 1 the file line is I1000001000000101 and the COPY row has code 1000001 and quantity 1.01.
    // Quantities repeat every 9,000 items, from 1.00 to 90.99.
    for (int i = 1; i < Registros; ++i) {
        arquivo += "I" + QByteArray::number(Base + i) + QByteArray::number(100 + i % 9000).rightJustified(9, '0') + "\r\n";
        linhasCopy += QByteArray::number(900000000 + i) + "\t" + chave + "\t" + QByteArray::number(Base + i) + "\tUN\t"
                    + QByteArray::number((100 + i % 9000) / 100.0, 'f', 2) + "\t"
                    + QByteArray::number((100 + i % 9000) / 100.0, 'f', 2) + "\tI\n";
    }
    QFile f(pasta.filePath("VOLUME.TXT"));
    f.open(QIODevice::WriteOnly);
    f.write(arquivo);
    f.close();
    const QByteArray limpa = "DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = " + chave;
    const QByteArray itens = "SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = " + chave;

    Ratios importa(QStringLiteral("import of %1 text records, 2 record types").arg(Registros),
                   QStringLiteral("COPY of the %1 item rows").arg(Registros - 1), QStringLiteral("ms"), QStringLiteral("<= 3"));
    for (int run = 1; run <= runs; ++run) {
        // Clears the count's items, including those the previous run's COPY left, so that the
        // check after the import counts this run's rows alone. It stays outside the timer.
        roda(conn, limpa);
        ImportaColetor importador(chave.toDouble(), pasta.path(), &barra);
        QElapsedTimer t;
        t.start();
        try {
            importador.Importa(990, f.fileName());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "import failed: %s\n", e.what());
            return 1;
        }
        const qint64 tImporta = t.nsecsElapsed();
        // An import that ends without an exception must still have written every item, or its time
        // would be compared with a COPY of more rows. The header record updates the count's date
        // and adds no item.
        if (valor(conn, itens).toInt() != Registros - 1) {
            std::fprintf(stderr, "the import wrote %s items, not %d\n", valor(conn, itens).constData(), Registros - 1);
            return 1;
        }
        // Removes the imported items before the baseline, so that COPY also starts with none for
        // this count.
        roda(copia, limpa);
        // the same rows, keys far above the sequence's
        const qint64 tCopy = copiaPara(copia,
                                       "COPY korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                                       "codigo_unidade_medida, quantidade_digitada, quantidade, origem) FROM STDIN",
                                       linhasCopy);
        if (tCopy < 0)
            return 1;
        importa.add(tImporta / 1e6, tCopy / 1e6);
    }
    // The last COPY's items are still there; this leaves the count empty before the export.
    roda(copia, limpa);
    importa.print();

    // ---- export: 100,000 rows to a text file
    qint64 bytes = 0, bytesFormatados = 0;
    // One export time is set against two baselines: reading the raw rows, and having the server
    // build the padded fields as well.
    Ratios exporta(QStringLiteral("export of %1 rows to text").arg(Registros), QStringLiteral("COPY TO of the layout's statement"));
    Ratios formatando(QStringLiteral("the same export"), QStringLiteral("COPY TO of the statement that formats the lines"));
    // Read back from the layout row rather than repeated here, so the baseline runs the same text
    // that the layout holds.
    const QByteArray sql = valor(conn, "SELECT sql FROM korva_ven.layout_exp WHERE id_layout_exp = 991");
    // Wraps the layout's statement and pads each field to its width in the layout. TRIM drops the
    // blanks TO_CHAR puts in front, so RPAD leaves the text at the left. The doubled quotes pass a
    // comma as decimal sign and a point as group sign: material 1000001 has VALOR 1 * 1.5, written
    // as 1,50 and filled to 12 characters.
    const QByteArray formatada =
        "SELECT RPAD('I', 1) AS X1, RPAD(TRIM(TO_CHAR(\"CODIGO\", 'FM0000000', 'NLS_NUMERIC_CHARACTERS='',.''')), 7) AS X2, "
        "RPAD(\"NOME\", 40) AS X3, RPAD(\"UNIDADE\", 6) AS X4, "
        "RPAD(TRIM(TO_CHAR(\"VALOR\", '9999990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 12) AS X5 FROM (" + sql + ") X";
    for (int run = 1; run <= runs; ++run) {
        ExportaColetor exportador(chave.toDouble(), pasta.path(), &barra);
        QElapsedTimer t;
        t.start();
        try {
            exportador.Exporta(991);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "export failed: %s\n", e.what());
            return 1;
        }
        const qint64 tExporta = t.nsecsElapsed();
        // Both baselines follow the export within the same run, so a change in the machine's load
        // tends to touch all three times.
        const qint64 tSql = copiaDe(copia, sql, &bytes);
        const qint64 tFormatada = copiaDe(copia, formatada, &bytesFormatados);
        exporta.add(tExporta / 1e6, tSql / 1e6);
        formatando.add(tExporta / 1e6, tFormatada / 1e6);
    }
    std::printf("\nexport: %lld bytes; the formatting statement: %lld bytes\n",
                qint64(QFile(pasta.filePath("VOLUME.TXT")).size()), bytesFormatados);
    exporta.print();
    formatando.print();
    dm.Database1->detach();
    PQfinish(conn);
    PQfinish(copia);
    return 0;
}
