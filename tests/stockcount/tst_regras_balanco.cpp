// The count's rules without a window: no widget is linked, the module's connection is a dataset
// layer connection logged in as the ERP's user ADMIN (company 1), and what the rules find,
// propose or write is compared with what the database holds.

#include "CasosContagem.h"

#include "stockcount/regras/FinalizacaoBalanco.h"
#include "stockcount/regras/ItemBalanco.h"
#include "stockcount/regras/MateriaisBalanco.h"
#include "stockcount/regras/PropostaItemBalanco.h"
#include "stockcount/regras/VerificacaoItemBalanco.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"

#include <QTest>

#include <cmath>

using namespace korva;
using namespace casos;
using platform::Query;

class TestRegrasBalanco : public QObject {
    Q_OBJECT
    PGconn *olho = nullptr;    // the superuser, to set up and to look at what was committed
    platform::Database db;     // logged in as ADMIN, as the host hands the module its connection

    QString sql(const QString &s) { return testdb::scalar(olho, s); }
    QString situacao(int balanco)
    {
        return sql(QStringLiteral("select situacao from korva_mat.balanco where sequencial_balanco = %1").arg(balanco));
    }
    QString itens(int balanco)
    {
        return sql(QStringLiteral("select coalesce(string_agg(codigo_material || ':' || quantidade_digitada || ' ' || "
                                  "codigo_unidade_medida || '/' || quantidade_digitada2 || ' ' || "
                                  "coalesce(codigo_unidade_medida2, '') || '/' || quantidade_digitada3 || ' ' || "
                                  "coalesce(codigo_unidade_medida3, '') || '=' || quantidade, ';' "
                                  "order by sequencial_item_balanco), '') from korva_mat.item_balanco "
                                  "where sequencial_balanco = %1")
                       .arg(balanco));
    }
    void executa(const QString &sql)
    {
        Query q(&db);
        q.setSql({sql});
        q.execSql();
    }
    // The items of a count as the detail window reads them (with the difference it shows), in a
    // cached query whose writes go through the item statements of the rules.
    std::unique_ptr<Query> itensDaContagem(double balanco, platform::UpdateSql &gravacao)
    {
        auto q = std::make_unique<Query>(&db);
        q->setSql({QStringLiteral("SELECT V.*, (V.QUANTIDADE - V.QUANTIDADE_ESTOQUE) QUANTIDADE_DIFERENCA "
                                  "FROM KORVA_MAT.V_ITEM_BALANCO V WHERE V.SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO "
                                  "ORDER BY V.SEQUENCIAL_ITEM_BALANCO")});
        q->param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
        q->setCachedUpdates(true);
        gravacao.setInsertSql(SqlInsereItem());
        gravacao.setModifySql(SqlAlteraItem());
        gravacao.setDeleteSql(SqlExcluiItem());
        q->setUpdateObject(&gravacao);
        q->open();
        return q;
    }
    // Saves the cached changes of `q` in a transaction, as the record editor saves.
    void grava(Query &q)
    {
        if (q.state() == platform::Dataset::State::Edit || q.state() == platform::Dataset::State::Insert)
            q.post();
        db.startTransaction();
        try {
            q.applyUpdates();
            db.commit();
        } catch (...) {
            db.rollback();
            throw;
        }
        q.commitUpdates();
    }

private slots:
    void initTestCase()
    {
        olho = testdb::rawConnect();
        testdb::run(olho, "insert into korva.usuario values ('ADMIN', 'Administrador') on conflict do nothing;"
                          "insert into korva_mat.balanco values (50, 50, '2026-12-14', 1, 'ADMIN', 1, 0);"
                          "insert into korva_mat.almoxarifado values (20, 1, 'Almoxarifado de Teste', 'S')");
        db.attach(testdb::conectaComo("ADMIN"));
        executa(QStringLiteral("CALL PKG_KORVA.SET_EMPRESA(1)"));
        QCOMPARE(testdb::scalar(db.handle(), "select session_user"), QString("ADMIN"));
    }
    void cleanupTestCase()
    {
        PQfinish(db.detach());
        PQfinish(olho);
    }
    void init()
    {
        testdb::run(olho, "delete from korva_mat.balanco_contagem_material where id_balanco = 50;"
                          "delete from korva_mat.item_balanco where sequencial_balanco = 50;"
                          "update korva_mat.balanco set situacao = 0 where sequencial_balanco = 50;"
                          "delete from korva_mat.movimento_estoque where codigo_almoxarifado = 20;"
                          "delete from korva_mat.balanco_contagem_material where id_balanco between 59 and 62;"
                          "delete from korva_mat.item_balanco where sequencial_balanco between 59 and 62;"
                          "update korva_mat.balanco set situacao = 0 where sequencial_balanco between 59 and 62;"
                          "delete from korva_mat.balanco where sequencial_balanco between 59 and 62;"
                          "update korva_mat.parametro_materiais set codigo_barras_saida_material = 1 where codigo_empresa = 1");
    }
    void cleanup() { QVERIFY(!db.inTransaction()); }

    // ---- an item -----------------------------------------------------------------------------

    // The item table's checks: the refusal and the unit it names; an item that passes gets its
    // quantity in the stock unit (1 box of material 42). Nothing is written.
    void unidades_data() { tabelaUnidadesRecusadas(); }
    void unidades()
    {
        QFETCH(QStringList, digitado);
        QFETCH(int, resultado);
        QFETCH(int, quantidade);
        platform::UpdateSql gravacao;
        const std::unique_ptr<Query> q = itensDaContagem(50, gravacao);
        q->insert();
        q->fieldByName("CODIGO_MATERIAL").setValue(42);
        for (const QuantidadeDoItem &d : QuantidadesDoItem) {
            q->fieldByName(d.Campo()).setValue(digitado[2 * (d.ordinal - 1)].toDouble());
            const QString unidade = digitado[2 * (d.ordinal - 1) + 1];
            q->fieldByName(d.Unidade()).setValue(unidade.isEmpty() ? QVariant() : QVariant(unidade));
        }
        q->fieldByName("VALOR_UNITARIO").setValue(digitado[6].toDouble());
        const ItemVerificado v = VerificacaoItemBalanco(db).Verifica(*q);
        const double convertida = q->fieldByName("QUANTIDADE").asFloat();
        q->cancel();
        QCOMPARE(int(v.resultado), resultado);
        QCOMPARE(v.quantidade, quantidade);
        if (resultado == int(ItemVerificado::Resultado::UnidadeInvalida))
            QCOMPARE(v.unidade, digitado[2 * quantidade - 1]);
        if (resultado == int(ItemVerificado::Resultado::Valido))
            QCOMPARE(convertida, 1.0);
        QCOMPARE(itens(50), QString());
    }

    void naoMaterialRecusado_data()
    {
        QTest::addColumn<int>("material");
        QTest::addColumn<int>("resultado");
        QTest::newRow("fixed asset") << 901 << int(ItemVerificado::Resultado::NaoEMaterial);
        QTest::newRow("service") << 902 << int(ItemVerificado::Resultado::NaoEMaterial);
        QTest::newRow("product") << 903 << int(ItemVerificado::Resultado::NaoEMaterial);
        QTest::newRow("material") << 8 << int(ItemVerificado::Resultado::Valido);
    }
    void naoMaterialRecusado()
    {
        QFETCH(int, material);
        QFETCH(int, resultado);
        platform::UpdateSql gravacao;
        const std::unique_ptr<Query> q = itensDaContagem(50, gravacao);
        q->insert();
        PreencheItemNovo(*q);
        q->fieldByName("CODIGO_MATERIAL").setValue(material);
        q->fieldByName("QUANTIDADE_DIGITADA").setValue(1);
        q->fieldByName("CODIGO_UNIDADE_MEDIDA")
            .setValue(sql(QStringLiteral("select codigo_unidade_medida from korva_mat.material where codigo_material = %1")
                              .arg(material)));
        q->fieldByName("VALOR_UNITARIO").setValue(5);
        QCOMPARE(int(VerificacaoItemBalanco(db).Verifica(*q).resultado), resultado);
        QCOMPARE(VerificacaoItemBalanco(db).EMaterial(material), resultado == int(ItemVerificado::Resultado::Valido));
        QVERIFY(!VerificacaoItemBalanco(db).EMaterial(99999));   // no such material
        q->cancel();
    }

    // Written and changed through the statements the rules build from the item table: every
    // typed quantity and unit lands in its column, an empty quantity as 0.
    void itemGravadoPelaTabela()
    {
        platform::UpdateSql gravacao;
        std::unique_ptr<Query> q = itensDaContagem(50, gravacao);
        q->insert();
        PreencheItemNovo(*q);
        q->fieldByName("SEQUENCIAL_ITEM_BALANCO").setValue(99510);
        q->fieldByName("SEQUENCIAL_BALANCO").setValue(50);
        q->fieldByName("CODIGO_MATERIAL").setValue(42);
        const QStringList unidades{"CX", "PCT", "UN"};
        for (const QuantidadeDoItem &d : QuantidadesDoItem) {
            q->fieldByName(d.Campo()).setValue(d.ordinal);
            q->fieldByName(d.Unidade()).setValue(unidades[d.ordinal - 1]);
        }
        q->fieldByName("VALOR_UNITARIO").setValue(10);
        QVERIFY(VerificacaoItemBalanco(db).Verifica(*q).valido());
        QCOMPARE(SomaDigitada(*q), 6.0);
        grava(*q);
        // 1 box + 2 packs of 12 (1/12 box each) + 3 units of 144 (1/144 box each)
        QCOMPARE(itens(50), QString("42:1.000000 CX/2.000000 PCT/3.000000 UN=%1").arg(sql("select (1 + 2/12.0 + 3/144.0)::numeric(18,6)")));

        q->edit();
        q->fieldByName("QUANTIDADE_DIGITADA2").clear();
        q->fieldByName("CODIGO_UNIDADE_MEDIDA3").setValue("DZ");
        QVERIFY(VerificacaoItemBalanco(db).Verifica(*q).valido());
        grava(*q);
        QCOMPARE(itens(50), QString("42:1.000000 CX/0.000000 PCT/3.000000 DZ=%1").arg(sql("select (1 + 3/12.0)::numeric(18,6)")));
    }

    // One count, one set of figures: count 60 with material 8 on two rows (12 + 1 against 10), 9
    // counted as nothing (against 4: valued at its average cost, not at the row's 0), 10 at its
    // book stock, 11 read at a station and not merged yet (3, none in stock), and a movement of 8
    // dated before the count but entered after it was typed (the ledger's stock counts, not the
    // stored one). The totals, each material's figures and what finalising posts agree.
    void totais()
    {
        contagemParaFinalizar(olho);   // 8: 12 at 2 against 10
        testdb::run(olho, "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, "
                          "codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento) "
                          "select nextval('korva_mat.sq_movimento_estoque'), m, 20, '2026-11-01', q, c, 'EN', 'TESTE' "
                          "from (values (9, 4, 3.5), (10, 6, 1.25), (11, 1, 7), (11, -1, 7)) v(m, q, c);"
                          "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                          "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
                          "quantidade_estoque, valor_unitario, valor, origem) values "
                          "(99061, 60, 8, 'PC', 1, 0, 0, 1, 10, 2, 0, 'M'),"
                          "(99062, 60, 9, 'PC', 0, 0, 0, 0, 4, 0, 0, 'M'),"
                          "(99063, 60, 10, 'PC', 6, 0, 0, 6, 6, 1.25, 0, 'M');"
                          "insert into korva_mat.balanco_contagem_material values (99060, 60, 11, '11', 3, sysdate(), 'ADMIN', 'E1');"
                          // entered now, dated before the count: 8's book stock is 9, not the 10 stored
                          "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, codigo_almoxarifado, "
                          "data, quantidade, custo_unitario, origem, documento) values "
                          "(nextval('korva_mat.sq_movimento_estoque'), 8, 20, '2026-12-01', -1, 2, 'SA', 'TESTE')");
        const MateriaisBalanco regras(db);
        const TotaisDoBalanco t = regras.Totais(60);
        TotaisDoBalanco porMaterial;
        for (double m : {8, 9, 10, 11})
            porMaterial.soma(regras.Material(60, m).value());
        QVERIFY(!regras.Material(60, 12));
        QVERIFY(t == porMaterial);
        QCOMPARE(regras.Material(60, 8)->diferenca, 4.0);    // 12 + 1 against 9
        QCOMPARE(regras.Material(60, 8)->valor, 8.0);
        // counted as nothing, and read without an item: at the average cost on the count day
        auto custo = [&](int m) {
            return sql(QStringLiteral("select korva_mat.custo_medio(%1, timestamp '2026-12-10', 1)::float8::text").arg(m)).toDouble();
        };
        QCOMPARE(regras.Material(60, 9)->diferenca, -4.0);
        QCOMPARE(regras.Material(60, 9)->custoUnitario, custo(9));
        QCOMPARE(regras.Material(60, 10)->diferenca, 0.0);
        QCOMPARE(regras.Material(60, 11)->quantidade, 3.0);
        QCOMPARE(regras.Material(60, 11)->custoUnitario, custo(11));
        QCOMPARE(t.faltas, 1);
        QCOMPARE(t.sobras, 2);
        QCOMPARE(t.ajustados(), 3);
        QCOMPARE(t.valorFaltas, std::round(-4 * custo(9) * 100) / 100);
        QCOMPARE(t.valorSobras, 8.0 + std::round(3 * custo(11) * 100) / 100);

        executa(QStringLiteral("CALL pkg_balanco.finalizar_inventario_material(60)"));
        const QString postado = sql("select count(*) filter (where quantidade < 0) || ' ' || count(*) filter (where quantidade > 0) "
                                    "|| ' ' || coalesce(sum(round(quantidade * custo_unitario, 2)) filter (where quantidade < 0), 0) "
                                    "|| ' ' || coalesce(sum(round(quantidade * custo_unitario, 2)) filter (where quantidade > 0), 0) "
                                    "from korva_mat.movimento_estoque where sequencial_balanco = 60");
        QCOMPARE(postado, QString("%1 %2 %3 %4").arg(t.faltas).arg(t.sobras).arg(t.valorFaltas, 0, 'f', 2).arg(t.valorSobras, 0, 'f', 2));
        // finalised, the figures are what it posted: the readings are items now, and the
        // count's own adjustments are no part of the book stock it was counted against
        QVERIFY(regras.Totais(60) == t);
    }

    // ---- the proposal for a new item -------------------------------------------------------

    void embalagens_data()
    {
        QTest::addColumn<int>("material");
        QTest::addColumn<QString>("livro");
        QTest::addColumn<QList<double>>("proposta");
        // factors 1, 12, 144 (a dozen is 12 too: the units are the packagings')
        QTest::newRow("42, 2.5") << 42 << "2.5" << QList<double>{2, 6, 0};
        QTest::newRow("42, 2.55") << 42 << "2.55" << QList<double>{2, 6, 7};
        QTest::newRow("42, 0") << 42 << "0" << QList<double>{0, 0, 0};
        // factors 1, 6, 36: a step of a thirteen-decimal third over 2
        QTest::newRow("306, 2.6") << 306 << "2.6" << QList<double>{2, 3, 4};
        QTest::newRow("306, 2.5") << 306 << "2.5" << QList<double>{2, 3, 0};
        QTest::newRow("306, 2.66: rest rounds to a whole pack") << 306 << "2.66" << QList<double>{2, 3, 0};
        // factors 1, 18, 180
        QTest::newRow("307, 1.5") << 307 << "1.5" << QList<double>{1, 9, 0};
        QTest::newRow("307, 1.53") << 307 << "1.53" << QList<double>{1, 9, 5};
        // factors 1, 24, 240
        QTest::newRow("308, 3.25") << 308 << "3.25" << QList<double>{3, 6, 0};
        QTest::newRow("308, 3.27") << 308 << "3.27" << QList<double>{3, 6, 5};
        // five digits: no product can be named in four
        QTest::newRow("12345, 4") << 12345 << "4" << QList<double>{0, 0, 0};
        // no first packaging product at all
        QTest::newRow("5, 30") << 5 << "30" << QList<double>{0, 0, 0};
    }
    void embalagens()
    {
        QFETCH(int, material);
        QFETCH(QString, livro);
        QFETCH(QList<double>, proposta);
        estoque(olho, material, livro);
        const EmbalagemProposta p = PropostaItemBalanco(db).Embalagens(material, 1, QDate(2026, 12, 14));
        QCOMPARE((QList<double>{p.emb1, p.emb2, p.emb3}), proposta);
        // each quantity names the packaging it was computed for (products coded 1, 2, 0)
        const QString unidades = sql(QStringLiteral(
            "select coalesce(max(codigo_unidade_medida) filter (where codigo_produto = to_char(%1, 'FM0000') || '1'), '') || '/' || "
            "coalesce(max(codigo_unidade_medida) filter (where codigo_produto = to_char(%1, 'FM0000') || '2'), '') || '/' || "
            "coalesce(max(codigo_unidade_medida) filter (where codigo_produto = to_char(%1, 'FM0000') || '0'), '') "
            "from korva_ven.produto where codigo_material = %1").arg(material));
        QCOMPARE(p.unidade1 + "/" + p.unidade2 + "/" + p.unidade3, p.encontrada ? unidades : QString("//"));
    }

    // The whole proposal for material 42 (2,55 boxes in stock): each packaging's unit beside
    // the quantity computed for it, the average cost and the address; once the count holds the
    // material, the same units with quantities of zero and what is held.
    void proposta()
    {
        estoque(olho, 42, "2.55");
        const ChaveBalanco contagem{50, 1, QDate(2026, 12, 14)};
        const PropostaItemBalanco regras(db);
        const MaterialDoItem m = regras.Material(42, 1, contagem.data);
        QCOMPARE(m.unidade.toString(), QString("CX"));
        QCOMPARE(m.estoque.toDouble(), 2.55);
        QVERIFY(regras.Material(99999, 1, contagem.data).nome.isNull());

        ItemProposto p = regras.Propoe(42, contagem, 99520);
        auto quantidades = [&] {
            QStringList out;
            for (const QuantidadeProposta &u : p.quantidades)
                out << QString::number(u.quantidade) + " " + u.unidade.toString();
            return out.join('/');
        };
        QCOMPARE(quantidades(), QString("2 CX/6 PCT/7 UN"));
        QVERIFY(!p.jaContado.isValid());
        QCOMPARE(p.custoMedio.value_or(-1), sql("select korva_mat.custo_medio(42, timestamp '2026-12-14', 1)::float8::text").toDouble());
        QCOMPARE(p.endereco.toString(), sql("select coalesce(max(ea.descricao), '') from korva_mat.estoque e "
                                            "join korva_mat.endereco_almoxarifado ea using (id_endereco_almoxarifado) "
                                            "where e.codigo_material = 42 and e.codigo_almoxarifado = 1"));
        QCOMPARE(p.quantidades[1].descricao.toString(), sql("select descricao from korva_mat.unidade_medida "
                                                             "where codigo_unidade_medida = 'PCT'"));

        testdb::run(olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, "
                          "codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, "
                          "quantidade_digitada3, quantidade, quantidade_estoque, valor_unitario, valor, origem) values "
                          "(99521, 50, 42, 'CX', 2, 0, 0, 2, 2.55, 10, 0, 'M')");
        p = regras.Propoe(42, contagem, 99520);
        QCOMPARE(quantidades(), QString("0 CX/0 PCT/0 UN"));
        QCOMPARE(p.jaContado.toDouble(), 2.0);
        // the row that holds it is not counted against itself
        QVERIFY(!regras.Propoe(42, contagem, 99521).jaContado.isValid());

        // readings at a station not merged yet are counted already too
        testdb::run(olho, "delete from korva_mat.item_balanco where sequencial_item_balanco = 99521;"
                          "insert into korva_mat.balanco_contagem_material values (99050, 50, 42, '42', 3, sysdate(), 'ADMIN', 'E1')");
        p = regras.Propoe(42, contagem, 99520);
        QCOMPARE(quantidades(), QString("0 CX/0 PCT/0 UN"));
        QCOMPARE(p.jaContado.toDouble(), 3.0);
    }

    // ---- finalising --------------------------------------------------------------------------

    // The order table against the rules alone: what they find and the count the message names.
    void ordemDasContagens_data() { tabelaOrdemDasContagens(); }
    void ordemDasContagens()
    {
        QFETCH(QString, outra);
        QFETCH(int, resultado);
        QFETCH(QString, numero);
        QFETCH(QString, aoDesfazer);
        contagemParaFinalizar(olho);
        outraContagemDoAlmoxarifado20(olho, outra);
        const ChaveBalanco chave{60, 20, QDate(2026, 12, 10)};
        const FinalizacaoBalanco regras(db);
        const OrdemDasContagens finalizar = regras.VerificaOrdem(OperacaoBalanco::Finalizar, chave);
        const OrdemDasContagens desfazer = regras.VerificaOrdem(OperacaoBalanco::Desfazer, chave);
        QCOMPARE(int(finalizar.resultado), resultado);
        QCOMPARE(finalizar.numero, numero);
        QCOMPARE(int(desfazer.resultado),
                 int(aoDesfazer.isEmpty() ? OrdemDasContagens::Resultado::Livre : OrdemDasContagens::Resultado::PosteriorFinalizado));
        QCOMPARE(desfazer.numero, aoDesfazer);
        QCOMPARE(situacao(60), QString("1"));   // the checks change nothing
    }

    // The empty-count table on count 50 without items; a count with items goes on whatever
    // barcode counting says.
    void contagemVazia_data() { tabelaContagemVazia(); }
    void contagemVazia()
    {
        QFETCH(int, codBar);
        QFETCH(bool, leitura);
        QFETCH(int, vazia);
        if (leitura)
            testdb::run(olho, "insert into korva_mat.balanco_contagem_material values (99050, 50, 8, '8', 1, sysdate(), 'X', 'E1')");
        const FinalizacaoBalanco regras(db);
        QCOMPARE(int(regras.VerificaContagemVazia(true, codBar == 1, 50)), vazia);
        QCOMPARE(int(regras.VerificaContagemVazia(false, codBar == 1, 50)), int(ContagemVazia::Nao));
    }

    // The whole sequence on count 60, its row changed but not saved (another date): finalising
    // saves the date first and runs the routine. Committed: "Finalizado" saved, the success
    // said inside the transaction. Refused (an item without a unit value): the error said after
    // the rollback, and the row, in the window and in the database, back to the situation and
    // the date the user confirmed.
    void sequencia_data()
    {
        QTest::addColumn<QString>("valorUnitario");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("committed") << "2" << "2" << "Finalizado";
        QTest::newRow("refused") << "0" << "1" << "Iniciado";
    }
    void sequencia()
    {
        QFETCH(QString, valorUnitario);
        QFETCH(QString, situacao);
        QFETCH(QString, descricao);
        contagemParaFinalizar(olho, valorUnitario);
        Query balanco(&db);
        balanco.setSql({QStringLiteral("SELECT V.* FROM KORVA_MAT.V_BALANCO V WHERE V.SEQUENCIAL_BALANCO = 60")});
        balanco.setCachedUpdates(true);
        platform::UpdateSql gravacao;
        gravacao.setModifySql({QStringLiteral("update korva_mat.balanco set data = :data, situacao = :situacao "
                                              "where sequencial_balanco = :old_sequencial_balanco")});
        balanco.setUpdateObject(&gravacao);
        balanco.open();
        balanco.edit();
        balanco.fieldByName("DATA").setValue(QDateTime(QDate(2026, 12, 11), QTime()));

        QStringList passos;
        PassosDaJanela janela;
        janela.grava = [&] {
            passos << "grava " + sql("select to_char(data, 'DD/MM') || ' ' || situacao from korva_mat.balanco "
                                     "where sequencial_balanco = 60");
            grava(balanco);
        };
        janela.gravaRelatando = [&] {
            grava(balanco);
            passos << "gravado";
            return true;
        };
        janela.sucesso = [&] { passos << QString("sucesso, em transação: %1").arg(db.inTransaction()); };
        janela.falha = [&](std::exception_ptr e) {
            passos << QString("falha, em transação: %1").arg(db.inTransaction());
            QVERIFY(e);
        };
        const std::exception_ptr erro = FinalizacaoBalanco(db).Executa(OperacaoBalanco::Finalizar, balanco, janela);
        QCOMPARE(bool(erro), valorUnitario == "0");
        QCOMPARE(passos, (QStringList{"grava 10/12 1",
                                      erro ? "falha, em transação: 0" : "sucesso, em transação: 1", "gravado"}));
        QCOMPARE(balanco.fieldByName("SITUACAO").asString(), situacao);
        QCOMPARE(balanco.fieldByName("DESCRICAO_SITUACAO").asString(), descricao);
        QCOMPARE(balanco.fieldByName("DATA").asDate(), QDate(2026, 12, 11));
        QCOMPARE(sql("select to_char(data, 'DD/MM') || ' ' || situacao from korva_mat.balanco where sequencial_balanco = 60"),
                 "11/12 " + situacao);
        QCOMPARE(sql("select count(*) from korva_mat.movimento_estoque where sequencial_balanco = 60"),
                 QString(erro ? "0" : "1"));
        if (balanco.state() != platform::Dataset::State::Browse)
            balanco.cancel();
    }
};

QTEST_GUILESS_MAIN(TestRegrasBalanco)
#include "tst_regras_balanco.moc"
