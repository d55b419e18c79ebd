// File import of the count detail window, on the database, logged in as ADMIN: from the hidden
// button with the demo layouts (text and dBASE), the edge cases of the text records with
// layouts of the suite's own, record numbers in errors, all or nothing, names that a shell
// would misread, and a few thousand damaged files.

#include "ColetorFixture.h"
#include "../support/ModalWatch.h"

#include "ArquivoColetor.h"

#include "errors/U_Erro.h"
#include "platform/files/DbfTable.h"
#include "platform/services/ScriptedDialogs.h"
#include "stockcount/coletor/ImportaColetor.h"
#include "stockcount/coletor/HistoricoImportacao.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTableWidget>

using namespace korva;
using teste::quandoAberta;

namespace {

// Layouts of the suite (origin "TT": not offered to the user), applied by Importa directly.
//  901: one record type without line breaks, records of 20: TEXTO C5, NUMERO N9 "V", DATA D6.
//  902: header and items told apart by their type, the header noting where its work table is.
//  903: one number per line; the statement divides by (NUM - 5).
//  904: dBASE, a record of its own fields (text, integer, text), listed out of their order.
//  905: dBASE, records with a quantity and a description, a lower-case parameter name.
//  906: dBASE, every record, with a date field.
//  907: one record a line of 30: TEXTO C5, NUMERO N9 "V", DATA D8, VALOR N8 with a point.
//  908: one number a line, its implied decimal point a lower-case "v".
//  909: one number a line whose format allows more than its column holds (NUMERIC(3,3)).
//  910: dBASE, a record with a date, which a collector file does not hold.
const char *const Layouts = R"SQL(
insert into korva_ven.layout_imp values
  (901, 'Teste registros por linha', 'TT', 1, 'TEXTO'),
  (902, 'Teste cabecalho e itens', 'TT', 1, 'TEXTO'),
  (903, 'Teste erros', 'TT', 1, 'TEXTO'),
  (904, 'Teste tabela com campos', 'TT', 1, 'DBASE'),
  (905, 'Teste tabela', 'TT', 1, 'DBASE'),
  (906, 'Teste tabela com data', 'TT', 1, 'DBASE'),
  (907, 'Teste formatos', 'TT', 1, 'TEXTO'),
  (908, 'Teste v minusculo', 'TT', 1, 'TEXTO'),
  (909, 'Teste estouro', 'TT', 1, 'TEXTO'),
  (910, 'Teste tabela com data no registro', 'TT', 1, 'DBASE');
insert into korva_ven.layout_imp_registro values
  (9011, 901, 'TMP_TESTE_A', 0, null,
   'INSERT INTO resultado (tipo, xlinha, texto, numero, data, balanco) VALUES (''A'', :xlinha, :texto, :numero, :data, :sequencial_balanco)'),
  (9021, 902, 'TMP_TESTE_H', 1, 'TIPO = ''H''',
   'INSERT INTO resultado (tipo, xlinha, texto, balanco) SELECT ''H'', :XLINHA, table_schema, :SEQUENCIAL_BALANCO FROM information_schema.tables WHERE table_name = ''tmp_teste_h'' AND table_schema <> ''public'''),
  (9022, 902, 'TMP_TESTE_I', 1, 'TIPO = ''I''',
   'INSERT INTO resultado (tipo, xlinha, numero, data) VALUES (''I'', :XLINHA, :CODIGO, NULL)'),
  (9023, 902, 'TMP_TESTE_SEM_CAMPOS', 1, null, 'INSERT INTO nao_existe VALUES (1)'),
  (9031, 903, 'TMP_TESTE_E', 1, null, 'INSERT INTO resultado (tipo, xlinha, numero) VALUES (''E'', :XLINHA, 100 / (:NUM - 5))'),
  (9041, 904, 'TMP_IGNORADA', 1, 'qtd <> 0',
   'INSERT INTO resultado (tipo, texto, numero, balanco) VALUES (''P'', :COD || ''/'' || :NOME, :QTD, :SEQUENCIAL_BALANCO)'),
  (9051, 905, 'TMP_IGNORADA', 1, 'qtde1 > 0 and COLETOR.descr is not null',
   'INSERT INTO resultado (tipo, texto, numero, balanco) VALUES (''T'', :CODIGO, :qtde1, :sequencial_balanco)'),
  (9061, 906, 'TMP_IGNORADA', 1, null,
   'INSERT INTO resultado (tipo, texto, numero, data, balanco) VALUES (''T'', :CODIGO, :qtde1, :DIA, :sequencial_balanco)'),
  (9071, 907, 'TMP_TESTE_F', 1, null,
   'INSERT INTO resultado (tipo, xlinha, texto, numero, data, balanco) VALUES (''F'', :XLINHA, :TEXTO, :NUMERO, :DATA, :VALOR)'),
  (9081, 908, 'TMP_TESTE_V', 1, null, 'INSERT INTO resultado (tipo, xlinha, numero) VALUES (''V'', :XLINHA, :Q)'),
  (9091, 909, 'TMP_TESTE_O', 1, null, 'INSERT INTO resultado (tipo, xlinha, numero) VALUES (''O'', :XLINHA, :NUM)'),
  (9101, 910, 'TMP_IGNORADA', 1, null, 'INSERT INTO resultado (tipo, texto) VALUES (''D'', :CODIGO)');
insert into korva_ven.layout_imp_campo values
  (90111, 9011, 'TEXTO', 'C', 5, 1, null),
  (90112, 9011, 'NUMERO', 'N', 9, 6, '9999999V99'),
  (90113, 9011, 'DATA', 'D', 6, 15, 'DDMMYY'),
  (90211, 9021, 'TIPO', 'C', 1, 1, null),
  (90212, 9021, 'DATA', 'C', 8, 2, null),
  (90221, 9022, 'TIPO', 'C', 1, 1, null),
  (90222, 9022, 'CODIGO', 'N', 6, 2, '999999'),
  (90311, 9031, 'NUM', 'N', 3, 1, '999'),
  (90411, 9041, 'NOME', 'C', 8, 8, null),
  (90412, 9041, 'COD', 'C', 3, 1, null),
  (90413, 9041, 'QTD', 'N', 6, 4, 'S99999'),
  (90711, 9071, 'TEXTO', 'C', 5, 1, null),
  (90712, 9071, 'NUMERO', 'N', 9, 6, '9999999V99'),
  (90713, 9071, 'DATA', 'D', 8, 15, 'DDMMYYYY'),
  (90714, 9071, 'VALOR', 'N', 8, 23, '99999.99'),
  (90811, 9081, 'Q', 'N', 5, 1, '999v99'),
  (90911, 9091, 'NUM', 'N', 4, 1, '9.999'),
  (91011, 9101, 'CODIGO', 'C', 5, 1, null),
  (91012, 9101, 'DIA', 'D', 8, 6, 'DDMMYYYY');
)SQL";

// A record of layout 901.
QByteArray reg(const char *texto, const char *numero, const char *data)
{
    return QByteArray(texto).leftJustified(5, ' ', true) + QByteArray(numero).leftJustified(9, ' ', true)
         + QByteArray(data).leftJustified(6, ' ', true);
}

QByteArray binario(const QByteArray &codigo, qint32 q1, qint32 q2, const QByteArray &descricao)
{
    return conversor::gravaRegistro({QString::fromLatin1(codigo), qint64(q1), qint64(q2), QString::fromLatin1(descricao)},
                                    conversor::camposBinarios("S5,I,I,S14"));
}

} // namespace

class TestImportaColetor : public QObject {
    Q_OBJECT
    teste::ColetorFixture c;
    QString sql(const QString &s) { return c.sql(s); }

    // Imports `arquivo` with a layout into count 80, outside the window; the question is
    // answered Yes. The errors of a refused file as the list of its window shows them
    // (JanelaErrosImportacao: the window itself is driven by erroPelaJanela); the messages shown.
    QStringList importa(double layout, const QString &arquivo, QStringList *mensagens = nullptr)
    {
        platform::ScriptedDialogs dlg;
        QProgressBar barra;
        ImportaColetor importa(80, c.pasta.path(), &barra);
        QStringList erros;
        importa.MostraErros = [&](const QString &) { erros = importa.LinhasDosErros(); };
        importa.Importa(layout, arquivo);
        if (mensagens)
            *mensagens = dlg.texts().mid(1);   // after the question
        return erros;
    }
    // The error that stopped an import (its text), or its errors' list, or "" when it went
    // through.
    QString erroDe(double layout, const QString &arquivo)
    {
        try {
            return importa(layout, arquivo).join('\n');
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    QString resultado(const QString &tipo)
    {
        return sql("select coalesce(string_agg(concat_ws(':', coalesce(xlinha::text, ''), coalesce('[' || texto || ']', ''), "
                   "coalesce(numero::text, ''), coalesce(to_char(data, 'DD/MM/YYYY'), ''), coalesce(balanco::text, '')), ' ' "
                   "order by id), '') from \"ADMIN\".resultado where tipo = '" + tipo + "'");
    }
    QString itens(int balanco)
    {
        return sql(QStringLiteral("select coalesce(string_agg(codigo_material || ':' || quantidade_digitada::float8 || ':' || "
                                  "origem, ' ' order by codigo_material), '') from korva_mat.item_balanco "
                                  "where sequencial_balanco = %1").arg(balanco));
    }
    // Nothing of a failed import is left: no row, no work table, no open transaction.
    void nadaFicou()
    {
        QCOMPARE(sql("select count(*) from \"ADMIN\".resultado"), QString("0"));
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
        QVERIFY(!Data_Base().inTransaction());
    }

private slots:
    void initTestCase()
    {
        c.abre();
        testdb::run(c.fx.olho, Layouts);
        testdb::run(c.fx.conn, "create table resultado (id serial, tipo text, xlinha numeric, texto text, "
                               "numero numeric, data timestamp, balanco numeric)");
        // a table of the same name outside the user's schema is none of the import's business
        testdb::run(c.fx.olho, "create table public.tmp_teste_h (x int); insert into public.tmp_teste_h values (7);"
                               "grant select on public.tmp_teste_h to korva_user");
    }
    void cleanupTestCase() { c.fecha(); }
    void init()
    {
        c.fx.erros.clear();
        testdb::run(c.fx.conn, "truncate resultado");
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

    // The text layout: chosen among the company's two, the file from the collector folder, the
    // question, the items shown afterwards and the count "Iniciado" as the header record left it
    // in the database; saving the window then keeps it so.
    void textoPelaJanela()
    {
        c.grava("INVENTARIO.TXT", "H15122026\r\n"
                                  "I000001000012345\r\n"
                                  "I000002000000200\r\n"
                                  "I012345000000100\r\n\x1A");
        platform::ScriptedDialogs dlg;
        dlg.answerFile(c.arquivo("INVENTARIO.TXT"));
        bool escolha = false;
        QString situacao, pasta, barra, cursor;
        int linhasNaGrade = 0;
        c.alteraContagem(80, [&] {
            pasta = c.detalhe->Edit1->text();
            QVERIFY(!c.detalhe->B_Importar->isVisible());
            teste::ColetorFixture::escolheLayout(1, &escolha);
            c.detalhe->B_Importar->click();
            linhasNaGrade = c.detalhe->Q_Item_Balanco->recordCount();
            situacao = c.detalhe->DBText2->text();
            barra = c.detalhe->ProgressBar1->isVisible() ? "visible" : "hidden";
            cursor = QGuiApplication::overrideCursor() ? "hourglass" : "normal";
            c.detalhe->B_Grava->click();
        });
        QVERIFY(escolha);
        QCOMPARE(pasta, c.pasta.path());
        QCOMPARE(dlg.files.size(), 1);
        QCOMPARE(dlg.files[0].folder, c.pasta.path());
        QCOMPARE(dlg.files[0].defaultSuffix, QString("DBF"));
        QCOMPARE(dlg.texts(), (QStringList{"Confirma importação de arquivo?", QString::fromUtf8(
            "Importação de arquivo Concluída!\nArquivo: INVENTARIO.TXT\nRegistros lidos: 4\nRegistros aplicados: 4")}));
        QCOMPARE(dlg.shown[0].kind, platform::DialogKind::Confirmation);
        QCOMPARE(dlg.shown[0].buttons, platform::Yes | platform::No);
        QCOMPARE(dlg.shown[1].kind, platform::DialogKind::Information);
        QCOMPARE(itens(80), QString("1:123.45:I 2:2:I 12345:1:I"));
        QCOMPARE(linhasNaGrade, 3);
        QCOMPARE(situacao, QString("Iniciado"));
        QCOMPARE(barra, QString("hidden"));
        QCOMPARE(cursor, QString("normal"));
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("1"));
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
        QCOMPARE(c.arquivos(), QStringList{"INVENTARIO.TXT"});
    }

    // The dBASE layout: the converter makes COLETOR.DBF beside the chosen file; the table and
    // the command file are gone afterwards, the collector's file stays. The pending count is
    // "Iniciado" with its items, as after the text layout.
    void tabelaPelaJanela()
    {
        c.grava("COLETOR.BIN", binario("00001", 5, 1, "Arruela") + binario("00002", 12, 2, "Porca"));
        platform::ScriptedDialogs dlg;
        dlg.answerFile(c.arquivo("COLETOR.BIN"));
        QString situacao;
        c.alteraContagem(80, [&] {
            teste::ColetorFixture::escolheLayout(2);
            c.detalhe->B_Importar->click();
            situacao = c.detalhe->DBText2->text();
        });
        QCOMPARE(dlg.texts(), (QStringList{"Confirma importação de arquivo?", QString::fromUtf8(
            "Importação de arquivo Concluída!\nArquivo: COLETOR.BIN\nRegistros lidos: 2\nRegistros aplicados: 2")}));
        QCOMPARE(itens(80), QString("1:5:I 2:12:I"));
        QCOMPARE(situacao, QString("Iniciado"));
        QCOMPARE(sql("select situacao || ' ' || descricao_situacao from korva_mat.v_balanco where sequencial_balanco = 80"),
                 QString("1 Iniciado"));
        QCOMPARE(c.arquivos(), QStringList{"COLETOR.BIN"});
    }

    // Every import is recorded with its file; the same content (under any name) is asked about
    // before it goes in again, and goes in only on "Sim".
    void mesmoConteudoDuasVezes()
    {
        const QByteArray conteudo = "H15122026\r\nI000001000012345\r\nI000002000000200\r\n";
        c.grava("DIA1.TXT", conteudo);
        c.grava("COPIA.TXT", conteudo);
        platform::ScriptedDialogs dlg;
        for (const char *nome : {"DIA1.TXT", "COPIA.TXT", "COPIA.TXT"})
            dlg.answerFile(c.arquivo(nome));
        for (platform::DialogButton b : {platform::Yes, platform::Ok, platform::No, platform::Yes, platform::Ok})
            dlg.answer(b);
        c.alteraContagem(80, [&] {
            for (int i = 0; i < 3; ++i) {
                teste::ColetorFixture::escolheLayout(1);
                c.detalhe->B_Importar->click();
            }
        });
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
        QCOMPARE(sql("select string_agg(concat_ws(':', nome_arquivo, tamanho_arquivo, hash_arquivo, nome_layout, usuario, "
                     "registros_lidos, registros_aplicados, itens, desfeita_em), ' ' order by id_balanco_importacao) "
                     "from korva_mat.balanco_importacao where sequencial_balanco = 80"),
                 QString("DIA1.TXT:%1:%2:Coletor - arquivo texto (cabeçalho e itens):ADMIN:3:3:2 "
                         "COPIA.TXT:%1:%2:Coletor - arquivo texto (cabeçalho e itens):ADMIN:3:3:2")
                     .arg(conteudo.size())
                     .arg(hash));
        const QString quando = sql("select to_char(min(data_hora), 'DD/MM/YYYY HH24:MI:SS') from korva_mat.balanco_importacao "
                                   "where sequencial_balanco = 80");
        const QString pergunta = QString::fromUtf8(
            "O conteúdo deste arquivo já foi importado nesta contagem em %1 por ADMIN (arquivo DIA1.TXT, 3 registros "
            "aplicados).\nImportá-lo de novo soma as suas quantidades outra vez. Deseja importá-lo de novo?").arg(quando);
        QCOMPARE(dlg.texts(), (QStringList{"Confirma importação de arquivo?",
                                           QString::fromUtf8("Importação de arquivo Concluída!\nArquivo: DIA1.TXT\n"
                                                             "Registros lidos: 3\nRegistros aplicados: 3"),
                                           pergunta, pergunta,
                                           QString::fromUtf8("Importação de arquivo Concluída!\nArquivo: COPIA.TXT\n"
                                                             "Registros lidos: 3\nRegistros aplicados: 3")}));
        QCOMPARE(dlg.shown[2].kind, platform::DialogKind::Warning);
        QCOMPARE(dlg.shown[2].buttons, platform::Yes | platform::No);
        QCOMPARE(itens(80), QString("1:123.45:I 1:123.45:I 2:2:I 2:2:I"));
        // each item is its import's
        QCOMPARE(sql("select string_agg(n::text, ' ') from (select count(*) n from korva_mat.item_balanco i "
                     "join korva_mat.balanco_importacao m using (sequencial_balanco) where sequencial_balanco = 80 "
                     "and i.id_balanco_importacao = m.id_balanco_importacao group by m.id_balanco_importacao) t"),
                 QString("2 2"));
    }

    // An import taken back from the list of the count's imports: its items go, the other
    // import's stay, the count stays "Iniciado" until the last one goes; taken back once only,
    // by a user with the right, and never in a finalised count.
    void importacaoDesfeita()
    {
        c.grava("A.TXT", "H15122026\r\nI000001000012345\r\nI000002000000200\r\n");
        c.grava("B.TXT", "H15122026\r\nI000003000000700\r\n");
        platform::ScriptedDialogs dlg;
        dlg.answerFile(c.arquivo("A.TXT"));
        dlg.answerFile(c.arquivo("B.TXT"));
        QStringList antes, depois;
        bool podiaDesfazer = false, podeDesfazerDeNovo = true;
        QString situacao;
        int linhasNaGrade = -1;
        auto linhas = [](QTableWidget *g) {
            QStringList l;
            for (int r = 0; r < g->rowCount(); ++r)
                l << QStringList{g->item(r, 1)->text(), g->item(r, 6)->text(), g->item(r, 4)->text(),
                                 g->item(r, 5)->text(), g->item(r, 2)->text()}.join('|');
            return l;
        };
        c.alteraContagem(80, [&] {
            for (int i = 0; i < 2; ++i) {
                teste::ColetorFixture::escolheLayout(1);
                c.detalhe->B_Importar->click();
            }
            teste::QuandoMostrada janela("F_Importacoes", [&](QWidget *w) {
                auto *j = static_cast<coletor::JanelaImportacoes *>(w);
                antes = linhas(j->Grade_Importacoes);
                j->Grade_Importacoes->selectRow(1);   // A.TXT, the older
                podiaDesfazer = j->B_Desfazer->isEnabled();
                j->B_Desfazer->click();
                depois = linhas(j->Grade_Importacoes);
                podeDesfazerDeNovo = j->B_Desfazer->isEnabled();
                if (qEnvironmentVariableIsSet("KORVA_GUARDA_TELA"))   // the list as the user sees it
                    w->grab().save(qEnvironmentVariable("KORVA_GUARDA_TELA"));
            });
            c.detalhe->B_Importacoes->click();
            QVERIFY(janela.visto);
            linhasNaGrade = c.detalhe->Q_Item_Balanco->recordCount();
            situacao = c.detalhe->DBText2->text();
        });
        QCOMPARE(antes, (QStringList{"B.TXT|ADMIN|2|1|Importada", "A.TXT|ADMIN|3|2|Importada"}));
        QVERIFY(podiaDesfazer);
        const QString quando = sql("select to_char(desfeita_em, 'DD/MM/YYYY HH24:MI:SS') from korva_mat.balanco_importacao "
                                   "where nome_arquivo = 'A.TXT'");
        QCOMPARE(depois, (QStringList{"B.TXT|ADMIN|2|1|Importada",
                                      QString::fromUtf8("A.TXT|ADMIN|3|2|Desfeita em %1 por ADMIN (2 itens excluídos)").arg(quando)}));
        QVERIFY(!podeDesfazerDeNovo);
        const QString feita = sql("select to_char(data_hora, 'DD/MM/YYYY HH24:MI:SS') from korva_mat.balanco_importacao "
                                  "where nome_arquivo = 'A.TXT'");
        QCOMPARE(dlg.texts().mid(4), (QStringList{
            QString::fromUtf8("Desfazer a importação do arquivo A.TXT de %1?\nOs 2 itens que ela incluiu serão excluídos da "
                              "contagem.").arg(feita),
            QString::fromUtf8("Importação do arquivo A.TXT desfeita: 2 itens excluídos.")}));
        QCOMPARE(itens(80), QString("3:7:I"));
        QCOMPARE(linhasNaGrade, 1);
        QCOMPARE(situacao, QString("Iniciado"));

        // another user's window still offered it; a user without the right; a finalised count
        PGconn *outro = testdb::conectaComo("ADMIN");
        PGconn *consulta = testdb::conectaComo("CONSULTA");
        auto recusa = [](PGconn *quem, const QString &id) {   // the database's message, its first line
            const QString r = testdb::scalar(quem, "select pkg_balanco.desfazer_importacao(" + id + ")");
            return r.section(QStringLiteral("ERROR:  "), 1).section('\n', 0, 0).remove(QRegularExpression(">$"));
        };
        const QString a = sql("select id_balanco_importacao from korva_mat.balanco_importacao where nome_arquivo = 'A.TXT'");
        const QString b = sql("select id_balanco_importacao from korva_mat.balanco_importacao where nome_arquivo = 'B.TXT'");
        QCOMPARE(recusa(outro, a), QString::fromUtf8("A importação do arquivo A.TXT já foi desfeita por ADMIN em %1.").arg(quando));
        QCOMPARE(recusa(consulta, b), QString::fromUtf8("Usuário CONSULTA sem permissão para desfazer uma importação de arquivo."));
        testdb::run(c.fx.olho, "update korva_mat.balanco set situacao = 2 where sequencial_balanco = 80");
        QCOMPARE(recusa(outro, b), QString::fromUtf8("O inventário 80 está finalizado e não pode ser alterado. Desfaça a "
                                                     "finalização antes."));
        testdb::run(c.fx.olho, "update korva_mat.balanco set situacao = 1 where sequencial_balanco = 80");
        // the last import taken back: the count is pending again
        QCOMPARE(testdb::scalar(outro, "select pkg_balanco.desfazer_importacao(" + b + ")"), QString("1"));
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
        QCOMPARE(itens(80), QString());
        PQfinish(outro);
        PQfinish(consulta);
    }

    // A window that read the count before another user's import saves its header: the count
    // stays "Iniciado", and the window shows it so.
    void janelaAntigaNaoDesfazImportacao()
    {
        platform::ScriptedDialogs dlg;
        PGconn *outro = testdb::conectaComo("ADMIN");
        QString situacao, antes;
        c.alteraContagem(80, [&] {
            antes = c.detalhe->DBText2->text();
            c.detalhe->DBCheckBox1->click();   // an unsaved change of the header
            // another window imports into the count meanwhile
            testdb::run(outro, "begin; insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, "
                               "codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, origem) "
                               "select nextval('korva_mat.sq_item_balanco'), 80, codigo_material, codigo_unidade_medida, "
                               "5, 5, 'I' from korva_mat.material where codigo_material = 1; "
                               "update korva_mat.balanco set situacao = 1 where sequencial_balanco = 80 and situacao = 0; "
                               "commit");
            c.detalhe->B_Grava->click();
            situacao = c.detalhe->DBText2->text();
        });
        PQfinish(outro);
        QCOMPARE(antes, QString("Pendente"));
        QCOMPARE(sql("select situacao || ' ' || atualiza_estoque from korva_mat.balanco where sequencial_balanco = 80"),
                 QString("1 0"));
        QCOMPARE(situacao, QString("Iniciado"));
        QCOMPARE(itens(80), QString("1:5:I"));
    }

    // A count not yet saved is saved before its items are imported.
    void contagemNovaGravadaAntes()
    {
        c.grava("NOVA.TXT", "I000003000000700\r\n");
        platform::ScriptedDialogs dlg;
        dlg.answerFile(c.arquivo("NOVA.TXT"));
        QString chave;
        quandoAberta(c.detalhe, [&] {
            teste::digita(c.detalhe->DBEdit13, "1");
            chave = c.lista->Q_Balanco->fieldByName("SEQUENCIAL_BALANCO").asString();
            teste::ColetorFixture::escolheLayout(1);
            c.detalhe->B_Importar->click();
            c.detalhe->B_Sair->click();
        }, 60000);
        c.lista->B_Novo->click();
        QVERIFY(!chave.isEmpty());
        QCOMPARE(sql("select count(*) from korva_mat.balanco where sequencial_balanco = " + chave), QString("1"));
        QCOMPARE(itens(chave.toInt()), QString("3:7:I"));
        testdb::run(c.fx.olho, "delete from korva_mat.item_balanco where sequencial_balanco = " + chave
                                   + "; delete from korva_mat.balanco where sequencial_balanco = " + chave);
    }

    void semLayout()
    {
        platform::ScriptedDialogs dlg;
        c.fx.dm->SetEmpresa(2);
        c.alteraContagem(80, [&] { c.detalhe->B_Importar->click(); });
        c.fx.dm->SetEmpresa(1);
        QCOMPARE(dlg.texts(), QStringList{"Lay-Out de Importação não foi encontrado!"});
        QCOMPARE(dlg.shown[0].kind, platform::DialogKind::Error);
        QCOMPARE(dlg.shown[0].buttons, platform::Ok);
        QVERIFY(dlg.files.isEmpty());
    }

    // Cancelling the choice, the file or the question changes nothing.
    void desistencias_data()
    {
        QTest::addColumn<int>("onde");
        QTest::newRow("layout choice") << 0;
        QTest::newRow("file dialog") << 1;
        QTest::newRow("question") << 2;
    }
    void desistencias()
    {
        QFETCH(int, onde);
        c.grava("INVENTARIO.TXT", "I000001000012345\r\n");
        platform::ScriptedDialogs dlg;
        if (onde >= 1)
            dlg.answerFile(onde == 1 ? std::optional<QString>() : c.arquivo("INVENTARIO.TXT"));
        dlg.answer(platform::No);
        c.alteraContagem(80, [&] {
            teste::ColetorFixture::escolheLayout(onde == 0 ? -1 : 1);
            c.detalhe->B_Importar->click();
        });
        QCOMPARE(dlg.files.size(), onde == 0 ? 0 : 1);
        QCOMPARE(dlg.texts(), onde == 2 ? QStringList{"Confirma importação de arquivo?"} : QStringList{});
        QCOMPARE(itens(80), QString());
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
    }

    // A file with errors: every error in the window of the file's errors (found by its name),
    // which writes its list into a text file; nothing applied, the window as before.
    void erroPelaJanela()
    {
        c.grava("RUIM.TXT", "H15122026\r\nI000001000012345\r\nIABCDEF000000100\r\nI000002000000200\r\nI99999900000010\r\n");
        platform::ScriptedDialogs dlg;
        dlg.answerFile(c.arquivo("RUIM.TXT"));
        dlg.answerInput(c.arquivo("LISTA.TXT"));
        QString barra, cursor, resumo;
        QStringList lista;
        bool janela = false;
        int linhasNaGrade = -1;
        teste::QuandoMostrada erros("F_ErrosImportacao", [&](QWidget *w) {
            janela = w->isModal();
            resumo = w->findChild<QLabel *>("Label_Resumo")->text();
            auto *l = w->findChild<QListWidget *>("Lista_Erros");
            for (int i = 0; i < l->count(); ++i)
                lista << l->item(i)->text();
            barra = c.detalhe->ProgressBar1->isVisible() ? "visible" : "hidden";
            if (qEnvironmentVariableIsSet("KORVA_GUARDA_TELA"))   // the list as the user sees it
                w->grab().save(qEnvironmentVariable("KORVA_GUARDA_TELA"));
            w->findChild<QPushButton *>("B_Salvar")->click();
            w->findChild<QPushButton *>("B_Fechar")->click();
        });
        c.alteraContagem(80, [&] {
            teste::ColetorFixture::escolheLayout(1);
            c.detalhe->B_Importar->click();
            linhasNaGrade = c.detalhe->Q_Item_Balanco->recordCount();
            cursor = QGuiApplication::overrideCursor() ? "hourglass" : "normal";
        });
        QVERIFY(janela);
        QVERIFY(c.fx.erros.isEmpty());
        const QStringList esperada{
            QString::fromUtf8(" - Erro no registro 3 - Campo CODIGO: \"ABCDEF\" não é um número no formato 999999."),
            QString::fromUtf8(" - Erro no registro 5 - \"I99999900000010\" O registro tem 15 caracteres; os do tipo "
                              "TMP_COLETOR_ITEM têm 16.")};
        QCOMPARE(lista, esperada);
        QCOMPARE(resumo, QString::fromUtf8("O arquivo RUIM.TXT não foi importado: nada foi gravado.\nRegistros lidos: 5. Erros: 2."));
        QCOMPARE(dlg.asked.size(), 1);
        QCOMPARE(dlg.asked[0].value, c.arquivo("RUIM_ERROS.TXT"));
        QCOMPARE(QString::fromUtf8(c.le("LISTA.TXT")), resumo + "\n" + esperada.join("\n") + "\n");
        QCOMPARE(dlg.texts(), (QStringList{"Confirma importação de arquivo?", "Lista de erros gravada em " + c.arquivo("LISTA.TXT") + "."}));
        QCOMPARE(itens(80), QString());
        QCOMPARE(linhasNaGrade, 0);
        QCOMPARE(barra, QString("hidden"));
        QCOMPARE(cursor, QString("normal"));
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
    }

    // What the user reads of an error the database raised while applying: the record's own
    // number, then the database's message in words.
    void erroTraduzidoComONumero()
    {
        c.grava("SEM_QTD.TXT", "H15122026\r\nI000001000000100\r\nI000001         \r\n");
        QCOMPARE(erroDe(1, c.arquivo("SEM_QTD.TXT")),
                 QString::fromUtf8(" - Erro no registro 3 - Campo obrigatório não informado: QUANTIDADE_DIGITADA."));
        QCOMPARE(itens(80), QString());
    }

    // ---- every record applied, or the file refused ------------------------------------------

    // A file imported with a demo layout (1 text, 2 dBASE) into count 80: the errors' list of a
    // refused file, the error that stopped it, or the messages after the question.
    QStringList vistoAoImportar(int layout, const QString &nome, const QByteArray &bytes)
    {
        c.grava(nome, bytes);
        QStringList mensagens;
        try {
            const QStringList erros = importa(layout, c.arquivo(nome), &mensagens);
            return erros.isEmpty() ? mensagens : erros;
        } catch (const std::exception &e) {
            return {QString::fromUtf8(e.what())};
        }
    }
    static QString concluida(const char *nome, int lidos, int aplicados)
    {
        return QString::fromUtf8("Importação de arquivo Concluída!\nArquivo: %1\nRegistros lidos: %2\nRegistros aplicados: %3")
            .arg(nome).arg(lidos).arg(aplicados);
    }
    // A dBASE table of the collector's standard record, CODIGO, QTDE1, QTDE2, DESCR (a blank
    // QTDE1 for a null quantity).
    QByteArray tabelaPadrao(const QList<QVariantList> &registros)
    {
        const QString caminho = c.arquivo("MODELO_PADRAO.DBF");
        {
            platform::DbfTable t = platform::DbfTable::create(
                caminho, {{"CODIGO", platform::DbfTable::Type::Text, 5, 0}, {"QTDE1", platform::DbfTable::Type::Number, 5, 0},
                          {"QTDE2", platform::DbfTable::Type::Number, 5, 0}, {"DESCR", platform::DbfTable::Type::Text, 14, 0}});
            for (const QVariantList &r : registros)
                t.append(r);
            t.close();
        }
        const QByteArray bytes = c.le("MODELO_PADRAO.DBF");
        QFile::remove(caminho);
        return bytes;
    }

    // A record is read only as the layout writes it: of its record type's length, one a line,
    // of a type the layout knows.
    void registrosComoOLayoutEscreve_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("itens");
        QTest::addColumn<QStringList>("vistos");
        const QByteArray h = "H15122026\r\n";
        auto curto = [](int registro, const char *texto) {
            return QString::fromUtf8(" - Erro no registro %1 - \"%2\" O registro tem %3 caracteres; os do tipo TMP_COLETOR_ITEM têm 16.")
                .arg(registro).arg(texto).arg(qstrlen(texto));
        };
        QTest::newRow("every record as written") << h + "I000004000123450\r\nI000001000000100\r\n" << "1:1:I 4:1234.5:I"
                                                 << QStringList{concluida("COLETOR.TXT", 3, 3)};
        QTest::newRow("the last record cut to 14 characters") << h + "I000001000000100\r\nI0000040001234" << ""
                                                              << QStringList{curto(3, "I0000040001234")};
        QTest::newRow("the same cut in mid-file") << h + "I0000040001234\r\nI000001000000100\r\n" << ""
                                                  << QStringList{curto(2, "I0000040001234")};
        QTest::newRow("a code that lost a digit") << h + "I00004000000100\r\n" << "" << QStringList{curto(2, "I00004000000100")};
        QTest::newRow("a blank after the record") << h + "I000004000000100 \r\n" << "" << QStringList{curto(2, "I000004000000100 ")};
        QTest::newRow("two records on one line")
            << h + "I000004000123450I000001000000100\r\n" << ""
            << QStringList{QString::fromUtf8(" - Erro no registro 2 - \"I000004000123450I000001000000100\" A linha tem 2 registros "
                                             "do tipo TMP_COLETOR_ITEM, de 16 caracteres; o lay-out tem um registro por linha.")};
        QTest::newRow("a type the layout does not know")
            << h + "I000001000000100\r\ni000004000000100\r\n" << ""
            << QStringList{QString::fromUtf8(" - Erro no registro 3 - \"i000004000000100\" não é de nenhum tipo de registro do lay-out.")};
        QTest::newRow("a blank line") << h + "\r\nI000001000000100\r\n" << ""
                                      << QStringList{QString::fromUtf8(" - Erro no registro 2 - Linha em branco: não há registro nela.")};
        QTest::newRow("UTF-8 byte-order mark")
            << "\xEF\xBB\xBF" + h + "I000001000000100\r\n" << ""
            << QStringList{QString::fromUtf8(" - Erro no registro 1 - O arquivo começa com a marca de UTF-8 (BOM, bytes EF BB BF): "
                                             "foi gravado em UTF-8, e o arquivo do coletor deve estar em Windows-1252.")};
    }
    void registrosComoOLayoutEscreve()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, itens);
        QFETCH(QStringList, vistos);
        QCOMPARE(vistoAoImportar(1, "COLETOR.TXT", arquivo), vistos);
        QCOMPARE(this->itens(80), itens);
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString(itens.isEmpty() ? "0" : "1"));
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
        QVERIFY(!Data_Base().inTransaction());
    }

    // What item entry refuses is an error of its record, text or dBASE; a file without records
    // or a table that would be read only in part is refused; nothing is dropped without a word.
    void cadaRegistroAplicadoOuRecusado_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("itens");
        QTest::addColumn<QStringList>("vistos");
        const QByteArray h = "H15122026\r\nI000001000000100\r\n";
        auto erro = [](const char *texto) { return QStringList{QString::fromUtf8(texto)}; };
        QTest::newRow("text: a material not registered") << 1 << "C.TXT" << h + "I999999000000100\r\n" << ""
            << erro(" - Erro no registro 3 - Campo CODIGO: \"999999\" não é um material cadastrado.");
        QTest::newRow("text: a negative quantity") << 1 << "C.TXT" << h + "I000004-00012345\r\n" << ""
            << erro(" - Erro no registro 3 - Campo QUANTIDADE: \"-00012345\" a quantidade não pode ser negativa.");
        QTest::newRow("text: a service") << 1 << "C.TXT" << h + "I000902000000100\r\n" << ""
            << erro(" - Erro no registro 3 - Campo CODIGO: \"000902\" não é um material de tipo \"M\" (o seu tipo é \"S\").");
        QTest::newRow("text: an empty file") << 1 << "VAZIO.TXT" << QByteArray() << ""
            << erro("O arquivo VAZIO.TXT está vazio: não há registro a importar.");
        QTest::newRow("text: an end-of-file mark alone") << 1 << "VAZIO.TXT" << QByteArray("\x1A") << ""
            << erro("O arquivo VAZIO.TXT está vazio: não há registro a importar.");
        QTest::newRow("collector: every record") << 2 << "C.BIN" << binario("00004", 5, 4, "Arruela") + binario("00001", 0, 1, "")
                                                 << "1:0:I 4:5:I" << QStringList{concluida("C.BIN", 2, 2)};
        QTest::newRow("collector: a material not registered")
            << 2 << "C.BIN" << binario("00004", 5, 4, "Arruela") + binario("99999", 5, 99999, "Nada") << ""
            << erro(" - Erro no registro 2 - Campo QTDE2: \"99999\" não é um material cadastrado.");
        QTest::newRow("collector: a negative quantity") << 2 << "C.BIN" << binario("00004", -3, 4, "Arruela") << ""
            << erro(" - Erro no registro 1 - Campo QTDE1: \"-3\" a quantidade não pode ser negativa.");
        QTest::newRow("collector: a service") << 2 << "C.BIN" << binario("00902", 1, 902, "Servico") << ""
            << erro(" - Erro no registro 1 - Campo QTDE2: \"902\" não é um material de tipo \"M\" (o seu tipo é \"S\").");
        QTest::newRow("table: no record") << 2 << "VAZIA.DBF" << tabelaPadrao({}) << ""
            << erro("O arquivo VAZIA.DBF está vazio: não há registro a importar.");
        QByteArray cinco = tabelaPadrao({{"00001", 1, 1, "A"}, {"00002", 2, 2, "B"}, {"00003", 3, 3, "C"},
                                         {"00004", 4, 4, "D"}, {"00005", 5, 5, "E"}});
        cinco[4] = 3;   // the header counts 3 records of the 5
        QTest::newRow("table: a header that counts fewer records") << 2 << "PARTE.DBF" << cinco << ""
            << QStringList{QString::fromUtf8("A tabela dBASE %1 não foi lida: o seu cabeçalho conta 3 registros, mas o arquivo tem 5.")
                               .arg(c.arquivo("PARTE.DBF"))};
    }
    void cadaRegistroAplicadoOuRecusado()
    {
        QFETCH(int, layout);
        QFETCH(QString, nome);
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, itens);
        QFETCH(QStringList, vistos);
        QCOMPARE(vistoAoImportar(layout, nome, arquivo), vistos);
        QCOMPARE(this->itens(80), itens);
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
        QVERIFY(!Data_Base().inTransaction());
    }

    // Every error of a file in one import, in the order of its records, each with its own
    // record's number, also those the database raises while the records are applied.
    void todosOsErrosDeUmaVez_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QStringList>("erros");
        QTest::newRow("text: four bad records of ten")
            << 1 << "C.TXT"
            << QByteArray("H15122026\r\nI000001000000100\r\nIABCDEF000000100\r\nI000002000000100\r\nI999999000000100\r\n"
                          "I000003000000100\r\ni000004000000100\r\nI000005000000100\r\nI000006000000100\r\nI000007         \r\n")
            << QStringList{QString::fromUtf8(" - Erro no registro 3 - Campo CODIGO: \"ABCDEF\" não é um número no formato 999999."),
                           QString::fromUtf8(" - Erro no registro 5 - Campo CODIGO: \"999999\" não é um material cadastrado."),
                           QString::fromUtf8(" - Erro no registro 7 - \"i000004000000100\" não é de nenhum tipo de registro do lay-out."),
                           QString::fromUtf8(" - Erro no registro 10 - Campo obrigatório não informado: QUANTIDADE_DIGITADA.")};
        QByteArray grande = "H15122026\r\n";
        QStringList cinquenta;
        for (int i = 2; i <= 10000; ++i) {
            if (i % 200 == 0) {
                grande += "I999999000000100\r\n";
                cinquenta << QString::fromUtf8(" - Erro no registro %1 - Campo CODIGO: \"999999\" não é um material cadastrado.").arg(i);
            } else {
                grande += "I" + QByteArray::number(1 + i % 300).rightJustified(6, '0') + "000000100\r\n";
            }
        }
        QTest::newRow("text: 50 bad records of 10,000") << 1 << "GRANDE.TXT" << grande << cinquenta;
        QTest::newRow("table: what the database refuses, by the table's record")
            << 2 << "NULA.DBF" << tabelaPadrao({{"00001", 1, 1, "A"}, {"00002", QVariant(), 2, "B"}, {"00003", 3, 3, "C"}})
            << QStringList{QString::fromUtf8(" - Erro no registro 2 - Campo obrigatório não informado: QUANTIDADE_DIGITADA.")};
    }
    void todosOsErrosDeUmaVez()
    {
        QFETCH(int, layout);
        QFETCH(QString, nome);
        QFETCH(QByteArray, arquivo);
        QFETCH(QStringList, erros);
        QCOMPARE(vistoAoImportar(layout, nome, arquivo), erros);
        QCOMPARE(itens(80), QString());
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 80"), QString("0"));
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
    }

    // ---- text records -----------------------------------------------------------------------

    // A line holds whole records back to back (layout 901, records of 20): each applied, or
    // the file refused with every record that is not one as the layout writes it.
    void registrosDoTexto_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("aplicados");
        QTest::addColumn<QStringList>("erros");
        const QByteArray a = reg("ABCDE", "000012345", "151226"), b = reg("FG", "000000001", "010127");
        const QString curto = QString::fromUtf8("O registro tem %1 caracteres; os do tipo TMP_TESTE_A têm 20.");
        QTest::newRow("three records a line, at 0, 20 and 40")
            << a + b + a + "\r\n" + b + a + b + "\r\n"
            << "1:[ABCDE]:123.45:15/12/2026:80 2:[FG   ]:0.01:01/01/2027:80 3:[ABCDE]:123.45:15/12/2026:80 "
               "4:[FG   ]:0.01:01/01/2027:80 5:[ABCDE]:123.45:15/12/2026:80 6:[FG   ]:0.01:01/01/2027:80"
            << QStringList();
        QTest::newRow("lines of different numbers of records")
            << a + "\r\n" + b + a + b + "\r\n" + a + b
            << "1:[ABCDE]:123.45:15/12/2026:80 2:[FG   ]:0.01:01/01/2027:80 3:[ABCDE]:123.45:15/12/2026:80 "
               "4:[FG   ]:0.01:01/01/2027:80 5:[ABCDE]:123.45:15/12/2026:80 6:[FG   ]:0.01:01/01/2027:80"
            << QStringList();
        QTest::newRow("first line of 9 characters: a short record") << QByteArray("ABCDE0000\r\n") + a + a + a << ""
            << QStringList{" - Erro no registro 1 - \"ABCDE0000\" " + curto.arg(9)};
        QTest::newRow("Ctrl-Z after the first line's records")
            << a + b + a + "\x1A\r\n" + b + b + b + "\r\n"
            << "1:[ABCDE]:123.45:15/12/2026:80 2:[FG   ]:0.01:01/01/2027:80 3:[ABCDE]:123.45:15/12/2026:80 "
               "4:[FG   ]:0.01:01/01/2027:80 5:[FG   ]:0.01:01/01/2027:80 6:[FG   ]:0.01:01/01/2027:80"
            << QStringList();
        QTest::newRow("a longer line and a shorter one: short records")
            << a + a + "\r\n" + a + a + "XYZ\r\n" + b + "AB" << ""
            << QStringList{" - Erro no registro 5 - \"XYZ\" " + curto.arg(3), " - Erro no registro 7 - \"AB\" " + curto.arg(2)};
        QTest::newRow("an empty line") << a + "\r\n\r\n" + b << ""
            << QStringList{QString::fromUtf8(" - Erro no registro 2 - Linha em branco: não há registro nela.")};
        QTest::newRow("Windows-1252 text") << reg("Mo\xe7\xe3o", "000000000", "311226") + "\r\n"
                                           << QString::fromUtf8("1:[Moção]:0:31/12/2026:80") << QStringList();
    }
    void registrosDoTexto()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, aplicados);
        QFETCH(QStringList, erros);
        c.grava("TESTE.TXT", arquivo);
        QCOMPARE(importa(901, c.arquivo("TESTE.TXT")), erros);
        QCOMPARE(resultado("A"), aplicados);
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
    }

    // Both record types load the whole file and each applies its own; the work tables live in
    // the user's schema while they exist, and a record type without fields does nothing.
    void tiposDeRegistroPorCriterio()
    {
        c.grava("CAB.TXT", "H15122026\r\nI000010\r\nI000020\r\nH01012027\r\n");
        importa(902, c.arquivo("CAB.TXT"));
        QCOMPARE(resultado("H"), QString("1:[ADMIN]:::80 4:[ADMIN]:::80"));
        QCOMPARE(resultado("I"), QString("2::10:: 3::20::"));
        QCOMPARE(sql("select x from public.tmp_teste_h"), QString("7"));
        QCOMPARE(c.tabelasDoUsuario(), QString("resultado"));
    }

    // A field text that its format does not describe is an error of its record, never a value:
    // the server's TO_NUMBER and TO_DATE would skip letters and punctuation and load something.
    // Record 1 is good, record 2 carries the text in one field; nothing is applied.
    void camposMalFormados_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("motivo");
        const QString numero = "não é um número no formato 9999999V99.", data = "não é uma data no formato DDMMYYYY.",
                      valor = "não é um número no formato 99999.99.";
        const QString utf8 = "está em UTF-8; o arquivo do coletor deve estar em Windows-1252.";
        QTest::newRow("comma inside") << "NUMERO" << QByteArray("0000123,4") << "\"0000123,4\" " + numero;
        QTest::newRow("letter after the digits") << "NUMERO" << QByteArray("00012345a") << "\"00012345a\" " + numero;
        QTest::newRow("exponent") << "NUMERO" << QByteArray("0001e3000") << "\"0001e3000\" " + numero;
        QTest::newRow("sign after the digits") << "NUMERO" << QByteArray("   12345-") << "\"12345-\" " + numero;
        QTest::newRow("two signs") << "NUMERO" << QByteArray("  --12345") << "\"--12345\" " + numero;
        QTest::newRow("sign alone") << "NUMERO" << QByteArray("        -") << "\"-\" " + numero;
        QTest::newRow("blank inside") << "NUMERO" << QByteArray("  123 456") << "\"123 456\" " + numero;
        QTest::newRow("point where the format has V") << "NUMERO" << QByteArray("0001234.5") << "\"0001234.5\" " + numero;
        QTest::newRow("more digits than the format") << "VALOR" << QByteArray("123456.7") << "\"123456.7\" " + valor;
        QTest::newRow("more decimals than the format") << "VALOR" << QByteArray("1234.567") << "\"1234.567\" " + valor;
        QTest::newRow("comma as decimal point") << "VALOR" << QByteArray("  1234,5") << "\"1234,5\" " + valor;
        QTest::newRow("two points") << "VALOR" << QByteArray("12.34.56") << "\"12.34.56\" " + valor;
        QTest::newRow("letter in a date") << "DATA" << QByteArray("1512202X") << "\"1512202X\" " + data;
        QTest::newRow("day and month zero") << "DATA" << QByteArray("00002026") << "\"00002026\" " + data;
        QTest::newRow("no such day") << "DATA" << QByteArray("31022026") << "\"31022026\" " + data;
        QTest::newRow("month 13") << "DATA" << QByteArray("15132026") << "\"15132026\" " + data;
        QTest::newRow("separators the format lacks") << "DATA" << QByteArray("15/12/26") << "\"15/12/26\" " + data;
        QTest::newRow("year of two digits") << "DATA" << QByteArray("151226  ") << "\"151226\" " + data;
        QTest::newRow("UTF-8 in a number") << "NUMERO" << QByteArray("0000\xc3\xa7" "123") << "\"0000ç123\" " + utf8;
        QTest::newRow("UTF-8 in a text") << "TEXTO" << QByteArray("Mo\xc3\xa7" "a") << "\"Moça\" " + utf8;
        QTest::newRow("UTF-8 in a date") << "DATA" << QByteArray("1\xc2\xba" "12202") << "\"1º12202\" " + utf8;
    }
    void camposMalFormados()
    {
        QFETCH(QString, campo);
        QFETCH(QByteArray, texto);
        QFETCH(QString, motivo);
        QByteArray bom[4] = {"ABCDE", "000012345", "15122026", "12345.67"};
        QByteArray ruim[4] = {"ABCDE", "000012345", "15122026", "12345.67"};
        const int i = QStringList{"TEXTO", "NUMERO", "DATA", "VALOR"}.indexOf(campo);
        ruim[i] = texto;
        c.grava("FORMATOS.TXT", bom[0] + bom[1] + bom[2] + bom[3] + "\r\n" + ruim[0] + ruim[1] + ruim[2] + ruim[3] + "\r\n");
        QCOMPARE(erroDe(907, c.arquivo("FORMATOS.TXT")), " - Erro no registro 2 - Campo " + campo + ": " + QString::fromUtf8(motivo.toUtf8()));
        nadaFicou();
    }

    // Texts their formats describe load their exact values; blanks around a number or a date
    // are no part of it, a field of blanks is empty.
    void camposBemFormados_data()
    {
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<QString>("aplicado");
        auto r = [](const char *texto, const char *numero, const char *data, const char *valor) {
            return QByteArray(texto).leftJustified(5, ' ') + QByteArray(numero).leftJustified(9, ' ')
                 + QByteArray(data).leftJustified(8, ' ') + QByteArray(valor).leftJustified(8, ' ');
        };
        QTest::newRow("every field") << r("ABCDE", "000012345", "15122026", "12345.67") << "1:[ABCDE]:123.45:15/12/2026:12345.67";
        QTest::newRow("blanks around, signs") << r("   AB", "   -1234 ", "29022028", " -45.6  ") << "1:[   AB]:-12.34:29/02/2028:-45.6";
        QTest::newRow("plus sign, whole value") << r("AB", "+1", "01012027", "     123") << "1:[AB   ]:0.01:01/01/2027:123";
        QTest::newRow("fields of blanks") << r("AB", "", "", "") << "1:[AB   ]:::";
        QTest::newRow("decimals only") << r("AB", "000000000", "", "  .5") << "1:[AB   ]:0::0.5";
    }
    void camposBemFormados()
    {
        QFETCH(QByteArray, registro);
        QFETCH(QString, aplicado);
        c.grava("FORMATOS.TXT", registro + "\r\n");
        QCOMPARE(erroDe(907, c.arquivo("FORMATOS.TXT")), QString());
        QCOMPARE(resultado("F"), aplicado);
    }

    // Format models know no case: "999v99" reads 12345 as 123.45, as "999V99" does.
    void vMinusculo()
    {
        c.grava("V.TXT", "12345\r\n00007\r\n");
        QCOMPARE(erroDe(908, c.arquivo("V.TXT")), QString());
        QCOMPARE(resultado("V"), QString("1::123.45:: 2::0.07::"));
    }

    void numerosDosErros_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("ruim");   // the line that cannot be loaded or applied
        QTest::addColumn<QString>("bom");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString formato = QString::fromUtf8(": \"abc\" não é um número no formato 999.");
        QTest::newRow("load: the third record") << 903 << 4 << 3 << "001" << "abc" << " - Erro no registro 3 - Campo NUM" + formato;
        QTest::newRow("load: past the first batch") << 903 << 6000 << 5003 << "001" << "abc"
                                                   << " - Erro no registro 5003 - Campo NUM" + formato;
        QTest::newRow("load: the server refuses, past the first batch")
            << 909 << 6000 << 5003 << "0.12" << "9.99"
            << QString::fromUtf8(" - Erro no registro 5003 - O número informado é grande demais para o campo.");
        QTest::newRow("apply: the first record") << 903 << 3 << 1 << "001" << "005"
                                                << " - Erro no registro 1 - division by zero";
        QTest::newRow("apply: past the first batch") << 903 << 3000 << 2601 << "001" << "005"
                                                    << " - Erro no registro 2601 - division by zero";
        QTest::newRow("a NUL byte") << 903 << 3 << 2 << "001" << QString(QChar(0)) + "01"
                                    << " - Erro no registro 2 - Campo NUM: \" 01\" tem um caractere nulo (byte 0).";
    }
    void numerosDosErros()
    {
        QFETCH(int, layout);
        QFETCH(int, linhas);
        QFETCH(int, ruim);
        QFETCH(QString, bom);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QByteArray arquivo;
        for (int i = 1; i <= linhas; ++i)
            arquivo += (i == ruim ? texto : bom).toLatin1() + "\r\n";
        c.grava("ERROS.TXT", arquivo);
        const QString e = erroDe(layout, c.arquivo("ERROS.TXT"));
        QVERIFY2(e.startsWith(erro) && !e.contains('\n'), qPrintable(e));
        nadaFicou();
    }

    // A long import: the progress bar moves while it runs, a window with "Cancelar" comes up,
    // and "Cancelar" rolls everything back; the user is told nothing was imported.
    void cancelarDesfazTudo()
    {
        // long enough to be still running when its window comes up and is answered, also on an
        // idle machine (the window shows after a second of work)
        QByteArray arquivo;
        for (int i = 1; i <= 1000000; ++i)
            arquivo += "001\r\n";
        c.grava("LONGO.TXT", arquivo);
        platform::ScriptedDialogs dlg;
        QProgressBar barra;
        int naBarra = -1, maximo = -1, naJanela = -1;
        QString botao;
        ModalWatch janela([&](QWidget *w) {
            auto *andamento = qobject_cast<QProgressDialog *>(w);
            QVERIFY(andamento);
            naBarra = barra.value();
            maximo = barra.maximum();
            naJanela = andamento->value();
            QAbstractButton *cancelar = andamento->findChild<QPushButton *>();
            QVERIFY(cancelar);
            botao = cancelar->text();
            QTest::mouseClick(cancelar, Qt::LeftButton);
        }, 60000);
        ImportaColetor importa(80, c.pasta.path(), &barra);
        QElapsedTimer t;
        t.start();
        QVERIFY(!importa.Importa(903, c.arquivo("LONGO.TXT")));
        QVERIFY(janela.seen);
        QCOMPARE(botao, QString("Cancelar"));
        QVERIFY2(naBarra > 0 && naBarra < maximo, qPrintable(QString("%1 of %2").arg(naBarra).arg(maximo)));
        QVERIFY(naJanela > 0);
        QCOMPARE(dlg.texts(), (QStringList{"Confirma importação de arquivo?",
                                           "Importação de arquivo cancelada: nada foi importado."}));
        QVERIFY(t.elapsed() < 60000);
        nadaFicou();
    }

    // A long import with errors: once the first bad records are read, its window says how many
    // errors were found and the first one, long before the file's end; "Cancelar" there rolls
    // everything back at once, without the list.
    void errosNoAndamento()
    {
        QByteArray arquivo = "001\r\n001\r\nX01\r\nABC\r\n";
        for (int i = 5; i <= 1000000; ++i)
            arquivo += "001\r\n";
        c.grava("LONGO.TXT", arquivo);
        platform::ScriptedDialogs dlg;
        QProgressBar barra;
        auto rotulo = [](QWidget *w) { return w->findChild<QLabel *>("Label_Andamento")->text(); };
        QString texto;
        teste::QuandoMostrada janela("AndamentoColetor", [&](QWidget *w) {
            texto = rotulo(w);
            QTest::mouseClick(w->findChild<QPushButton *>(), Qt::LeftButton);
        }, 60000, [&](QWidget *w) { return rotulo(w).contains(QString::fromUtf8("Erros encontrados")); });
        ImportaColetor importa(80, c.pasta.path(), &barra);
        bool lista = false;
        importa.MostraErros = [&](const QString &) { lista = true; };
        QVERIFY(!importa.Importa(903, c.arquivo("LONGO.TXT")));
        QVERIFY(janela.visto);
        QCOMPARE(texto, QString::fromUtf8("Importando o arquivo LONGO.TXT...\nErros encontrados: 2 — Erro no registro 3 - "
                                          "Campo NUM: \"X01\" não é um número no formato 999."));
        QVERIFY(!lista);
        QCOMPARE(dlg.texts(), (QStringList{"Confirma importação de arquivo?",
                                           "Importação de arquivo cancelada: nada foi importado."}));
        nadaFicou();
    }

    // PostgreSQL runs the work tables' DDL in the transaction: a record type that fails after
    // another was applied takes that one's work with it.
    void tudoOuNada()
    {
        c.grava("CAB.TXT", "H15122026\r\nI000010\r\nIXYZ\r\n");
        QVERIFY(erroDe(902, c.arquivo("CAB.TXT")).startsWith(" - Erro no registro 3 - "));
        nadaFicou();
    }

    // ---- dBASE tables -----------------------------------------------------------------------

    // The record type's condition selects among the converted table's records (by its field
    // names and by the table's name), a lower-case parameter gets the count; a record that it
    // does not select is of no type the layout knows: the file is refused.
    void tabelaComCriterio_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("aplicados");
        QTest::addColumn<QStringList>("erros");
        QTest::newRow("every record selected") << binario("00001", 5, 1, "Arruela") + binario("00003", 3, 3, "Bucha")
                                               << ":[00001]:5::80 :[00003]:3::80" << QStringList();
        const QString nenhum = QString::fromUtf8("não é de nenhum tipo de registro do lay-out.");
        QTest::newRow("records no condition selects")
            << binario("00001", 5, 1, "Arruela") + binario("00002", 0, 2, "Porca") + binario("00003", 3, 3, "") << ""
            << QStringList{" - Erro no registro 2 - \"00002 | 0 | 2 | Porca\" " + nenhum,
                           " - Erro no registro 3 - \"00003 | 3 | 3 | \" " + nenhum};
    }
    void tabelaComCriterio()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, aplicados);
        QFETCH(QStringList, erros);
        c.grava("COLETOR.BIN", arquivo);
        QCOMPARE(importa(905, c.arquivo("COLETOR.BIN")), erros);
        QCOMPARE(resultado("T"), aplicados);
        QCOMPARE(c.arquivos(), QStringList{"COLETOR.BIN"});
    }

    // The converter reads the record the layout's fields describe, under their names, in the
    // order of their positions.
    void tabelaComCamposDoLayout()
    {
        const QList<conversor::CampoBinario> registro = conversor::camposBinarios("S3,I,S8");
        c.grava("PROPRIO.BIN", conversor::gravaRegistro({"AB", qint64(-7), "Arruela"}, registro)
                                   + conversor::gravaRegistro({"CD", qint64(9), "Porca"}, registro)
                                   + conversor::gravaRegistro({"EFG", qint64(123456), "Bucha"}, registro));
        QCOMPARE(erroDe(904, c.arquivo("PROPRIO.BIN")), QString());
        QCOMPARE(resultado("P"), QString(":[AB/Arruela]:-7::80 :[CD/Porca]:9::80 :[EFG/Bucha]:123456::80"));
        QCOMPARE(c.arquivos(), QStringList{"PROPRIO.BIN"});
    }

    // A layout whose record the converter cannot read is refused before anything is converted:
    // the table of an earlier conversion stays as it was, nothing is stored.
    void tabelaComCampoQueOConversorNaoLe()
    {
        c.grava("COLETOR.BIN", binario("00001", 5, 1, "Arruela"));
        c.grava("COLETOR.DBF", "an earlier conversion");
        QCOMPARE(erroDe(910, c.arquivo("COLETOR.BIN")),
                 QString::fromUtf8("O campo DIA do lay-out não é texto (C) nem número (N): o arquivo do coletor não tem "
                                   "outros tipos de campo."));
        QCOMPARE(c.arquivos(), (QStringList{"COLETOR.BIN", "COLETOR.DBF"}));
        QCOMPARE(c.le("COLETOR.DBF"), QByteArray("an earlier conversion"));
        nadaFicou();
    }

    // A dBASE table picked as the collector file is read as it is and kept, whatever the case of
    // its extension.
    void tabelaEscolhidaDiretamente_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("upper case") << "PRONTA.DBF";
        QTest::newRow("lower case") << "pronta.dbf";
        QTest::newRow("mixed case") << "Pronta.Dbf";
    }
    void tabelaEscolhidaDiretamente()
    {
        QFETCH(QString, nome);
        {
            platform::DbfTable t = platform::DbfTable::create(
                c.arquivo(nome), {{"CODIGO", platform::DbfTable::Type::Text, 5, 0},
                                          {"QTDE1", platform::DbfTable::Type::Number, 5, 0},
                                          {"DESCR", platform::DbfTable::Type::Text, 14, 0},
                                          {"DIA", platform::DbfTable::Type::Date, 8, 0}});
            t.append({"00009", 4, "Trava", QDate(2026, 12, 15)});
            t.close();
        }
        QCOMPARE(erroDe(906, c.arquivo(nome)), QString());
        QCOMPARE(resultado("T"), QString(":[00009]:4:15/12/2026:80"));
        QCOMPARE(c.arquivos(), QStringList{nome});
    }

    // Folder and file names reach the converter as they are: quotes, blanks, command
    // substitutions and separators are part of the names, and nothing else runs.
    void nomesQueUmShellLeriaComoComandos()
    {
        const QString pasta = "co'le $(touch INJETADO) `touch INJETADO2`; tor";
        QVERIFY(QDir(c.pasta.path()).mkpath(pasta));
        const QString nome = pasta + "/in;v'x & $HOME.BIN";
        c.grava(nome, binario("00004", 2, 4, "Bucha"));
        importa(2, c.arquivo(nome));
        QCOMPARE(itens(80), QString("4:2:I"));
        QCOMPARE(QDir(c.arquivo(pasta)).entryList(QDir::Files), QStringList{"in;v'x & $HOME.BIN"});
        for (const char *f : {"INJETADO", "INJETADO2"}) {
            QVERIFY(!QFile::exists(QDir::root().filePath(f)));
            QVERIFY(!QFile::exists(c.arquivo(f)));
            QVERIFY(!QFile::exists(c.arquivo(pasta + "/" + f)));
        }
        QDir(c.arquivo(pasta)).removeRecursively();
    }

    // A collector file the converter refuses: its message in the error, nothing stored, no
    // table and no command file left.
    void conversorRecusa()
    {
        c.grava("CURTO.BIN", binario("00001", 5, 1, "Arruela").left(20));
        const QString e = erroDe(2, c.arquivo("CURTO.BIN"));
        QVERIFY2(e.contains("A conversão do arquivo") && e.contains("CONVXPF: Arquivo do coletor com tamanho inválido: 20 bytes"),
                 qPrintable(e));
        QCOMPARE(itens(80), QString());
        QCOMPARE(c.arquivos(), QStringList{"CURTO.BIN"});
        QVERIFY(!Data_Base().inTransaction());
    }

    // ---- damaged files ----------------------------------------------------------------------

    // Generated and damaged text files: each is imported or refused with the record that failed;
    // a refused one leaves nothing behind.
    void textosDanificados()
    {
        QRandomGenerator rng(15621563);
        const char *vazio = "O arquivo FUZZ.TXT está vazio: não há registro a importar.";
        const QByteArray bom = reg("ABCDE", "000012345", "151226") + reg("FG", "000000001", "010127");
        int importados = 0, recusados = 0;
        for (int n = 0; n < 1500; ++n) {
            QByteArray b;
            const int linhas = rng.bounded(5);
            for (int l = 0; l < linhas; ++l) {
                QByteArray linha = bom.left(rng.bounded(bom.size() + 10));
                for (int k = rng.bounded(4); k > 0 && !linha.isEmpty(); --k)
                    linha[rng.bounded(linha.size())] = char(rng.bounded(2) ? rng.bounded(256) : '0' + rng.bounded(10));
                b += linha + (rng.bounded(3) ? "\r\n" : rng.bounded(2) ? "\n" : "\r");
            }
            if (rng.bounded(5) == 0)
                b += QByteArray(rng.bounded(3), '\x1A');
            c.grava("FUZZ.TXT", b);
            const QString e = erroDe(rng.bounded(2) ? 901 : 903, c.arquivo("FUZZ.TXT"));
            if (e.isEmpty()) {
                ++importados;
                testdb::run(c.fx.conn, "truncate resultado");
            } else {
                QVERIFY2(e.startsWith(" - Erro no registro ") || e == QString::fromUtf8(vazio), qPrintable(e));
                ++recusados;
                nadaFicou();
            }
        }
        QVERIFY(importados > 0 && recusados > 0);
        qInfo("damaged text files: %d imported, %d refused", importados, recusados);
    }

    // Damaged dBASE tables picked directly: read or refused with a message, nothing left.
    void tabelasDanificadas()
    {
        {
            platform::DbfTable t = platform::DbfTable::create(
                c.arquivo("MODELO.DBF"), {{"CODIGO", platform::DbfTable::Type::Text, 5, 0},
                                          {"QTDE1", platform::DbfTable::Type::Number, 5, 0},
                                          {"DESCR", platform::DbfTable::Type::Text, 14, 0},
                                          {"DIA", platform::DbfTable::Type::Date, 8, 0}});
            for (int i = 1; i <= 6; ++i)
                t.append({QString("0000%1").arg(i), i, "Item", QDate(2026, 12, i)});
            t.close();
        }
        const QByteArray modelo = c.le("MODELO.DBF");
        QRandomGenerator rng(1564);
        int importadas = 0, recusadas = 0;
        for (int n = 0; n < 400; ++n) {
            QByteArray b = modelo;
            for (int k = 1 + rng.bounded(4); k > 0; --k)
                b[rng.bounded(rng.bounded(2) ? qMin<int>(b.size(), 170) : b.size())] = char(rng.bounded(256));
            if (rng.bounded(4) == 0)
                b.truncate(rng.bounded(b.size()));
            c.grava("DANO.DBF", b);
            const QString e = erroDe(906, c.arquivo("DANO.DBF"));
            if (e.isEmpty()) {
                ++importadas;
                testdb::run(c.fx.conn, "truncate resultado");
            } else {
                ++recusadas;
                nadaFicou();
            }
        }
        QVERIFY(importadas > 0 && recusadas > 0);
        qInfo("damaged tables: %d imported, %d refused", importadas, recusadas);
    }
};

QTEST_MAIN(TestImportaColetor)
#include "tst_importa_coletor.moc"
