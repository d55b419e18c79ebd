// File export of the count detail window, on the database, logged in as ADMIN: from the hidden
// button with the demo layouts (text and dBASE), the formatting edge cases with layouts of the
// suite's own, the formatting error and the follow-up statement, and a count exported,
// converted and imported into another count.

#include "ColetorFixture.h"

#include "ArquivoColetor.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/ScriptedDialogs.h"
#include "stockcount/coletor/ExportaColetor.h"
#include "stockcount/coletor/ImportaColetor.h"

#include <QProgressBar>
#include <QTemporaryDir>
#include <QRegularExpression>

using namespace korva;
using teste::quandoAberta;

namespace {

// Layouts of the suite (destination "TT": not offered to the user), run by Exporta directly.
//  911: a header written once (a constant and a date) and a line per row (a number with a
//       format, a text cut to its width, a decimal number with the comma, a text that is null
//       in the first row), over two rows of a fixed statement.
//  915: dBASE, the items of count 81 as the demo's import layout reads them back.
//  916: dBASE, a record of its own: a short text, an integer, a date, a text cut to its width.
const char *const Layouts = R"SQL(
delete from korva_ven.layout_exp where id_layout_exp between 900 and 999;
insert into korva_ven.layout_exp values
  (911, 'Teste texto', 'TT', 1, 'TEXTO',
   'SELECT * FROM (VALUES (1, ''Parafuso sextavado'', 1234.5, NULL, timestamp ''2026-12-15 10:00:00''), (2, ''Porca'', 7, ''X'', NULL)) V("CODIGO", "NOME", "VALOR", "OBS", "DIA") ORDER BY 1',
   'TESTE', 'TXT', null),
  (915, 'Teste itens em tabela', 'TT', 1, 'DBASE',
   'SELECT lpad(i.codigo_material::text, 5, ''0'') AS "CODIGO", i.quantidade_digitada AS "QTDE1", i.codigo_material AS "QTDE2", substr(m.nome, 1, 14) AS "DESCR" FROM korva_mat.item_balanco i JOIN korva_mat.material m ON m.codigo_material = i.codigo_material WHERE i.sequencial_balanco = 81 ORDER BY 1',
   'ITENS', 'DBF', null),
  (916, 'Teste registro proprio', 'TT', 1, 'DBASE',
   'SELECT ''AB'' AS "COD", 7 AS "QTD", DATE ''2026-12-15'' AS "DIA", ''Parafuso'' AS "DESCR"',
   'PROPRIO', 'DBF', null);
insert into korva_ven.layout_exp_registro values
  (9111, 911, 1, 'Cabeçalho', 'N', 1),
  (9112, 911, 2, 'Linhas', 'S', 1),
  (9151, 915, 1, 'Itens', 'S', 1),
  (9161, 916, 1, 'Registro', 'S', 1);
insert into korva_ven.layout_exp_campo values
  (91111, 9111, 'TIPO', 'C', 'ABC', 5, null, 1),
  (91112, 9111, 'DIA', 'V', 'DIA', 8, 'DDMMYYYY', 2),
  (91121, 9112, 'COD', 'V', 'CODIGO', 4, 'FM000', 1),
  (91122, 9112, 'NOME', 'V', 'NOME', 10, null, 2),
  (91123, 9112, 'VALOR', 'V', 'VALOR', 12, '9999990D00', 3),
  (91124, 9112, 'OBS', 'V', 'OBS', 3, null, 4),
  (91511, 9151, 'CODIGO', 'V', 'CODIGO', 5, null, 1),
  (91512, 9151, 'QTDE1', 'V', 'QTDE1', 5, null, 2),
  (91513, 9151, 'QTDE2', 'V', 'QTDE2', 5, null, 3),
  (91514, 9151, 'DESCR', 'V', 'DESCR', 14, null, 4),
  (91611, 9161, 'COD', 'V', 'COD', 3, null, 1),
  (91612, 9161, 'QTD', 'V', 'QTD', 4, null, 2),
  (91613, 9161, 'DIA', 'V', 'DIA', 8, null, 3),
  (91614, 9161, 'DESCR', 'V', 'DESCR', 6, null, 4);
)SQL";

const QByteArray Cabecalho = "ABC  15122026\r\n";
const QByteArray Linhas = "001 Parafuso s1234,50     \r\n"
                          "002 Porca     7,00        X  \r\n";

} // namespace

class TestExportaColetor : public QObject {
    Q_OBJECT
    teste::ColetorFixture c;
    QString sql(const QString &s) { return c.sql(s); }
    QString itens(int balanco)
    {
        return sql(QStringLiteral("select coalesce(string_agg(codigo_material || ':' || quantidade_digitada::float8, ' ' "
                                  "order by codigo_material), '') from korva_mat.item_balanco where sequencial_balanco = %1")
                       .arg(balanco));
    }
    // Exports with a layout of the suite for count 80, outside the window; the dialogs are
    // answered by `dlg`, the question with Yes.
    void exporta(double layout)
    {
        QProgressBar barra;
        ExportaColetor exporta(80, c.pasta.path(), &barra);
        exporta.Exporta(layout);
    }

private slots:
    void initTestCase() { c.abre(); }
    void cleanupTestCase() { c.fecha(); }
    void init()
    {
        c.fx.erros.clear();
        testdb::run(c.fx.olho, Layouts);
        for (int b : {80, 81})
            teste::contagemPendente(c.fx.olho, b);
        c.abreLista();
    }
    void cleanup()
    {
        c.lista.reset();
        QVERIFY2(c.fx.erros.isEmpty(), qPrintable(c.fx.erros.join('\n')));
        for (const QString &f : c.arquivos())
            QFile::remove(c.arquivo(f));
    }

    // ---- from the window, with the demo layouts ---------------------------------------------

    // The materials in text: a header with today's date, then a line of 65 characters per
    // material in Windows-1252; the follow-up statement starts the count, and the window shows
    // it and saves it so.
    void textoPelaJanela()
    {
        platform::ScriptedDialogs dlg;
        bool escolha = false;
        QString situacao, barra;
        c.alteraContagem(80, [&] {
            QVERIFY(!c.detalhe->B_Exportar->isVisible());
            teste::ColetorFixture::escolheLayout(1, &escolha);
            c.detalhe->B_Exportar->click();
            situacao = c.detalhe->DBText2->text();
            barra = c.detalhe->ProgressBar1->isVisible() ? "visible" : "hidden";
            c.detalhe->B_Grava->click();
        });
        QVERIFY(escolha);
        QCOMPARE(dlg.texts(), (QStringList{"Confirma exportação de arquivo?", "Exportação de arquivo Concluída!"}));
        QCOMPARE(dlg.shown[0].kind, platform::DialogKind::Confirmation);
        QCOMPARE(dlg.shown[1].kind, platform::DialogKind::Information);
        QCOMPARE(c.arquivos(), QStringList{"MATERIAIS.TXT"});
        const QList<QByteArray> linhas = c.le("MATERIAIS.TXT").split('\n');
        QCOMPARE(linhas.size() - 1, 1 + sql("select count(*) from korva_mat.material where tipo_material = 'M'").toInt());
        QCOMPARE(linhas.last(), QByteArray());   // the last line ends with its break too
        QCOMPARE(linhas[0], "H" + QDate::currentDate().toString("ddMMyyyy").toLatin1() + "\r");
        QCOMPARE(linhas[1].left(53), "I000001" + QByteArray("Parafuso sextavado 3 mm (1)").leftJustified(40) + "UN    ");
        QCOMPARE(linhas[4].left(47), "I000004" + QByteArray("Luva de prote\xe7\xe3o 3 mm (4)").leftJustified(40));
        static const QRegularExpression estoque("^-?[0-9.]*[0-9],[0-9]{3} *\r$");
        for (int i = 1; i < linhas.size() - 1; ++i) {
            QCOMPARE(linhas[i].size(), 66);
            QVERIFY2(estoque.match(QString::fromLatin1(linhas[i].mid(53))).hasMatch(), linhas[i].constData());
        }
        QCOMPARE(situacao, QString("Iniciado"));
        QCOMPARE(barra, QString("hidden"));
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("1"));
    }

    // The materials as a dBASE table, turned into COLETOR.BIN: 27 bytes a record; the table
    // and the command file are gone.
    void tabelaPelaJanela()
    {
        platform::ScriptedDialogs dlg;
        c.alteraContagem(80, [&] {
            teste::ColetorFixture::escolheLayout(2);
            c.detalhe->B_Exportar->click();
        });
        QCOMPARE(dlg.texts(), (QStringList{"Confirma exportação de arquivo?", "Exportação de arquivo Concluída!"}));
        QCOMPARE(c.arquivos(), QStringList{"COLETOR.BIN"});
        const QByteArray bin = c.le("COLETOR.BIN");
        QCOMPARE(bin.size(), 27 * sql("select count(*) from korva_mat.material where tipo_material = 'M'").toInt());
        const QList<QVariantList> registros = conversor::leRegistros(bin, conversor::camposBinarios("S5,I,I,S14"));
        QCOMPARE(registros[3], (QVariantList{"00004", qint64(0), qint64(4), QString::fromUtf8("Luva de proteç")}));
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
    }

    // The collector folder may be one other users write to: a link left under a name the
    // export writes (the text file, the intermediate table, the converter's output) is replaced,
    // never written through, whether its target exists or not; nothing else is left behind.
    void linkDeixadoNaoESeguido_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("links");      // names in the collector folder
        QTest::addColumn<QString>("final");
        QTest::newRow("text") << 1 << QStringList{"MATERIAIS.TXT"} << "MATERIAIS.TXT";
        QTest::newRow("dBASE: the table and the converter's output") << 2 << QStringList{"COLETOR.DBF", "COLETOR.BIN"}
                                                                      << "COLETOR.BIN";
    }
    void linkDeixadoNaoESeguido()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, links);
        QFETCH(QString, final);
        QTemporaryDir outra;
        const QByteArray alheio = "dados de outro usuário\n";
        for (int i = 0; i < links.size(); ++i) {
            const QString alvo = QDir(outra.path()).filePath(QString::number(i));
            if (i == 0) {   // the first one's target exists, the others' do not yet
                QFile f(alvo);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(alheio);
            }
            QVERIFY(QFile::link(alvo, c.arquivo(links[i])));
        }
        platform::ScriptedDialogs dlg;
        exporta(layout);
        QCOMPARE(dlg.texts().last(), QString("Exportação de arquivo Concluída!"));
        QFile primeiro(QDir(outra.path()).filePath("0"));
        QVERIFY(primeiro.open(QIODevice::ReadOnly));
        QCOMPARE(primeiro.readAll(), alheio);
        QCOMPARE(QDir(outra.path()).entryList(QDir::Files), QStringList{"0"});
        QCOMPARE(c.arquivos(), QStringList{final});
        QVERIFY(!QFileInfo(c.arquivo(final)).isSymLink());
        QVERIFY(QFileInfo(c.arquivo(final)).size() > 0);
    }

    void semLayout()
    {
        platform::ScriptedDialogs dlg;
        c.fx.dm->SetEmpresa(2);
        c.alteraContagem(80, [&] { c.detalhe->B_Exportar->click(); });
        c.fx.dm->SetEmpresa(1);
        QCOMPARE(dlg.texts(), QStringList{"Lay-Out de Exportação não foi encontrado!"});
        QCOMPARE(dlg.shown[0].kind, platform::DialogKind::Error);
        QCOMPARE(c.arquivos(), QStringList{});
    }

    void naoConfirmada()
    {
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);
        c.alteraContagem(80, [&] {
            teste::ColetorFixture::escolheLayout(1);
            c.detalhe->B_Exportar->click();
        });
        QCOMPARE(dlg.texts(), QStringList{"Confirma exportação de arquivo?"});
        QCOMPARE(c.arquivos(), QStringList{});
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
    }

    // ---- the text format --------------------------------------------------------------------

    void linhasDoTexto_data()
    {
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<QByteArray>("arquivo");
        QTest::newRow("a header line, then a line per row") << "" << Cabecalho + Linhas;
        QTest::newRow("no line break: the next line follows on the same line")
            << "update korva_ven.layout_exp_registro set quebra_linha = 0 where id_layout_exp_registro = 9111"
            << Cabecalho.left(13) + Linhas;
        QTest::newRow("no row: no line at all, not even the header")
            << "update korva_ven.layout_exp set sql = 'SELECT * FROM (' || sql || ') V WHERE false' where id_layout_exp = 911"
            << QByteArray();
        QTest::newRow("a null value writes nothing, the fields after it move left")
            << "update korva_ven.layout_exp_campo set ordem = 5 where id_layout_exp_campo = 91122"
            << Cabecalho + "001 1234,50     Parafuso s\r\n002 7,00        X  Porca     \r\n";
        QTest::newRow("a record type without fields writes empty lines")
            << "delete from korva_ven.layout_exp_campo where id_layout_exp_registro = 9111" << "\r\n" + Linhas;
    }
    void linhasDoTexto()
    {
        QFETCH(QString, alteracao);
        QFETCH(QByteArray, arquivo);
        if (!alteracao.isEmpty())
            testdb::run(c.fx.olho, alteracao);
        platform::ScriptedDialogs dlg;
        exporta(911);
        QCOMPARE(c.le("TESTE.TXT"), arquivo);
        QCOMPARE(dlg.texts().last(), QString("Exportação de arquivo Concluída!"));
    }

    // A column named in the wrong case is not found by the server: the formatting message with
    // its text, the lines written before stay, nothing is committed, no "concluded".
    void nomeDeColunaEmMinusculas()
    {
        testdb::run(c.fx.olho, "update korva_ven.layout_exp_campo set conteudo = 'nome' where id_layout_exp_campo = 91122;"
                               "update korva_ven.layout_exp set sql_atualizacao = 'UPDATE korva_mat.balanco SET situacao = 1 "
                               "WHERE sequencial_balanco = :SEQUENCIAL_BALANCO' where id_layout_exp = 911");
        platform::ScriptedDialogs dlg;
        QVERIFY_THROWS_EXCEPTION(platform::SilentAbort, exporta(911));
        QCOMPARE(dlg.texts(), (QStringList{"Confirma exportação de arquivo?",
                                           "Erro ao formatar campo do arquivo!\nVerifique Lay-Out de Exportação de dados "
                                           "e tente novamente! \n\ncolumn \"nome\" does not exist"}));
        QCOMPARE(dlg.shown[1].kind, platform::DialogKind::Error);
        QCOMPARE(c.le("TESTE.TXT"), Cabecalho);
        QVERIFY(!Data_Base().inTransaction());
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
    }

    void colunaQueNaoExiste()
    {
        testdb::run(c.fx.olho, "update korva_ven.layout_exp_campo set conteudo = 'NADA' where id_layout_exp_campo = 91122");
        platform::ScriptedDialogs dlg;
        try {
            exporta(911);
            QFAIL("a field names no column");
        } catch (const platform::DatasetError &e) {
            QCOMPARE(e.message(), QString("Field 'NADA' not found"));
        }
        QCOMPARE(c.le("TESTE.TXT"), Cabecalho);
        QVERIFY(!Data_Base().inTransaction());
    }

    // The follow-up statement: a lower-case parameter gets the count; one that fails is told
    // and undone alone, and the export is still committed and concluded.
    void instrucaoDeAtualizacao_data()
    {
        QTest::addColumn<QString>("instrucao");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("lower-case parameter")
            << "UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = :sequencial_balanco"
            << "1" << QStringList{"Confirma exportação de arquivo?", "Exportação de arquivo Concluída!"};
        QTest::newRow("fails")
            << "UPDATE korva_mat.balanco SET situacao = 1 / 0 WHERE sequencial_balanco = :SEQUENCIAL_BALANCO" << "0"
            << QStringList{"Confirma exportação de arquivo?",
                           "Ocorreu um erro inesperado na execução das instruções SQL\nVerifique as instruções em SQL da "
                           "tabela \"Lay-out exportação dados\" e tente novamente",
                           "Exportação de arquivo Concluída!"};
    }
    void instrucaoDeAtualizacao()
    {
        QFETCH(QString, instrucao);
        QFETCH(QString, situacao);
        QFETCH(QStringList, mensagens);
        testdb::run(c.fx.olho, "update korva_ven.layout_exp set sql_atualizacao = '" + QString(instrucao).replace("'", "''")
                                   + "' where id_layout_exp = 911");
        platform::ScriptedDialogs dlg;
        exporta(911);
        QCOMPARE(dlg.texts(), mensagens);
        QCOMPARE(c.le("TESTE.TXT"), Cabecalho + Linhas);
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), situacao);
        QVERIFY(!Data_Base().inTransaction());
    }

    // ---- the table format -------------------------------------------------------------------

    // Count 81 exported as a dBASE table, converted to the collector's file, converted back and
    // imported into count 80 with the demo's import layout: the same items and quantities.
    void idaEVolta()
    {
        testdb::run(c.fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, "
                               "codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, origem) values "
                               "(nextval('korva_mat.sq_item_balanco'), 81, 1, 'UN', 5, 5, 'M'),"
                               "(nextval('korva_mat.sq_item_balanco'), 81, 4, 'UN', 12, 12, 'M'),"
                               "(nextval('korva_mat.sq_item_balanco'), 81, 12345, 'UN', 99999, 99999, 'M')");
        platform::ScriptedDialogs dlg;
        exporta(915);
        QCOMPARE(c.arquivos(), QStringList{"ITENS.BIN"});
        QCOMPARE(c.le("ITENS.BIN").size(), 3 * 27);
        QProgressBar barra;
        ImportaColetor importa(80, c.pasta.path(), &barra);
        QVERIFY(importa.Importa(2, c.arquivo("ITENS.BIN")));
        QCOMPARE(itens(80), itens(81));
        QCOMPARE(itens(80), QString("1:5 4:12 12345:99999"));
        QCOMPARE(c.arquivos(), QStringList{"ITENS.BIN"});
    }

    // The collector's record is the one the layout's columns make: text of their widths, the
    // integer, the date as YYYYMMDD.
    void tabelaComRegistroProprio()
    {
        platform::ScriptedDialogs dlg;
        exporta(916);
        QCOMPARE(c.arquivos(), QStringList{"PROPRIO.BIN"});
        QCOMPARE(c.le("PROPRIO.BIN"), QByteArray("AB \x07\0\0\0" "20261215" "Parafu", 21));
    }

    // The table's numeric columns have no decimals: 2.4 and 2.6 reach the collector as 2 and 3.
    void tabelaSemDecimais()
    {
        testdb::run(c.fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, "
                               "codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, origem) values "
                               "(nextval('korva_mat.sq_item_balanco'), 81, 1, 'UN', 2.4, 2.4, 'M'),"
                               "(nextval('korva_mat.sq_item_balanco'), 81, 2, 'UN', 2.6, 2.6, 'M')");
        platform::ScriptedDialogs dlg;
        exporta(915);
        const QList<QVariantList> registros = conversor::leRegistros(c.le("ITENS.BIN"), conversor::camposBinarios("S5,I,I,S14"));
        QCOMPARE(registros.size(), 2);
        QCOMPARE(registros[0].value(1), QVariant(qint64(2)));
        QCOMPARE(registros[1].value(1), QVariant(qint64(3)));
    }

    // A number that does not fit the table's column stops the export with the table's message;
    // no file is left.
    void numeroQueNaoCabe()
    {
        testdb::run(c.fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, "
                               "codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, origem) values "
                               "(nextval('korva_mat.sq_item_balanco'), 81, 1, 'UN', 123456, 123456, 'M')");
        platform::ScriptedDialogs dlg;
        try {
            exporta(915);
            QFAIL("does not fit");
        } catch (const std::exception &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith("Valor 123456 não cabe no campo QTDE1 (5 posições)"), e.what());
        }
        QVERIFY(!Data_Base().inTransaction());
        QCOMPARE(c.arquivos(), QStringList{});
    }
};

QTEST_MAIN(TestExportaColetor)
#include "tst_exporta_coletor.moc"
