#pragma once
// Cases and fixtures of the count's suites: the window suite (tst_contagem_balanco) and the rules
// suite (tst_regras_balanco) run one table each, the rules for their facts, the windows for what
// the user sees.

#include "../dataset/TestDb.h"

#include "stockcount/regras/FinalizacaoBalanco.h"
#include "stockcount/regras/VerificacaoItemBalanco.h"

#include <QTest>

namespace casos {

using namespace korva;

// Another count of warehouse 20 against count 60 (2026-12-10): the dialogs the window shows
// when finalising, and the facts of the order rules, finalising and undoing.
inline void tabelaOrdemDasContagens()
{
    using R = OrdemDasContagens::Resultado;
    QTest::addColumn<QString>("outra");      // key, date, situation of another count of warehouse 20
    QTest::addColumn<QStringList>("textos"); // the dialogs, in order
    QTest::addColumn<int>("resultado");      // the rules, finalising
    QTest::addColumn<QString>("numero");     // the count its message names
    QTest::addColumn<QString>("aoDesfazer"); // the later finalised count that refuses undoing
    // count 60 posts a surplus of 2 of material 8 at 2
    const QString pergunta = "Deseja finalizar a contagem de Materiais?\n\nAjustes a lançar: 1 material(is).\n"
                             "Faltas: 0, quantidade 0,000, valor 0,00.\nSobras: 1, quantidade 2,000, valor 4,00.";
    QTest::newRow("finalised, a day later") << "61, '2026-12-11', 2"
        << QStringList{"Não é possível Finalizar a operação. Existe um inventário com o numero 61, posterior a este, com o mesmo almoxarifado"}
        << int(R::PosteriorFinalizado) << "61" << "61";
    QTest::newRow("finalised, same day, greater key") << "61, '2026-12-10 17:00', 2"
        << QStringList{"Não é possível Finalizar a operação. Existe um inventário com o numero 61, posterior a este, com o mesmo almoxarifado"}
        << int(R::PosteriorFinalizado) << "61" << "61";
    QTest::newRow("finalised, same day, smaller key") << "59, '2026-12-10', 2" << QStringList{pergunta}
        << int(R::Livre) << "" << "";
    QTest::newRow("finalised, a day earlier") << "61, '2026-12-09', 2" << QStringList{pergunta}
        << int(R::Livre) << "" << "";
    QTest::newRow("open, a day earlier: asks") << "61, '2026-12-09', 1"
        << QStringList{"Existe um inventario anterior a este com o numero 61\n\nDeseja continuar assim mesmo?", pergunta}
        << int(R::AnteriorAberto) << "61" << "";
    QTest::newRow("open, same day, smaller key: asks") << "59, '2026-12-10', 0"
        << QStringList{"Existe um inventario anterior a este com o numero 59\n\nDeseja continuar assim mesmo?", pergunta}
        << int(R::AnteriorAberto) << "59" << "";
    QTest::newRow("open, a day later") << "61, '2026-12-11', 1" << QStringList{pergunta}
        << int(R::Livre) << "" << "";
}

// Book stock of a material in warehouse 1 set to the given quantity before the count dates.
inline void estoque(PGconn *olho, int material, const QString &quantidade)
{
    testdb::run(olho, QStringLiteral("delete from korva_mat.movimento_estoque where codigo_material = %1 "
                                        "and codigo_almoxarifado = 1").arg(material));
    testdb::run(olho, QStringLiteral("insert into korva_mat.movimento_estoque (id_movimento_estoque, "
                                        "codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, "
                                        "origem, documento) values (nextval('korva_mat.sq_movimento_estoque'), "
                                        "%1, 1, '2026-01-10', %2, 10, 'EN', 'TESTE')")
                             .arg(material).arg(quantidade));
}

// Count 50 with a surplus (8: +2 at 2), two shortages (42: -3 at 10; 306: -0,5 at 100) and
// an item without difference (5).
inline void itensParaRevisar(PGconn *olho)
{
    // the ledger holds the book stock the rows were typed against
    for (const auto &[material, livro] : {std::pair{8, "10"}, {42, "5"}, {5, "3"}, {306, "1.5"}})
        estoque(olho, material, QString::fromLatin1(livro));
    testdb::run(olho, "update korva_mat.balanco set situacao = 1 where sequencial_balanco = 50;"
                         "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, "
                         "codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, "
                         "quantidade_digitada3, quantidade, quantidade_estoque, valor_unitario, valor, origem) values "
                         "(99501, 50, 8, 'PC', 12, 0, 0, 12, 10, 2, 0, 'M'),"
                         "(99502, 50, 42, 'CX', 2, 0, 0, 2, 5, 10, 0, 'M'),"
                         "(99503, 50, 5, 'PC', 3, 0, 0, 3, 3, 7, 0, 'M'),"
                         "(99504, 50, 306, 'PC', 1, 0, 0, 1, 1.5, 100, 0, 'M')");
}
inline void outraContagemDoAlmoxarifado20(PGconn *olho, const QString &outra)
{
    testdb::run(olho, "insert into korva_mat.balanco (sequencial_balanco, numero_contagem, data, codigo_almoxarifado, "
                         "codigo_usuario, atualiza_estoque, situacao) select k, k, d::timestamp, 20, session_user, 1, s from (values ("
                         + outra + ")) v(k, d, s)");
}

// Count 60 of warehouse 20, dated 2026-12-10, started, with one typed item of material 8.
inline void contagemParaFinalizar(PGconn *olho, const QString &valorUnitario = "2")
{
    testdb::run(olho, "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, "
                         "codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento) values "
                         "(nextval('korva_mat.sq_movimento_estoque'), 8, 20, '2026-11-01', 10, 2, 'EN', 'TESTE');"
                         "insert into korva_mat.balanco values (60, 60, '2026-12-10', 20, session_user, 1, 1);"
                         "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                         "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
                         "quantidade_estoque, valor_unitario, valor, origem) values (99060, 60, 8, 'PC', 12, 0, 0, 12, 10, "
                         + valorUnitario + ", 0, 'M')");
}

inline void tabelaContagemVazia()
{
    QTest::addColumn<int>("codBar");
    QTest::addColumn<bool>("leitura");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("vazia");   // the rules' ContagemVazia
    QTest::newRow("barcode off") << 0 << false
        << "Não é possível &Finalizar a operação. Não existem materiais informados para este inventário!"
        << int(ContagemVazia::SemMateriais);
    QTest::newRow("barcode on, no readings") << 1 << false
        << "Não é possível &Finalizar a operação. Não existem leituras por Codbar para este inventário!"
        << int(ContagemVazia::SemLeituras);
    // goes on to the order checks: count 2 of the same warehouse is earlier and open
    QTest::newRow("barcode on, a reading") << 1 << true
        << "Existe um inventario anterior a este com o numero 2\n\nDeseja continuar assim mesmo?"
        << int(ContagemVazia::Nao);
}

inline void tabelaUnidadesRecusadas()
{
    using R = ItemVerificado::Resultado;
    QTest::addColumn<QStringList>("digitado");   // q1, u1, q2, u2, q3, u3, valor
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("resultado");          // the rules' ItemVerificado
    QTest::addColumn<int>("quantidade");         // the quantity whose unit is refused
    QTest::newRow("1st unit") << QStringList{"1", "XX", "0", "", "0", "", "5"}
                              << "Unidade Medida(XX) inválida para a 1° quantidade !" << int(R::UnidadeInvalida) << 1;
    QTest::newRow("2nd unit with a quantity") << QStringList{"1", "CX", "2", "KG", "0", "", "5"}
                                              << "Unidade Medida(KG) inválida para a 2° quantidade !"
                                              << int(R::UnidadeInvalida) << 2;
    QTest::newRow("3rd unit with a quantity") << QStringList{"1", "CX", "0", "", "3", "", "5"}
                                              << "Unidade Medida() inválida para a 3° quantidade !"
                                              << int(R::UnidadeInvalida) << 3;
    QTest::newRow("positive quantity, value 0") << QStringList{"1", "CX", "0", "", "0", "", "0"}
                                                << "ATENÇÃO: o valor unitário deve ser maior que ZERO !"
                                                << int(R::ValorUnitarioZero) << 0;
    QTest::newRow("2nd quantity 0 with an empty unit passes") << QStringList{"1", "CX", "0", "", "0", "", "5"} << ""
                                                              << int(R::Valido) << 0;
}

} // namespace casos
