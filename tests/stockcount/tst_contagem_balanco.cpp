// The count list, the count detail window and item entry, driven as a user drives them: real
// windows offscreen, real key presses, dialogs answered through the dialog service, and the
// database looked at through a connection of its own.

#include "../framework/Fixture.h"
#include "../support/ModalWatch.h"
#include "CasosContagem.h"

#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"
#include "stockcount/regras/FinalizacaoBalanco.h"
#include "stockcount/regras/PropostaItemBalanco.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Contagem_Balanco_Detalhe_Item.h"
#include "stockcount/regras/VerificacaoItemBalanco.h"

#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/dataset/Database.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScreen>
#include <QRadioButton>

using namespace korva;
using platform::Dataset;
using teste::quandoAberta;
using namespace casos;

// Dialogs answered from a queue that also note, for each text, whether the module's connection
// had a transaction open while it was on screen, and run a step of the test meanwhile.
class DialogosComTransacao : public platform::ScriptedDialogs {
public:
    // Texts of the messages that came up while a transaction was open, in the order shown. A text
    // found in texts() but not here was shown outside a transaction.
    QStringList emTransacao;
    // Runs once, at the first message shown inside a transaction; messages outside one leave it
    // waiting.
    std::function<void()> enquantoAberta;
    platform::DialogButton message(const platform::DialogRequest &r) override
    {
        if (Data_Base().inTransaction())
            emTransacao << r.text;
        // std::exchange empties the member before the old function is called, so a message that
        // comes up while the step runs cannot start the step a second time.
        if (enquantoAberta && Data_Base().inTransaction())
            std::exchange(enquantoAberta, nullptr)();
        return ScriptedDialogs::message(r);
    }
};

// Each test starts with a new list window from init(), goes to a count with vaiPara(), and works
// inside alteraContagem() and adicionaItem(), which arm the steps before the click that opens the
// window. The steps mostly note what they see in local variables, and the checks follow once the
// windows are closed, because a failed check inside a callback leaves only that callback. Count 50
// is the common pending count; count 60, in warehouse 20, serves finalising. Errors collected in
// fx.erros fail the test in cleanup() unless the test has checked and cleared them.
class TestContagemBalanco : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    // Has to outlive the dialogs made for it: cleanupTestCase() releases them first and resets
    // this afterwards.
    std::unique_ptr<QWidget> dono;   // owner of the shared search dialogs
    std::unique_ptr<TF_Contagem_Balanco> lista;
    // Not owned here. Both window pointers come from members of the list window and dangle once
    // lista is replaced, so they are read again wherever a new list is made: in init() and in
    // semDireitosSomenteVisualiza().
    TF_Contagem_Balanco_Detalhe *detalhe = nullptr;
    TF_Contagem_Balanco_Detalhe_Item *item = nullptr;

    // Replaces the field's text by key presses rather than setText(), so that the edit's own key
    // handling takes part. The focus stays in the field; what happens on leaving it, such as
    // looking up a code, needs a tab() or a click elsewhere afterwards.
    static void digita(platform::DbEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        // keyClicks() with an empty text sends no key at all, so the selected text would stay;
        // Delete clears it.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Sends the key to the widget named, whichever one holds the focus, so a chain of tab() calls
    // does not by itself prove that the focus moved along the same way.
    static void tab(QWidget *w) { QTest::keyClick(w, Qt::Key_Tab); }
    QString sql(const QString &s) { return fx.sql(s); }
    // Count 3 of the demo: pending, warehouse 2, no items.
    // The list read again (the fixture may have changed rows), on that count.
    void vaiPara(int sequencial)
    {
        lista->Q_Balanco->close();
        lista->Q_Balanco->open();
        // A failed check leaves this helper but not its caller: the test is marked as failed, yet
        // its next steps still run, on whatever row is current.
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {sequencial}));
    }
    // The three typed quantities of the item being edited, as numbers.
    QString quantidadesDoItem()
    {
        // QString::number() leaves out trailing zeros, so two boxes read "2" and not "2.000000";
        // the expected texts such as "2/6/7" rely on that.
        auto q = [this](const char *f) { return QString::number(detalhe->Q_Item_Balanco->fieldByName(f).asFloat()); };
        return q("QUANTIDADE_DIGITADA") + "/" + q("QUANTIDADE_DIGITADA2") + "/" + q("QUANTIDADE_DIGITADA3");
    }
    // Opens the current count in the detail window, runs the steps, then closes it.
    void alteraContagem(std::function<void()> passos)
    {
        // Armed before the click below, which brings the window up. The steps may have closed it
        // already, as a successful "&Grava" does, so "B_Sair" is clicked just when the window is
        // still visible; a header left unsaved then raises a question that the test has to have
        // answered.
        quandoAberta(detalhe, [this, passos] {
            passos();
            if (detalhe->isVisible())
                detalhe->B_Sair->click();
        });
        lista->B_Altera->click();
    }
    // Adds an item in the open detail window, running the steps in item entry.
    void adicionaItem(std::function<void()> passos)
    {
        // Works as in alteraContagem(), one window deeper: it has to be called from steps running
        // in the detail window. Tests that leave an unsaved item queue a "No" at the end of their
        // steps, for the question that closing then asks.
        quandoAberta(item, [this, passos] {
            passos();
            if (item->isVisible())
                item->B_Sair->click();
        });
        detalhe->b_adiciona->click();
    }
    QString itens(int balanco)
    {
        // Gives one text per item, such as "42:2.000000 CX/6.000000 PCT/7.000000 UN=2.548611
        // @10.000000": material, three quantities with units, total, unit value. A null unit shows
        // as "-", because || with a null gives null and string_agg would then drop the whole item.
        // The outer coalesce turns a count without items into an empty text.
        return sql(QStringLiteral("select coalesce(string_agg(codigo_material || ':' || quantidade_digitada || ' ' || "
                                  "coalesce(codigo_unidade_medida, '-') || '/' || quantidade_digitada2 || ' ' || "
                                  "coalesce(codigo_unidade_medida2, '-') || '/' || quantidade_digitada3 || ' ' || "
                                  "coalesce(codigo_unidade_medida3, '-') || '=' || quantidade || ' @' || "
                                  "valor_unitario, ', ' order by codigo_material), '') from korva_mat.item_balanco "
                                  "where sequencial_balanco = %1")
                       .arg(balanco));
    }
    // The situation as stored: "0" goes with "Pendente" on screen, "1" with "Iniciado" and "2"
    // with "Finalizado". Reading it from the database beside DBText2 shows whether window and
    // table agree.
    QString situacao(int balanco)
    {
        return sql(QStringLiteral("select situacao from korva_mat.balanco where sequencial_balanco = %1").arg(balanco));
    }
    // Inside the class the plain name finds this member and hides the function of the same name,
    // hence the casos:: in the call.
    void estoque(int material, const QString &quantidade) { casos::estoque(fx.olho, material, quantidade); }

    void itensParaRevisar() { casos::itensParaRevisar(fx.olho); }
    // Reads the grid's model row by row, so the list shows the effect of filter and sorting; the
    // dataset's cursor is not moved. Column 0 is the material's code.
    QStringList materiaisNaGrade() const
    {
        QStringList out;
        const QAbstractItemModel *m = detalhe->cxGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // Clicks five pixels right of the column's left edge, at half the header's height.
    // sectionViewportPosition() allows for scrolling, but the column has to be in view for the
    // click to reach it.
    static void clicaTitulo(platform::DbGrid *g, int coluna)
    {
        QHeaderView *h = g->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
    }



    // Count 60 ready to finalise, its item in one of its material's units (as item entry checks
    // them on saving); the module logged in as ADMIN, as the host logs in, and a second ADMIN
    // session for what another user does meanwhile.
    struct DoisAdmins {
        // Both sessions are opened by contagemComOutroUsuario() and closed by volta(): modulo is
        // the one lent to the module, outro acts as the second user.
        PGconn *modulo, *outro;
    };
    DoisAdmins contagemComOutroUsuario()
    {
        contagemParaFinalizar();
        testdb::run(fx.olho, "update korva_mat.item_balanco set codigo_unidade_medida = (select codigo_unidade_medida "
                             "from korva_mat.material where codigo_material = 8) where sequencial_item_balanco = 99060");
        const DoisAdmins d{testdb::conectaComo("ADMIN"), testdb::conectaComo("ADMIN")};
        // From here the module works on d.modulo instead of fx.conn. A test has to call volta()
        // once its windows are closed and before its own checks, because a failed check returns at
        // once and would leave the module on this session for the tests that follow.
        fx.dm->Database1->attach(d.modulo);
        fx.dm->SetEmpresa(1);
        return d;
    }
    void volta(const DoisAdmins &d)
    {
        // The module gets the fixture's connection back before the two sessions are closed, so it
        // is not left holding a closed one.
        fx.dm->Database1->attach(fx.conn);
        PQfinish(d.modulo);
        PQfinish(d.outro);
    }

private slots:
    void initTestCase()
    {
        fx.open();
        fx.dm->SetEmpresa(1);
        // The counts inserted below and in the tests carry session_user as their user. The
        // conflict clause accepts a database in which that user is already registered.
        testdb::run(fx.olho, "insert into korva.usuario values (session_user, 'Usuário de Teste') on conflict do nothing");
        dono = std::make_unique<QWidget>();
        CreateSearchDialogs(dono.get());
        // a fresh pending count in warehouse 1 for the item tests
        testdb::run(fx.olho, "insert into korva_mat.balanco values (50, 50, '2026-12-14', 1, session_user, 1, 0)");
        // a warehouse of its own for the order of counts
        testdb::run(fx.olho, "insert into korva_mat.almoxarifado values (20, 1, 'Almoxarifado de Teste', 'S')");
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of use: the windows, then the shared search dialogs,
        // then the widget that owns them, and last the fixture with its connection.
        lista.reset();
        ReleaseSearchDialogs();
        dono.reset();
        fx.close();
    }
    void init()
    {
        // Takes back the restrictions that semDireitosSomenteVisualiza() sets; without this the
        // tests after it would open windows that only view.
        fx.direitos({}, {}, {});
        fx.erros.clear();
        // Cleans before a test and not after it, so a test that stopped halfway does not spoil the
        // next one. Readings and items go before the counts they belong to, and counts 59 to 62
        // are set to 0 before they are deleted, since some tests leave them finalised. Count 50 is
        // kept and put back to pending, warehouse 1 and its date. Barcode counting is switched on,
        // so a test that needs it off has to say so.
        testdb::run(fx.olho, "delete from korva_mat.balanco_contagem_material where id_balanco = 50;"
                             "delete from korva_mat.item_balanco where sequencial_balanco = 50;"
                             "update korva_mat.balanco set situacao = 0, codigo_almoxarifado = 1, data = '2026-12-14' "
                             "where sequencial_balanco = 50;"
                             "delete from korva_mat.movimento_estoque where codigo_almoxarifado = 20;"
                             "delete from korva_mat.balanco_contagem_material where id_balanco between 59 and 62;"
                             "delete from korva_mat.item_balanco where sequencial_balanco between 59 and 62;"
                             "update korva_mat.balanco set situacao = 0 where sequencial_balanco between 59 and 62;"
                             "delete from korva_mat.balanco where sequencial_balanco between 59 and 62;"
                             "update korva_mat.parametro_materiais set codigo_barras_saida_material = 1 where codigo_empresa = 1");
        // A new window for each test, so that no sort order, filter or cursor position is carried
        // over from an earlier one.
        lista = std::make_unique<TF_Contagem_Balanco>();
        detalhe = lista->F_Contagem_Balanco_Detalhe;
        item = detalhe->F_Contagem_Balanco_Detalhe_Item;
        lista->show();
        // Focus and key presses need a window that is really up, so no test begins before that.
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    }
    void cleanup()
    {
        // The windows go first, so that an error raised while they close is also in fx.erros when
        // it is checked.
        lista.reset();
        // An error nobody expected fails the test here. A test that provokes one has to check it
        // and clear the list before it ends.
        QVERIFY2(fx.erros.isEmpty(), qPrintable(fx.erros.join('\n')));
    }

    // ---- count list ------------------------------------------------------------------------

    void listaColunasETamanho()
    {
        QCOMPARE(lista->windowTitle(), QString("Balanço de Materiais"));
        QCOMPARE(lista->size(), QSize(852, 415));
        QStringList titulos;
        QList<int> larguras;
        auto *h = lista->DBGrid1->horizontalHeader();
        for (int c = 0; c < lista->DBGrid1->model()->columnCount(); ++c) {
            titulos << lista->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            larguras << h->sectionSize(c);
        }
        QCOMPARE(titulos, (QStringList{"Nº Contagem", "Data", "Almoxarifado", "Nome", "Situação", "Usuário", "Estoque"}));
        QCOMPARE(larguras, (QList<int>{76, 72, 68, 247, 96, 159, 47}));
        // newest first: by date, then number, descending
        QCOMPARE(lista->Q_Balanco->fieldByName("NUMERO_CONTAGEM").asInteger(), 50);
        QCOMPARE(lista->DBGrid1->model()->index(0, 1).data().toString(), QString("14/12/2026"));
    }

    // Types warehouse 2, switches the stock update off and saves, then finds the row by its
    // number. The expected number is last_value + 1, read without nextval, which would itself use
    // up the number and leave the new count one higher.
    void novoContagemGravada()
    {
        // A new count: both keys from their sequences, today's date, the user, "Pendente", stock on.
        const QString proximo = sql("select last_value + 1 from korva_mat.sq_numero_contagem");
        QString situacaoTela, usuario, data, estoque;
        quandoAberta(detalhe, [&] {
            situacaoTela = detalhe->DBText2->text();
            data = detalhe->DBDateEdit1->text();
            estoque = detalhe->DBCheckBox1->isChecked() ? "on" : "off";
            // Taken from the list's dataset while the row is still being inserted, so it is the
            // name set by the defaults and not one read back after saving.
            usuario = lista->Q_Balanco->fieldByName("NOME_USUARIO").asString();
            digita(detalhe->DBEdit13, "2");
            tab(detalhe->DBEdit13);
            QCOMPARE(detalhe->DBText4->text(), QString("Almoxarifado de Manutenção"));
            detalhe->DBCheckBox1->click();   // stock update off
            detalhe->B_Grava->click();
        });
        lista->B_Novo->click();
        QCOMPARE(situacaoTela, QString("Pendente"));
        QCOMPARE(data, QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(estoque, QString("on"));
        QCOMPARE(usuario, sql("select session_user"));
        // The time is part of the comparison: the date has to be stored as 00:00, not with the
        // hour at which the count was made. The last two values are the stock update, off after
        // the click, and the situation, 0 for pending.
        QCOMPARE(sql("select numero_contagem || '|' || to_char(data, 'DD/MM/YYYY HH24:MI') || '|' || codigo_almoxarifado "
                     "|| '|' || codigo_usuario || '|' || atualiza_estoque || '|' || situacao from korva_mat.balanco "
                     "where numero_contagem = " + proximo),
                 proximo + "|" + QDate::currentDate().toString("dd/MM/yyyy") + " 00:00|2|" + sql("select session_user")
                     + "|0|0");
        // the list shows the description without reading the view again
        QCOMPARE(lista->Q_Balanco->fieldByName("DESCRICAO_ATUALIZA_ESTOQUE").asString(), QString("Não"));
    }

    void almoxarifadoInvalido()
    {
        platform::ScriptedDialogs dlg;
        QString codigo, nome, foco;
        vaiPara(50);
        alteraContagem([&] {
            digita(detalhe->DBEdit13, "3");   // inactive
            tab(detalhe->DBEdit13);
            codigo = detalhe->DBEdit13->text();
            nome = detalhe->DBText4->text();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Gives up the change to the count, so that closing the window has nothing left to ask
            // about; a further question would show in dlg.texts(), where exactly one message is
            // expected.
            lista->Q_Balanco->cancel();
        });
        QCOMPARE(dlg.texts(), QStringList{"Almoxarifado não cadastrado ou não esta ativo !"});
        QCOMPARE(dlg.shown.first().title, QString(".:: Advertência ::."));
        // The refused code is cleared together with the name, and the focus is back in the field,
        // so the user can type another code straight away.
        QCOMPARE(codigo, QString());
        QCOMPARE(nome, QString());
        QCOMPARE(foco, QString("DBEdit13"));
    }

    void almoxarifadoPelaPesquisa()
    {
        vaiPara(50);
        QString nome;
        alteraContagem([&] {
            // Set up before F3 is pressed, because the search window runs modally and is gone by
            // the time keyClick() returns. The first Return runs the search and the second, in the
            // grid, takes the row found.
            ModalWatch pesquisa([&](QWidget *) {
                QTest::keyClicks(F_PesquisaGlobal->Word_Search, "manut");
                QTest::keyClick(F_PesquisaGlobal->Word_Search, Qt::Key_Return);
                QTest::keyClick(F_PesquisaGlobal->DBGrid1, Qt::Key_Return);
            });
            QTest::keyClick(detalhe->DBEdit13, Qt::Key_F3);
            nome = detalhe->DBText4->text();
            detalhe->B_Grava->click();
        });
        QCOMPARE(nome, QString("Almoxarifado de Manutenção"));
        QCOMPARE(sql("select codigo_almoxarifado from korva_mat.balanco where sequencial_balanco = 50"), QString("2"));
    }

    // A count holding items and readings: one question names them; yes deletes the count with
    // them in one transaction, no keeps everything. A finalised count (1) is refused as before.
    void excluirContagemComItens_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("yes: deleted with its items and readings") << int(platform::Yes);
        QTest::newRow("no: all kept") << int(platform::No);
    }
    void excluirContagemComItens()
    {
        QFETCH(int, resposta);
        contagemParaFinalizar();   // count 60 with an item
        // Together with the item from contagemParaFinalizar() this makes two items and one
        // reading, the numbers the question has to name.
        testdb::run(fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                             "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
                             "quantidade_estoque, valor_unitario, valor, origem) values (99061, 60, 9, 'PC', 1, 0, 0, 1, 0, 2, 0, 'M');"
                             "insert into korva_mat.balanco_contagem_material values (99060, 60, 8, '8', 1, sysdate(), 'X', 'E1')");
        // Counts items and readings afresh at the time of the call: "2 1" when everything was
        // kept, "0 0" when all went with the count.
        const auto conteudo = [this] {
            return sql("select (select count(*) from korva_mat.item_balanco where sequencial_balanco = 60) || ' ' || "
                       "(select count(*) from korva_mat.balanco_contagem_material where id_balanco = 60)");
        };
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::DialogButton(resposta));
        vaiPara(60);
        lista->B_Exclui->click();
        // The whole list is compared, so the general "Deseja excluir registro?" must not come up
        // in addition to this question.
        QCOMPARE(dlg.texts(), QStringList{"O inventário 60 tem 2 item(ns) e 1 leitura(s) por código de barras. "
                                          "Excluir o inventário com todos eles?"});
        const bool sim = resposta == platform::Yes;
        QCOMPARE(sql("select count(*) from korva_mat.balanco where sequencial_balanco = 60"), QString(sim ? "0" : "1"));
        QCOMPARE(conteudo(), QString(sim ? "0 0" : "2 1"));
        QVERIFY(fx.erros.isEmpty());
        if (!sim)
            QCOMPARE(lista->Q_Balanco->fieldByName("SEQUENCIAL_BALANCO").asInteger(), 60);
    }
    void excluirContagemFinalizadaRecusado()
    {
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::Yes);
        vaiPara(1);   // finalised
        lista->B_Exclui->click();
        QCOMPARE(dlg.texts(), QStringList{"Deseja excluir registro?"});
        // The user's "Yes" leads to an error and not to a message box, so it arrives through the
        // application's handler, which the fixture collects. It is cleared after the check, or
        // cleanup() would fail the test.
        QCOMPARE(fx.erros.size(), 1);
        QVERIFY2(fx.erros.first().contains("O inventário 1 está finalizado e não pode ser excluído"), qPrintable(fx.erros.first()));
        fx.erros.clear();
        QCOMPARE(sql("select count(*) from korva_mat.balanco where sequencial_balanco = 1"), QString("1"));
    }

    void listaVaziaAltera()
    {
        // "&Altera" on an empty list inserts: the defaults of a new count run.
        lista->Q_Balanco->setSql({"SELECT V.*, 'x' DESCRICAO_ATUALIZA_ESTOQUE FROM KORVA_MAT.V_Balanco V WHERE 1 = 0"});
        // The statement set above keeps the columns the list needs, with a constant for the
        // description, and its false condition returns no row. The dataset is therefore open but
        // empty when "&Altera" is clicked.
        lista->Q_Balanco->open();
        QString situacao;
        quandoAberta(detalhe, [&] {
            situacao = detalhe->DBText2->text();
            detalhe->B_Sair->click();
        });
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);   // do not keep it
        lista->B_Altera->click();
        QCOMPARE(situacao, QString("Pendente"));
    }

    // ---- detail window -------------------------------------------------------------------

    void finalizadoTravaControles()
    {
        // init() has switched barcode counting on; it has to be off before the detail window is
        // first shown, since the button stays visible once it has appeared.
        testdb::run(fx.olho, "update korva_mat.parametro_materiais set codigo_barras_saida_material = 0 where codigo_empresa = 1");
        struct Estado {
            bool almox, adiciona, modifica, exclui, valor, codbar;
            QString finaliza;
        };
        // Takes a picture of the controls while the window is open. The values fill Estado by
        // position, so their order has to match the order in which the fields are declared.
        auto le = [&] {
            return Estado{detalhe->DBEdit13->isEnabled(), detalhe->b_adiciona->isEnabled(),
                          detalhe->b_modifica->isEnabled(), detalhe->b_exclui->isEnabled(),
                          !detalhe->cxGrid1->isColumnHidden(detalhe->cxGrid1->columnIndex("VALOR")),
                          detalhe->btnCodBar->isVisibleTo(detalhe), detalhe->B_Finaliza->caption()};
        };
        Estado fin, pend;
        vaiPara(1);   // finalised
        alteraContagem([&] { fin = le(); });
        vaiPara(50);
        alteraContagem([&] { pend = le(); });
        // The two counts are opposites: a finalised one locks warehouse and items and shows the
        // value column, a pending one opens them and hides that column.
        QVERIFY(!fin.almox && !fin.adiciona && !fin.modifica && !fin.exclui && fin.valor);
        QCOMPARE(fin.finaliza, QString("&Desfazer"));
        QVERIFY(pend.almox && pend.adiciona && pend.modifica && pend.exclui && !pend.valor);
        QCOMPARE(pend.finaliza, QString("&Finalizar"));
        QVERIFY(!fin.codbar && !pend.codbar);   // barcode counting off
        // once on, "&CodBar" shows, and stays for counts shown afterwards
        testdb::run(fx.olho, "update korva_mat.parametro_materiais set codigo_barras_saida_material = 1 where codigo_empresa = 1");
        alteraContagem([&] { pend = le(); });
        testdb::run(fx.olho, "update korva_mat.parametro_materiais set codigo_barras_saida_material = 0 where codigo_empresa = 1");
        vaiPara(1);
        alteraContagem([&] { fin = le(); });
        QVERIFY(pend.codbar && fin.codbar);
        // Count 1, finalised, was the last one shown: its barcode button is visible but cannot be
        // pressed.
        QVERIFY(!detalhe->btnCodBar->isEnabled());
    }

    void colunasDosItens()
    {
        QStringList titulos, textos;
        QList<int> larguras;
        vaiPara(1);
        alteraContagem([&] {
            auto *g = detalhe->cxGrid1;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                titulos << g->model()->headerData(c, Qt::Horizontal).toString();
                larguras << g->horizontalHeader()->sectionSize(c);
            }
            QVERIFY(detalhe->Q_Item_Balanco->locate("CODIGO_MATERIAL", {5}));
            // locate() moves the dataset's cursor, and its row number is used to read the same row
            // from the grid's model, so the texts are those the user sees, with their formatting.
            const int r = detalhe->Q_Item_Balanco->currentRow();
            for (int c = 0; c < g->model()->columnCount(); ++c)
                textos << g->model()->index(r, c).data().toString();
        });
        QCOMPARE(titulos, (QStringList{"Material", "Nome", "Endereço", "Estoque", "Conferida", "Dif.", "Valor Unitário",
                                       "Valor", "Q1", "Und.", "Q2", "Und.", "Q3", "Und."}));
        // Widths are compared for the first ten columns only, the titles for all fourteen.
        QCOMPARE(larguras.mid(0, 10), (QList<int>{76, 181, 144, 73, 71, 77, 92, 100, 70, 52}));
        // the ledger's book stock on the count day (count 1 is finalised: without what it posted),
        // and the material's net difference with its sign
        const QString antes = "korva_mat.estoque_atual_almoxarifado(5, b.codigo_almoxarifado, b.data) - coalesce((select "
                              "sum(quantidade) from korva_mat.movimento_estoque where sequencial_balanco = 1 and codigo_material = 5), 0)";
        // The NLS argument makes the database write numbers as the grid does, with a comma for
        // decimals and a point for thousands: 1234.5 gives "1.234,500". FM leaves out the padding
        // blanks.
        const QString livro = sql("select to_char(" + antes + ", 'FM999G990D000', 'NLS_NUMERIC_CHARACTERS='',.''') "
                                  "from korva_mat.balanco b where sequencial_balanco = 1");
        QCOMPARE(textos[3], livro);
        // Counted minus book stock for the material as a whole: the quantities of all its rows in
        // the count are summed before the book stock is taken off once, so a material entered in
        // two rows is not set against the stock twice.
        const QString diferenca = sql("select to_char(sum(i.quantidade) - (" + antes + "), 'FM999G990D000', "
                                      "'NLS_NUMERIC_CHARACTERS='',.''') "
                                      "from korva_mat.balanco b join korva_mat.item_balanco i using (sequencial_balanco) "
                                      "where b.sequencial_balanco = 1 and i.codigo_material = 5 "
                                      "group by b.codigo_almoxarifado, b.data");
        QCOMPARE(textos[5], diferenca);
        // The unit value has to end in a comma and six digits, as "10,000000" does; its amount is
        // not checked here.
        QVERIFY2(textos[6].contains(QRegularExpression(",\\d{6}$")), qPrintable(textos[6]));
        QCOMPARE(textos[2], QString());   // every fifth material has no address
    }

    // Every item once, with the greatest address of its material in the count's own warehouse:
    // count 5 is of warehouse 2, where most of its materials have no stock row (their address in
    // warehouse 1 must not show); count 1 has materials without an address.
    void enderecosDosItens_data()
    {
        QTest::addColumn<int>("balanco");
        QTest::newRow("warehouse 1") << 1;
        QTest::newRow("warehouse 2, addresses of warehouse 1 left out") << 5;
    }
    void enderecosDosItens()
    {
        QFETCH(int, balanco);
        QStringList mostrados;
        vaiPara(balanco);
        alteraContagem([&] {
            const QAbstractItemModel *m = detalhe->cxGrid1->model();
            for (int r = 0; r < m->rowCount(); ++r)
                mostrados << m->index(r, 0).data().toString() + ":" + m->index(r, 2).data().toString();
        });
        // Both sides are sorted, so the order in which the grid shows the items plays no part. An
        // item listed twice, as a join over several addresses would give, makes the text longer
        // and fails the comparison.
        mostrados.sort();
        const QString esperado = sql(QStringLiteral(
            "select string_agg(x, '|' order by x) from (select i.codigo_material || ':' || coalesce("
            "(select max(ea.descricao) from korva_mat.estoque e join korva_mat.endereco_almoxarifado ea "
            "on ea.id_endereco_almoxarifado = e.id_endereco_almoxarifado where e.codigo_material = i.codigo_material "
            "and e.codigo_almoxarifado = b.codigo_almoxarifado), '') x from korva_mat.item_balanco i "
            "join korva_mat.balanco b using (sequencial_balanco) where b.sequencial_balanco = %1) s").arg(balanco));
        QCOMPARE(mostrados.join('|'), esperado);
        // These two checks guard the data: if all or none of the items had an address, the
        // comparison above would hold without proving much. The second pattern finds a colon
        // followed by a bar or the end of the text, which is an item with an empty address.
        QVERIFY(esperado.contains(QRegularExpression(":\\S")));   // some addresses shown
        QVERIFY(esperado.contains(QRegularExpression(":(\\||$)")));   // and some items without one
    }

    // ---- review before finalising ---------------------------------------------------------------

    void revisaoAntesDeFinalizar()
    {
        // Gives count 50 four items, three of which differ from the stock.
        itensParaRevisar();
        platform::ScriptedDialogs dlg;
        QString totais, filtro;
        QStringList soDiferencas, porMaterial, porMaterialDesc, todos;
        double achadoPeloCodigo = 0, achadoPeloNome = 0;
        const QString nome42 = sql("select nome from korva_mat.material where codigo_material = 42");
        vaiPara(50);
        alteraContagem([&] {
            // The totals are read after the window has come up, so the check keeps trying until
            // the label has its text instead of reading it once.
            QTRY_VERIFY(detalhe->lblTotais->text().startsWith("Itens com falta: 2"));
            totais = detalhe->lblTotais->text();
            // When this variable is set, its value is the file name under which a picture of the
            // window is saved; otherwise nothing happens.
            if (qEnvironmentVariableIsSet("KORVA_GUARDA_TELA"))
                detalhe->grab().save(qEnvironmentVariable("KORVA_GUARDA_TELA"));
            filtro = detalhe->chkDiferencas->text();
            detalhe->chkDiferencas->click();
            soDiferencas = materiaisNaGrade();
            clicaTitulo(detalhe->cxGrid1, 0);
            porMaterial = materiaisNaGrade();
            clicaTitulo(detalhe->cxGrid1, 0);
            porMaterialDesc = materiaisNaGrade();
            detalhe->chkDiferencas->click();
            todos = materiaisNaGrade();
            // Switching the filter must not change the totals. Waiting again allows for a label
            // that is filled a moment after the click.
            QTRY_COMPARE(detalhe->lblTotais->text(), totais);   // the whole count's, with or without the filter

            // typing in the grid finds a material by its code or by the start of its name
            detalhe->cxGrid1->setFocus();
            // "30" is only the beginning of code 306, so the search has to accept part of a code.
            QTest::keyClicks(detalhe->cxGrid1, "30");
            achadoPeloCodigo = detalhe->Q_Item_Balanco->fieldByName("CODIGO_MATERIAL").asFloat();
            // Keys pressed within the keyboard input interval count as one search text. Waiting a
            // little longer makes the letters below start a new search instead of adding to "30".
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            // The first six letters of the name in lower case: the search must not depend on how
            // the name is written in the table.
            QTest::keyClicks(detalhe->cxGrid1, nome42.left(6).toLower());
            achadoPeloNome = detalhe->Q_Item_Balanco->fieldByName("CODIGO_MATERIAL").asFloat();
        });
        QCOMPARE(filtro, QString("Somente itens com diferença"));
        QCOMPARE(totais, QString("Itens com falta: 2, valor -80,00    Itens com sobra: 1, valor 4,00"));
        QCOMPARE(soDiferencas, (QStringList{"306", "42", "8"}));   // largest value first
        // The order shows that codes are compared as numbers. Compared as text, the ascending
        // order would be 306, 42, 8, which is what the second click gives here.
        QCOMPARE(porMaterial, (QStringList{"8", "42", "306"}));
        QCOMPARE(porMaterialDesc, (QStringList{"306", "42", "8"}));
        // With the filter off the fourth item is back, the one without a difference.
        QCOMPARE(todos.size(), 4);
        QCOMPARE(achadoPeloCodigo, 306.0);
        QCOMPARE(achadoPeloNome, 42.0);
        QCOMPARE(dlg.texts(), QStringList());
    }

    // The count list sorts by a click on a column title, and the other way round on a second.
    void listaOrdenaPeloTitulo()
    {
        // The expected first rows come from the table itself, so the test does not depend on how
        // many counts earlier tests have added.
        const QString menor = sql("select min(numero_contagem) from korva_mat.balanco");
        const QString maior = sql("select max(numero_contagem) from korva_mat.balanco");
        auto primeiro = [this] { return lista->DBGrid1->model()->index(0, 0).data().toString(); };
        clicaTitulo(lista->DBGrid1, 0);
        QCOMPARE(primeiro(), menor);
        clicaTitulo(lista->DBGrid1, 0);
        QCOMPARE(primeiro(), maior);
    }

    void janelasCentralizadas()
    {
        const QPoint centro = lista->screen()->availableGeometry().center();
        QPoint doDetalhe, doItem;
        // The item window is opened with "&Modifica", which needs an item to work on.
        itensParaRevisar();
        vaiPara(50);
        alteraContagem([&] {
            // Positions are noted while each window is open; the comparison at the end covers all
            // three windows, the list included.
            doDetalhe = detalhe->geometry().center();
            quandoAberta(item, [&] {
                doItem = item->geometry().center();
                item->B_Sair->click();
            });
            detalhe->b_modifica->click();
        });
        // Allows 8 pixels in all, sideways and up or down added together: 3 across and 4 down make
        // 7 and pass, 5 and 5 do not.
        for (const QPoint &p : {lista->geometry().center(), doDetalhe, doItem})
            QVERIFY2((p - centro).manhattanLength() <= 8, qPrintable(QString("centred at %1,%2, screen %3,%4")
                                                                       .arg(p.x()).arg(p.y()).arg(centro.x()).arg(centro.y())));
    }

    // "&Modifica" starts in the first quantity whatever had the focus before; the tool bars'
    // buttons never take it.
    void modificaComecaNaQuantidade1()
    {
        itensParaRevisar();
        platform::ScriptedDialogs dlg;
        QWidget *foco = nullptr;
        QStringList tomamFoco;
        vaiPara(50);
        alteraContagem([&] {
            // The first opening leaves the focus in the unit value on purpose, so that the second
            // one has to move it to the first quantity rather than find it there by chance.
            quandoAberta(item, [&] {
                item->DBEdit7->setFocus();
                item->B_Sair->click();
            });
            detalhe->b_modifica->click();
            quandoAberta(item, [&] {
                foco = QApplication::focusWidget();
                // Looks through the speed buttons of both windows and notes the name of each one
                // that accepts focus, so a failure says which button it is.
                for (QWidget *janela : {static_cast<QWidget *>(detalhe), static_cast<QWidget *>(item)})
                    for (auto *b : janela->findChildren<platform::SpeedButton *>())
                        if (b->focusPolicy() != Qt::NoFocus)
                            tomamFoco << b->objectName();
                item->B_Sair->click();
            });
            detalhe->b_modifica->click();
        });
        // DBEdit2 is the first quantity. The pointers can still be compared here because the item
        // window lives as long as the list window.
        QCOMPARE(foco, static_cast<QWidget *>(item->DBEdit2));
        QCOMPARE(tomamFoco, QStringList());
    }

    void quantidadeNegativaApontada_data()
    {
        QTest::addColumn<int>("campo");
        QTest::newRow("1st quantity") << 0;
        QTest::newRow("3rd quantity") << 2;
    }
    void quantidadeNegativaApontada()
    {
        QFETCH(int, campo);
        platform::ScriptedDialogs dlg;
        estoque(8, "0");
        QWidget *foco = nullptr;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "8");
                tab(item->DBEdit1);
                // The number picks the quantity field: 0 is DBEdit2, 1 is DBEdit3 and 2 is
                // DBEdit5. The same list is used below to name the field that must have kept the
                // focus.
                platform::DbEdit *quantidade = QList<platform::DbEdit *>{item->DBEdit2, item->DBEdit3, item->DBEdit5}[campo];
                digita(quantidade, "-1");
                tab(quantidade);
                foco = QApplication::focusWidget() == quantidade ? quantidade : QApplication::focusWidget();
                item->B_Grava->click();
                dlg.answer(platform::No);
            });
        });
        const QString msg = "A quantidade contada não pode ser negativa. Informe zero ou mais.";
        QVERIFY2(dlg.texts().size() >= 2, qPrintable(dlg.texts().join('\n')));
        // Just the first two messages are compared, since leaving the unsaved item can bring a
        // question of its own after them.
        QCOMPARE(dlg.texts().mid(0, 2), (QStringList{msg, msg}));   // at Tab, and again at "&Grava"
        QCOMPARE(foco, static_cast<QWidget *>(QList<platform::DbEdit *>{item->DBEdit2, item->DBEdit3, item->DBEdit5}[campo]));
        QCOMPARE(itens(50), QString());
    }

    void dataPosteriorAHojePergunta_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("confirmed: saved") << true;
        QTest::newRow("not confirmed: stays to be corrected") << false;
    }
    void dataPosteriorAHojePergunta()
    {
        QFETCH(bool, confirma);
        platform::ScriptedDialogs dlg;
        // Worked out from the day of the run, so the date is in the future whenever the test is
        // run.
        const QDate amanha = QDate::currentDate().addDays(1);
        bool aberta = false;
        QWidget *foco = nullptr;
        vaiPara(50);
        alteraContagem([&] {
            // Answers are used in the order they are queued: the first one is for the question at
            // Tab, the next for the one at "&Grava", the last for closing.
            dlg.answer(confirma ? platform::Yes : platform::No);
            digita(detalhe->DBDateEdit1, amanha.toString("dd/MM/yyyy"));
            tab(detalhe->DBDateEdit1);
            foco = QApplication::focusWidget();
            if (!confirma)
                dlg.answer(platform::No);   // asked again by "&Grava"
            detalhe->B_Grava->click();
            // A successful save closes the window, so its being open tells that the date was not
            // accepted.
            aberta = detalhe->isVisible();
            dlg.answer(platform::No);   // the close question of what was not saved
        });
        const QString pergunta = QString("A data da contagem (%1) é posterior à data de hoje. Confirma a data?")
                                     .arg(amanha.toString("dd/MM/yyyy"));
        // A date once confirmed is not asked about again at "&Grava", which leaves one question.
        // Unconfirmed, the same question comes at Tab and at "&Grava", followed by the one about
        // closing with unsaved changes.
        const QStringList esperadas = confirma ? QStringList{pergunta}
                                               : QStringList{pergunta, pergunta, "Dados alterados. Deseja gravar o registro?"};
        QCOMPARE(dlg.texts(), esperadas);
        QCOMPARE(foco == detalhe->DBDateEdit1, !confirma);
        QCOMPARE(aberta, !confirma);
        // Without confirmation the table still has the date that init() gave the count.
        QCOMPARE(sql("select to_char(data, 'YYYY-MM-DD') from korva_mat.balanco where sequencial_balanco = 50"),
                 confirma ? amanha.toString("yyyy-MM-dd") : QString("2026-12-14"));
    }

    // ---- item entry ------------------------------------------------------------------------

    void propostaComAsUnidadesDasEmbalagens()
    {
        // Material 42: CX 1, PCT 12 and UN 144 as packagings, and DZ 12 as an equivalent unit. The
        // proposal of 2.55 boxes is 2 CX, 6 PCT and 7 UN, and it is saved as such: 2 + 6/12 + 7/144.
        platform::ScriptedDialogs dlg;
        // The larger units are rounded down and the last one to the nearest: 2.55 boxes give 2 CX;
        // 0.55 x 12 = 6.6 gives 6 PCT; the 0.05 box left x 144 = 7.2 gives 7 UN. The saved total,
        // 2.548611, is therefore a little below the stock.
        estoque(42, "2.55");
        QString unidades, quantidades;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                // DBEdit11, DBEdit4 and DBEdit6 are the units that belong to the quantities in
                // DBEdit2, DBEdit3 and DBEdit5.
                unidades = item->DBEdit11->text() + "/" + item->DBEdit4->text() + "/" + item->DBEdit6->text();
                quantidades = quantidadesDoItem();
                item->B_Grava->click();
            });
        });
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QCOMPARE(unidades, QString("CX/PCT/UN"));
        QCOMPARE(quantidades, QString("2/6/7"));
        QCOMPARE(itens(50), QString("42:2.000000 CX/6.000000 PCT/7.000000 UN=2.548611 @10.000000"));
    }

    void mesmoMaterialDuasVezes()
    {
        // A material the count already holds: the user is told how much is counted, nothing is
        // proposed again, and a second row for another place adds only what it counts.
        platform::ScriptedDialogs dlg;
        // 2.5 boxes are proposed as 2 CX and 6 PCT and saved unchanged as the first row, which
        // explains the "2,500 CX contados" in the message.
        estoque(42, "2.5");
        QString segunda;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                item->B_Grava->click();
            });
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                segunda = quantidadesDoItem();
                digita(item->DBEdit2, "1");
                tab(item->DBEdit2);
                item->B_Grava->click();
            });
        });
        QCOMPARE(dlg.texts(), QStringList{"O material 42 já está neste inventário, com 2,500 CX contados. As quantidades "
                                          "propostas são zero: informe só o que for contado a mais (em outro local, por exemplo)."});
        QCOMPARE(segunda, QString("0/0/0"));
        // Two rows and 3.5 boxes: the 2.5 of the first and the single box of the second. A second
        // proposal of the whole stock would have counted it twice.
        QCOMPARE(sql("select count(*) || ' ' || sum(quantidade) from korva_mat.item_balanco where sequencial_balanco = 50 "
                     "and codigo_material = 42"),
                 QString("2 3.500000"));
    }

    void itemRecusadoNaoIniciaContagem()
    {
        // The count's situation is written with the item: an item the database refuses leaves a
        // pending count pending, with no item.
        platform::ScriptedDialogs dlg;
        estoque(42, "1");
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                // Fourteen digits are more than the column can hold, so it is the database and not
                // the window that refuses the item.
                digita(item->DBEdit2, "99999999999999");
                tab(item->DBEdit2);
                item->B_Grava->click();
                dlg.answer(platform::No);   // leaving: the refused item is not kept
            });
        });
        // The refusal has to be reported once and no more, although leaving the window follows it.
        QCOMPARE(fx.erros.size(), 1);
        QVERIFY2(fx.erros[0].contains("numeric field overflow"), qPrintable(fx.erros[0]));
        fx.erros.clear();
        // Had the situation been written in a transaction of its own, the count would read "1"
        // here without holding an item.
        QCOMPARE(situacao(50), QString("0"));
        QCOMPARE(itens(50), QString());
    }

    // Another user finalised the count while this window showed it started: what this window
    // then saves is refused by the database, the user reads why, and the window shows the count
    // as it now is. Logged in as the ERP's user, as the host logs in.
    void outroUsuarioFinalizou_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("header saved") << "cabecalho";
        QTest::newRow("item added") << "item novo";
        QTest::newRow("item changed") << "item alterado";
    }
    void outroUsuarioFinalizou()
    {
        QFETCH(QString, acao);
        const DoisAdmins d = contagemComOutroUsuario();
        PGconn *outro = d.outro;
        platform::ScriptedDialogs dlg;
        // The items as they were before the other user's change, to show at the end that nothing
        // of this window's save got through.
        const QString antes = itens(60);
        QString situacaoTela, caption;
        // Both start with the opposite of what is expected, so the test also fails if the steps
        // never run.
        bool adiciona = true, itemAberto = true;
        vaiPara(60);
        alteraContagem([&] {
            // Done through the second session while the detail window is open, so the window still
            // shows the count as started when it saves.
            testdb::run(outro, "call pkg_balanco.finalizar_inventario_material(60)");
            if (acao == "cabecalho") {
                detalhe->DBCheckBox1->click();
                detalhe->B_Grava->click();
            } else if (acao == "item novo") {
                adicionaItem([&] {
                    digita(item->DBEdit1, "42");
                    tab(item->DBEdit1);
                    item->B_Grava->click();
                });
            } else {
                quandoAberta(item, [&] {
                    digita(item->DBEdit2, "3");
                    tab(item->DBEdit2);
                    item->B_Grava->click();
                    if (item->isVisible())
                        item->B_Sair->click();
                });
                detalhe->b_modifica->click();
            }
            // Read before alteraContagem() closes the window: what counts is whether the refusal
            // itself made the window show the new situation.
            situacaoTela = detalhe->DBText2->text();
            caption = detalhe->B_Finaliza->caption();
            adiciona = detalhe->b_adiciona->isEnabled();
            itemAberto = item->isVisible();
        });
        volta(d);
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QCOMPARE(fx.erros.size(), 1);
        QVERIFY2(fx.erros[0].contains("O inventário 60 está finalizado e não pode ser alterado. Desfaça a finalização antes."),
                 qPrintable(fx.erros[0]));
        fx.erros.clear();
        QCOMPARE(situacaoTela, QString("Finalizado"));
        QCOMPARE(caption, QString("&Desfazer"));
        QVERIFY(!adiciona);
        QVERIFY(!itemAberto);
        QCOMPARE(situacao(60), QString("2"));
        // The click had switched the stock update off; the stored 1 shows that the header was not
        // written.
        QCOMPARE(sql("select atualiza_estoque from korva_mat.balanco where sequencial_balanco = 60"), QString("1"));
        QCOMPARE(itens(60), antes);
        // The book stock was 10 and 12 were counted, so the other user's finalisation posted 2 and
        // that posting stands.
        QCOMPARE(estoque20(), QString("12"));
        // The other user's finalisation was committed, so it is undone here by the routine that
        // belongs to it.
        testdb::run(fx.olho, "call pkg_balanco.desfazer_inventario_material(60)");
    }

    // Another user's finalisation keeps its transaction open (its success message on screen): a
    // save of the same count waits a few seconds, then says so; what was typed stays in the
    // window and is saved by the next try, once the other user is done.
    void salvaNaoEsperaSemLimite_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("header saved") << "cabecalho";
        QTest::newRow("item changed") << "item alterado";
    }
    void salvaNaoEsperaSemLimite()
    {
        QFETCH(QString, acao);
        const DoisAdmins d = contagemComOutroUsuario();
        PGconn *outro = d.outro;
        platform::ScriptedDialogs dlg;
        // Stays negative if the steps never reach the measurement, which the check on the waiting
        // time then catches.
        qint64 espera = -1;
        QStringList erros;
        vaiPara(60);
        alteraContagem([&] {
            // The transaction is left open on purpose: the finalised count stays locked, and this
            // session sees it unchanged.
            testdb::run(outro, "begin; call pkg_balanco.finalizar_inventario_material(60)");
            QElapsedTimer relogio;
            relogio.start();
            if (acao == "cabecalho") {
                detalhe->DBCheckBox1->click();
                detalhe->B_Grava->click();
                espera = relogio.elapsed();
                // Copied before the second try, so that the error of the first is known by itself;
                // the total is checked again at the end.
                erros = fx.erros;
                // This comes after the click has returned, in the same thread. A save that waited
                // for the lock without a limit would never let the test get here.
                testdb::run(outro, "rollback");
                detalhe->B_Grava->click();
            } else {
                quandoAberta(item, [&] {
                    digita(item->DBEdit2, "3");
                    tab(item->DBEdit2);
                    item->B_Grava->click();
                    espera = relogio.elapsed();
                    erros = fx.erros;
                    // Releases the lock while item entry is still open with the typed quantity, so
                    // the next "&Grava" saves that text without typing it again.
                    testdb::run(outro, "rollback");
                    if (item->isVisible())
                        item->B_Grava->click();
                    if (item->isVisible())
                        item->B_Sair->click();
                });
                detalhe->b_modifica->click();
            }
        });
        volta(d);
        // Ten seconds leaves ample room above the few seconds a save may wait; what matters is
        // that the wait has an end.
        QVERIFY2(espera >= 0 && espera < 10000, qPrintable(QString::number(espera)));
        QVERIFY2(fx.erros.size() == 1, qPrintable(fx.erros.join("\n---\n")));   // the second try went through
        QCOMPARE(erros.size(), 1);
        QCOMPARE(TF_Erro::userText(erros[0]),
                 QString::fromUtf8("O registro está bloqueado por outro usuário. Tente novamente em instantes."));
        fx.erros.clear();
        // The other user's finalisation was rolled back, so the count is still started and the
        // second save was allowed.
        QCOMPARE(situacao(60), QString("1"));
        if (acao == "cabecalho")
            QCOMPARE(sql("select atualiza_estoque from korva_mat.balanco where sequencial_balanco = 60"), QString("0"));
        else
            QCOMPARE(sql("select quantidade_digitada::float8 from korva_mat.item_balanco "
                         "where sequencial_item_balanco = 99060"), QString("3"));
    }

    void primeiroItemIniciaContagem()
    {
        // A new count, not yet saved: "&Adiciona" saves it first; after the item it is "Iniciado".
        platform::ScriptedDialogs dlg;
        estoque(42, "2.5");
        QString unidades, quantidades, valor, endereco, situacaoTela;
        quandoAberta(detalhe, [&] {
            digita(detalhe->DBEdit13, "1");
            tab(detalhe->DBEdit13);
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                unidades = item->DBEdit11->text() + "/" + item->DBEdit4->text() + "/" + item->DBEdit6->text();
                quantidades = quantidadesDoItem();
                valor = item->DBEdit7->text();
                endereco = item->DBText6->text();
                item->B_Grava->click();
            });
            situacaoTela = detalhe->DBText2->text();
            detalhe->B_Grava->click();
        });
        // Opens the detail window on a new, unsaved count; the steps armed above run in it.
        // "&Adiciona" there needs a saved count to attach the item to.
        lista->B_Novo->click();
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        // the packagings' units, each with its quantity: CX 1, PCT 12, UN 144 (DZ, also 12, is
        // no packaging)
        QCOMPARE(unidades, QString("CX/PCT/UN"));
        // The stock of 2.5 boxes is 2 CX, and 0.5 x 12 = 6 PCT, which leaves nothing for the third
        // unit.
        QCOMPARE(quantidades, QString("2/6/0"));
        QCOMPARE(situacaoTela, QString("Iniciado"));
        // The list's cursor is still on the new count, which is how the test learns the key the
        // sequence gave it.
        const QString seq = QString::number(lista->Q_Balanco->fieldByName("SEQUENCIAL_BALANCO").asInteger());
        QCOMPARE(situacao(seq.toInt()), QString("1"));
        // Origin M is that of an item typed by hand; items that come from barcode readings have C,
        // and deleting those asks a different question.
        QCOMPARE(sql("select quantidade || ' ' || origem from korva_mat.item_balanco where sequencial_balanco = " + seq),
                 QString("2.500000 M"));
        QVERIFY(!valor.isEmpty() && valor != "0,000000");
        QVERIFY(!endereco.isEmpty());
    }

    void tabDoValorGravaEAbreProximo()
    {
        // Tab from the unit value saves the item and opens an empty one; an empty material saves nothing.
        platform::ScriptedDialogs dlg;
        // The 0.6 box left after 2 CX gives 0.6 x 6 = 3.6, so 3 PCT; the remaining 0.1 x 36 = 3.6
        // is rounded to 4 UN, as the last unit goes to the nearest. The saved total is then
        // slightly above the stock. For 307, half a box is 9 PCT exactly.
        estoque(306, "2.6");
        estoque(307, "1.5");
        QString materialNovo, estado;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "306");
                for (auto *w : std::initializer_list<QWidget *>{item->DBEdit1, item->DBEdit2, item->DBEdit3, item->DBEdit5})
                    tab(w);
                // The next Tab saves, so this makes sure that the focus has really reached the
                // unit value by then.
                QCOMPARE(QApplication::focusWidget(), item->DBEdit7);
                tab(item->DBEdit7);
                materialNovo = item->DBEdit1->text();
                // The dataset has to be inserting again at once: the user goes on to the next
                // material without a click.
                estado = detalhe->Q_Item_Balanco->state() == Dataset::State::Insert ? "insert" : "other";
                digita(item->DBEdit1, "307");
                for (auto *w : std::initializer_list<QWidget *>{item->DBEdit1, item->DBEdit2, item->DBEdit3, item->DBEdit5,
                                                                item->DBEdit7})
                    tab(w);
                // an empty material: Tab around saves nothing
                for (auto *w : std::initializer_list<QWidget *>{item->DBEdit1, item->DBEdit2, item->DBEdit3, item->DBEdit5,
                                                                item->DBEdit7})
                    tab(w);
                // The last empty item is still being inserted when the window closes, which may
                // ask whether to keep it.
                dlg.answer(platform::No);
            });
        });
        QCOMPARE(materialNovo, QString());
        QCOMPARE(estado, QString("insert"));
        // 2 + 3/6 + 4/36 boxes; the ledger of the fixture costs 10
        QCOMPARE(itens(50), QString("306:2.000000 CX/3.000000 PCT/4.000000 UN=2.611111 @10.000000, "
                                    "307:1.000000 CX/9.000000 PCT/0.000000 UN=1.500000 @10.000000"));
        // Saving with Tab starts the count just as "&Grava" does.
        QCOMPARE(situacao(50), QString("1"));
    }

    void mesmoMaterialDepoisDoTab()
    {
        // The same material typed again right after a Tab save keeps the saved item's cost.
        platform::ScriptedDialogs dlg;
        estoque(306, "2.6");
        QString valor;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "306");
                for (auto *w : std::initializer_list<QWidget *>{item->DBEdit1, item->DBEdit2, item->DBEdit3, item->DBEdit5,
                                                                item->DBEdit7})
                    tab(w);
                // the same material again: nothing is proposed (it is the material last handled),
                // the user types unit and quantity, and the value is the saved item's cost
                digita(item->DBEdit1, "306");
                tab(item->DBEdit1);
                // The first unit has to be typed as well, since without a proposal it would stay
                // empty.
                digita(item->DBEdit11, "CX");
                digita(item->DBEdit2, "1");
                for (auto *w : std::initializer_list<QWidget *>{item->DBEdit2, item->DBEdit3, item->DBEdit5})
                    tab(w);
                valor = item->DBEdit7->text();
                tab(item->DBEdit7);
                dlg.answer(platform::No);
            });
        });
        // At most one message is accepted, and its text is printed when there are more.
        QVERIFY2(dlg.texts().size() <= 1, qPrintable(dlg.texts().join('\n')));
        QCOMPARE(valor, QString("10"));   // the edit being typed in shows its value unformatted
        // Both rows of the material have to carry the cost of 10, the one saved first and the one
        // typed without a proposal.
        QCOMPARE(sql("select count(*) from korva_mat.item_balanco where sequencial_balanco = 50 and codigo_material = 306 "
                     "and valor_unitario = 10"), QString("2"));
    }

    // The material lookup of item entry over the module's own statement: names stored as typed
    // are found by the upper-cased search text, and an empty box lists every material by name.
    void materialPelaPesquisa_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("listados");
        const QStringList todos =
            sql("select string_agg(nome, '|') from (select nome from korva_mat.material where tipo_material = 'M' "
                "order by nome) m").split('|');   // ordered as citext: an aggregate's own ORDER BY takes it as text
        QTest::newRow("empty box, every material by name") << "RadioButton1" << "" << todos;
        QTest::newRow("starts with, empty box") << "RadioButton2" << "" << todos;
        QTest::newRow("contents, lower case and accented capital")
            << "RadioButton1" << "óleo lubrificante 1"
            << QStringList{"Óleo lubrificante 10 mm (51)", "Óleo lubrificante 12 mm (66)", "Óleo lubrificante 16 mm (81)"};
        QTest::newRow("contents, upper case and apostrophe")
            << "RadioButton1" << "LIXA D'ÁGUA P" << QStringList{"Lixa d'água pequeno (266)", "Lixa d'água pesado (206)"};
        // The apostrophe is in the rows to show that it reaches the statement as part of the
        // search text and does not end a quoted string.
        QTest::newRow("starts with, apostrophe") << "RadioButton2" << "lixa d'água p"
                                                 << QStringList{"Lixa d'água pequeno (266)", "Lixa d'água pesado (206)"};
        QTest::newRow("ends with") << "RadioButton3" << "mm (51)" << QStringList{"Óleo lubrificante 10 mm (51)"};
        QTest::newRow("no match") << "RadioButton1" << "parafuso de ouro" << QStringList{};
    }
    void materialPelaPesquisa()
    {
        QFETCH(QString, modo);
        QFETCH(QString, digitado);
        QFETCH(QStringList, listados);
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);   // leaving the empty item unsaved
        QStringList mostrados;
        QStringList sqlUsado;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                ModalWatch pesquisa([&](QWidget *) {
                    // The data table holds the object name of the search mode: RadioButton1
                    // searches anywhere in the name, RadioButton2 at its start, RadioButton3 at
                    // its end.
                    F_PesquisaGlobal->findChild<QRadioButton *>(modo)->setChecked(true);
                    F_PesquisaGlobal->Word_Search->setText(digitado);   // accented letters have no test key
                    QTest::keyClick(F_PesquisaGlobal->Word_Search, Qt::Key_Return);
                    const QAbstractItemModel *m = F_PesquisaGlobal->DBGrid1->model();
                    // Reads the names from column 1 in the order shown, because the test compares
                    // the sorting as well as the rows.
                    for (int r = 0; r < m->rowCount(); ++r)
                        mostrados << m->index(r, 1).data().toString();
                    sqlUsado = F_PesquisaGlobal->Query->sql();
                    // Escape closes the search without taking a row, so the item stays empty and
                    // nothing is saved.
                    QTest::keyClick(F_PesquisaGlobal->DBGrid1, Qt::Key_Escape);
                });
                item->b_material->click();
                // If the button did not open the search, the steps above would not have run; this
                // says so directly.
                QVERIFY(pesquisa.seen);
            });
        });
        // The search dialog is made once for the whole test class, so the mode chosen here would
        // carry over to the next test that searches.
        F_PesquisaGlobal->RadioButton1->setChecked(true);
        // The dialog has to have run the module's own statement; the right names could also come
        // from another one.
        QCOMPARE(sqlUsado, SqlPesquisaMaterial());
        QCOMPARE(mostrados, listados);
    }

    // An empty search box costs what the list without a search costs: planned with its value,
    // the statement keeps no filter on the name, while a search filters on it.
    void pesquisaVaziaSemFiltroDoNome_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("filtraNome");
        // These are the values the search box leads to: a search anywhere puts % on both sides, so
        // an empty box gives "%%"; a search at the start or the end has one %, and an empty box
        // gives "%".
        QTest::newRow("contents, empty") << "%%" << false;
        QTest::newRow("starts or ends with, empty") << "%" << false;
        QTest::newRow("contents") << "%ÓLEO%" << true;
        QTest::newRow("starts with") << "ÓLEO%" << true;
    }
    void pesquisaVaziaSemFiltroDoNome()
    {
        QFETCH(QString, valor);
        QFETCH(bool, filtraNome);
        platform::Query plano(&Data_Base());
        // The statement is explained and not run, so the test looks at the plan without depending
        // on timing. COSTS OFF leaves out figures that vary with the data.
        plano.setSql(QStringList{"EXPLAIN (COSTS OFF)"} + SqlPesquisaMaterial());
        plano.param("wordsearch").setAsString(valor);
        plano.open();
        QStringList linhas;
        // EXPLAIN returns one text row per line of the plan; joined, they can be searched as one
        // text.
        for (; !plano.eof(); plano.next())
            linhas << plano.field(0).asString();
        const QString texto = linhas.join('\n');
        // LIKE shows as ~~
        QVERIFY2(texto.contains("~~") == filtraNome && texto.contains("tipo_material"), qPrintable(texto));
    }

    void unidadesRecusadas_data() { tabelaUnidadesRecusadas(); }
    void unidadesRecusadas()
    {
        // Seven texts in the order of the fields listed below: three pairs of quantity and unit,
        // then the unit value. An empty message means that the input is to be accepted.
        QFETCH(QStringList, digitado);
        QFETCH(QString, mensagem);
        platform::ScriptedDialogs dlg;
        estoque(42, "1");
        bool aberta = false;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                platform::DbEdit *edits[] = {item->DBEdit2, item->DBEdit11, item->DBEdit3, item->DBEdit4,
                                             item->DBEdit5, item->DBEdit6, item->DBEdit7};
                for (int i = 0; i < 7; ++i) {
                    digita(edits[i], digitado[i]);
                    // leave it as a user would (a click into the material would save, as Tab does)
                    QTest::mouseClick(edits[i] == item->DBEdit11 ? item->DBEdit4 : item->DBEdit11, Qt::LeftButton);
                }
                item->B_Grava->click();
                aberta = item->isVisible();
                dlg.answer(platform::No);
            });
        });
        const QStringList shown = dlg.texts();
        // An accepted item closes the window and is stored as 1 CX at 5. What stands between the
        // beginning and the end of the text is left open, as the second and third units differ
        // from row to row.
        if (mensagem.isEmpty()) {
            QVERIFY(!aberta);
            QVERIFY2(itens(50).startsWith("42:1.000000 CX/0.000000 "), qPrintable(itens(50)));
            QVERIFY2(itens(50).endsWith("=1.000000 @5.000000"), qPrintable(itens(50)));
        } else {
            QVERIFY(aberta);   // the user stays in item entry to correct it
            // The first message is the one that matters; leaving the unsaved item may add a
            // question after it.
            QCOMPARE(shown.first(), mensagem);
            QCOMPARE(itens(50), QString());
        }
        // This test judges by message and table, so errors collected on the way are dropped before
        // cleanup() looks at them.
        fx.erros.clear();
    }

    // A fixed asset (901) typed as a material: refused when saved, with the message, and the
    // user stays in item entry; nothing is written.
    void naoMaterialRecusado()
    {
        platform::ScriptedDialogs dlg;
        bool aberta = false;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "901");
                tab(item->DBEdit1);
                // Nothing is proposed that the test relies on, so quantity, unit and value are all
                // typed; each field is left by a click into another one, since Tab from the unit
                // value would already save.
                digita(item->DBEdit2, "1");
                QTest::mouseClick(item->DBEdit11, Qt::LeftButton);
                digita(item->DBEdit11, "UN");
                QTest::mouseClick(item->DBEdit7, Qt::LeftButton);
                digita(item->DBEdit7, "5");
                QTest::mouseClick(item->DBEdit2, Qt::LeftButton);
                item->B_Grava->click();
                aberta = item->isVisible();
                dlg.answer(platform::No);
            });
        });
        QVERIFY(aberta);
        // value(0) gives an empty text when no message was shown, so the comparison fails in the
        // ordinary way instead of reading past the end of the list.
        QCOMPARE(dlg.texts().value(0), QString("Somente é permitido informar materiais! Por favor verifique!"));
        QCOMPARE(int(dlg.shown.value(0).kind), int(platform::DialogKind::Error));
        QCOMPARE(itens(50), QString());
        fx.erros.clear();
    }

    void quantidadesZeradasGravamValorZero()
    {
        platform::ScriptedDialogs dlg;
        // With no stock the proposal is zero in all three quantities.
        estoque(42, "0");
        bool fechado = false;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                tab(item->DBEdit2);
                fechado = !item->DBEdit7->isEnabled();   // nothing counted: the value is closed
                // Opened by force so that a value can stand beside zero quantities. The 0 expected
                // in the table then shows that saving clears the value, and does not merely rely
                // on the closed field.
                item->DBEdit7->setEnabled(true);
                digita(item->DBEdit7, "9,5");
                item->B_Grava->click();
            });
        });
        QVERIFY(fechado);
        QCOMPARE(sql("select quantidade_digitada || '/' || quantidade_digitada2 || '/' || quantidade_digitada3 || ' @' "
                     "|| valor_unitario from korva_mat.item_balanco where sequencial_balanco = 50"),
                 QString("0.000000/0.000000/0.000000 @0.000000"));
    }

    void valorUnitarioNovoEExistente()
    {
        // New item: zero quantities close the value, a quantity again brings back the cost.
        // Existing item: untouched quantities keep the stored value, a change fetches the cost.
        platform::ScriptedDialogs dlg;
        estoque(42, "2.5");
        estoque(306, "2.6");   // its average cost is 10
        // The stored value of 7.5 differs from the material's cost of 10, so it can be told at
        // each step whether the field shows the old value or a newly fetched one.
        testdb::run(fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                             "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
                             "quantidade_estoque, valor_unitario, valor, origem) values (99001, 50, 306, 'CX', 1, 0, 0, 1, 2.6, 7.5, 0, 'M')");
        QString depoisDeZerar, depoisDeUm, existenteIntocado, existenteMudado, custo;
        bool materialAberto = true;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                custo = item->DBEdit7->text();
                // The value closes only when nothing at all is counted, so all three quantities
                // are set to zero: the proposal was 2, 6 and 0.
                for (auto *e : {item->DBEdit2, item->DBEdit3, item->DBEdit5}) {
                    digita(e, "0");
                    tab(e);
                }
                // Text and state are noted together, so one comparison covers both, as in
                // "0,000000 closed".
                depoisDeZerar = item->DBEdit7->text() + (item->DBEdit7->isEnabled() ? " open" : " closed");
                digita(item->DBEdit2, "1");
                tab(item->DBEdit2);
                depoisDeUm = item->DBEdit7->text() + (item->DBEdit7->isEnabled() ? " open" : " closed");
                dlg.answer(platform::No);
            });
            // "&Modifica" works on the current row, which has to be the item inserted above.
            QVERIFY(detalhe->Q_Item_Balanco->locate("CODIGO_MATERIAL", {306}));
            quandoAberta(item, [&] {
                // In an existing item neither the code nor its search button may be open: its
                // material cannot be changed.
                materialAberto = item->DBEdit1->isEnabled() || item->b_material->isEnabled();
                // Goes through the field without typing, so that leaving it counts as no change.
                item->DBEdit2->setFocus();
                tab(item->DBEdit2);
                existenteIntocado = item->DBEdit7->text();
                digita(item->DBEdit2, "2");
                tab(item->DBEdit2);
                existenteMudado = item->DBEdit7->text();
                dlg.answer(platform::No);
                item->B_Sair->click();
            });
            detalhe->b_modifica->click();
        });
        // If the cost were zero, the closed value and the restored one would read the same and the
        // comparisons below would prove nothing.
        QVERIFY(custo != "0,000000");
        QCOMPARE(depoisDeZerar, QString("0,000000 closed"));
        QCOMPARE(depoisDeUm, custo + " open");
        QVERIFY(!materialAberto);
        QCOMPARE(existenteIntocado, QString("7,500000"));
        QCOMPARE(existenteMudado, QString("10,000000"));
    }

    void materialSemMudarMantemDigitado()
    {
        platform::ScriptedDialogs dlg;
        estoque(42, "2.5");
        QString quantidades, unidade;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "42");
                tab(item->DBEdit1);
                // The proposal was 2/6/0. With 7 typed over the 2, a second proposal for the same
                // material would show by bringing the 2 back.
                digita(item->DBEdit2, "7");
                tab(item->DBEdit2);
                item->DBEdit6->setFocus();
                item->DBEdit6->selectAll();
                QTest::keyClicks(item->DBEdit6, "cx");
                item->DBEdit1->setFocus();   // leave the unit; back to the same material
                tab(item->DBEdit1);
                quantidades = quantidadesDoItem();
                // DBText3 shows the description of the unit in DBEdit6. Typed as "cx", the unit
                // has to read "CX" and have its description, which shows that the unit was looked
                // up when the field was left.
                unidade = item->DBEdit6->text() + " " + item->DBText3->text();
                dlg.answer(platform::No);
            });
        });
        QCOMPARE(quantidades, QString("7/6/0"));
        QCOMPARE(unidade, QString("CX ") + sql("select descricao from korva_mat.unidade_medida where codigo_unidade_medida = 'CX'"));
    }

    void obrigacaoCodigoBarras_data()
    {
        QTest::addColumn<int>("ativo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("barcode counting on") << 1 << true;
        QTest::newRow("barcode counting off") << 0 << false;
    }
    void obrigacaoCodigoBarras()
    {
        QFETCH(int, ativo);
        QFETCH(bool, recusa);
        testdb::run(fx.olho, QStringLiteral("update korva_mat.parametro_materiais set codigo_barras_saida_material = %1 "
                                            "where codigo_empresa = 1").arg(ativo));
        platform::ScriptedDialogs dlg;
        QString codigo, foco;
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "7");   // must be counted by barcode in company 1
                tab(item->DBEdit1);
                codigo = item->DBEdit1->text();
                foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                dlg.answer(platform::No);
            });
        });
        // Material 7 is the same in both rows and the setting alone decides: refused, its code is
        // cleared and the focus stays in the field; accepted, the focus goes on to the first
        // quantity.
        if (recusa) {
            QCOMPARE(dlg.texts().first(), QString("Atenção! Para este material é obrigatório a contagem por Código de Barras!"));
            QCOMPARE(codigo, QString());
            QCOMPARE(foco, QString("DBEdit1"));
        } else {
            QVERIFY(!dlg.texts().contains("Atenção! Para este material é obrigatório a contagem por Código de Barras!"));
            QCOMPARE(codigo, QString("7"));
            QCOMPARE(foco, QString("DBEdit2"));
        }
    }

    void excluiUltimoItemVoltaPendente()
    {
        // Readings are inserted for materials 8 and 9 but an item for 8 alone, so the test can
        // tell whether deletion takes the readings of the item's material or those of the whole
        // count. The situation is set to 1 by hand, since the item did not come through item
        // entry.
        testdb::run(fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                             "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
                             "quantidade_estoque, valor_unitario, valor, origem) values (99002, 50, 8, 'PC', 3, 0, 0, 3, 3, 2, 0, 'M');"
                             "insert into korva_mat.balanco_contagem_material values (99002, 50, 8, '8', 1, sysdate(), 'X', 'E1'),"
                             " (99003, 50, 9, '9', 1, sysdate(), 'X', 'E1');"
                             "update korva_mat.balanco set situacao = 1 where sequencial_balanco = 50");
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::Yes);
        QString situacaoTela;
        vaiPara(50);
        alteraContagem([&] {
            detalhe->b_exclui->click();
            situacaoTela = detalhe->DBText2->text();
        });
        // origin M: only the framework's question
        QCOMPARE(dlg.texts(), QStringList{"Deseja excluir registro?"});
        // The item was the last one, so the count goes back from started to pending, in the window
        // as well as in the table.
        QCOMPARE(situacaoTela, QString("Pendente"));
        QCOMPARE(situacao(50), QString("0"));
        // the readings of that material went with it, the others stay
        QCOMPARE(sql("select string_agg(codigo_material::text, ',') from korva_mat.balanco_contagem_material where id_balanco = 50"),
                 QString("9"));
    }

    void excluiItemDeLeiturasPergunta()
    {
        // Inserted with origin C, which is what makes the question speak of the barcode readings
        // instead of the usual one about deleting.
        testdb::run(fx.olho, "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                             "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
                             "quantidade_estoque, valor_unitario, valor, origem) values (99004, 50, 8, 'PC', 3, 0, 0, 3, 3, 2, 0, 'C')");
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);
        vaiPara(50);
        alteraContagem([&] { detalhe->b_exclui->click(); });
        QCOMPARE(dlg.texts(), QStringList{"Atenção! Ao excluir este item será excluído também todas as contagens por código "
                                          "de barras realizadas. Confirma a Operação?"});
        // After a "No" the item is still there, and no second question has followed.
        QCOMPARE(sql("select count(*) from korva_mat.item_balanco where sequencial_balanco = 50"), QString("1"));
    }

    void semDireitosSomenteVisualiza()
    {
        fx.direitos(1, 1, 1);
        // The window from init() was made with full rights, so it is replaced by one made after
        // the rights were taken away, and the two borrowed pointers are read again.
        lista.reset();
        lista = std::make_unique<TF_Contagem_Balanco>();
        detalhe = lista->F_Contagem_Balanco_Detalhe;
        item = detalhe->F_Contagem_Balanco_Detalhe_Item;
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
        QCOMPARE(lista->B_Altera->caption(), QString("&Visualiza"));
        QVERIFY(!lista->B_Novo->isEnabled());
        QVERIFY(!lista->B_Exclui->isEnabled());
        QStringList habilitados;
        vaiPara(50);
        alteraContagem([&] {
            // findChildren() also goes into windows that belong to this one, such as item entry,
            // so a button counts only if its own window is the detail window and it can be seen
            // there.
            for (auto *b : detalhe->findChildren<platform::SpeedButton *>())
                if (b->isEnabled() && b->isVisibleTo(detalhe) && b->window() == detalhe)
                    habilitados << b->objectName();
            // Clicked although it is disabled: the click must have no effect, which the row count
            // at the end confirms.
            detalhe->b_adiciona->click();
        });
        QCOMPARE(habilitados, QStringList{"B_Sair"});
        QCOMPARE(sql("select count(*) from korva_mat.item_balanco where sequencial_balanco = 50"), QString("0"));
    }

    void numerosBrasileiros_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("decimal comma") << "1,5" << "1.500000";
        // The point separates thousands and the comma decimals, so "1.234,5" is one thousand two
        // hundred and thirty-four and a half, not 1.2345.
        QTest::newRow("thousands and comma") << "1.234,5" << "1234.500000";
    }
    void numerosBrasileiros()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        platform::ScriptedDialogs dlg;
        estoque(8, "0");
        vaiPara(50);
        alteraContagem([&] {
            adicionaItem([&] {
                digita(item->DBEdit1, "8");
                tab(item->DBEdit1);
                digita(item->DBEdit2, digitado);
                tab(item->DBEdit2);
                // The value is typed but the field is not left: "&Grava" takes no focus, so saving
                // has to pick up the text still being edited.
                digita(item->DBEdit7, "2,25");
                item->B_Grava->click();
            });
        });
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QCOMPARE(sql("select quantidade_digitada || ' @' || valor_unitario from korva_mat.item_balanco where sequencial_balanco = 50"),
                 gravado + " @2.250000");
    }
    // ---- finalising and undoing ----------------------------------------------------------------

    void contagemParaFinalizar(const QString &valorUnitario = "2") { casos::contagemParaFinalizar(fx.olho, valorUnitario); }
    void outraContagemDoAlmoxarifado20(const QString &outra) { casos::outraContagemDoAlmoxarifado20(fx.olho, outra); }

    // Stock of material 8 in warehouse 20 at the end of 2026, after the counts these tests make
    // there. The cast to float8 drops trailing zeros, so it reads "10" before count 60 is
    // finalised and "12" afterwards.
    QString estoque20() { return sql("select korva_mat.estoque_atual_almoxarifado(8, 20, timestamp '2026-12-31')::float8::text"); }

    // A refusal caused by another user's change shows the count as it now is; a count another
    // user deleted is said to be so, in the user's words, and its window closes.
    void recusaMostraAContagemComoEsta_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("outro");       // what the other user did meanwhile
        QTest::addColumn<QString>("mensagem");    // what this user reads
        QTest::addColumn<QString>("situacaoTela");
        QTest::addColumn<QString>("caption");
        QTest::newRow("finalise a count another user finalised") << "finalizar" << "call pkg_balanco.finalizar_inventario_material(60)"
            << "O inventário 60 já está finalizado." << "Finalizado" << "&Desfazer";
        QTest::newRow("undo a count another user undid") << "desfazer" << "call pkg_balanco.desfazer_inventario_material(60)"
            << "O inventário 60 não está finalizado." << "Iniciado" << "&Finalizar";
        QTest::newRow("delete an item of a count another user finalised") << "excluir" << "call pkg_balanco.finalizar_inventario_material(60)"
            << "O inventário 60 está finalizado e não pode ser alterado. Desfaça a finalização antes." << "Finalizado" << "&Desfazer";
        // An empty situation and caption mean that the window has to be closed by the refusal, as
        // there is no count left to show.
        QTest::newRow("save the header of a count another user deleted") << "cabecalho"
            << "delete from korva_mat.item_balanco where sequencial_balanco = 60; delete from korva_mat.balanco where sequencial_balanco = 60"
            << "O inventário 60 foi excluído por outro usuário." << "" << "";
        QTest::newRow("save an item of a count another user deleted") << "item"
            << "delete from korva_mat.item_balanco where sequencial_balanco = 60; delete from korva_mat.balanco where sequencial_balanco = 60"
            << "O inventário 60 foi excluído por outro usuário." << "" << "";
    }
    void recusaMostraAContagemComoEsta()
    {
        QFETCH(QString, acao);
        QFETCH(QString, outro);
        QFETCH(QString, mensagem);
        QFETCH(QString, situacaoTela);
        QFETCH(QString, caption);
        const DoisAdmins d = contagemComOutroUsuario();
        // To be undone by two users the count has to be finalised first, and before the window
        // opens, so that it offers "&Desfazer".
        if (acao == "desfazer")
            testdb::run(fx.olho, "call pkg_balanco.finalizar_inventario_material(60)");
        platform::ScriptedDialogs dlg;
        QString situacaoVista, captionVista;
        bool aberta = true;
        vaiPara(60);
        alteraContagem([&] {
            // The other user's change comes after the window has read the count and before this
            // user acts, the moment at which the window's picture is out of date.
            testdb::run(d.outro, outro);
            if (acao == "finalizar" || acao == "desfazer") {
                detalhe->B_Finaliza->click();
            } else if (acao == "excluir") {
                detalhe->b_exclui->click();
            } else if (acao == "cabecalho") {
                detalhe->DBCheckBox1->click();
                detalhe->B_Grava->click();
            } else {
                adicionaItem([&] {
                    digita(item->DBEdit1, "42");
                    tab(item->DBEdit1);
                    item->B_Grava->click();
                });
            }
            // A closed window is noted as an empty text, so the same comparison serves the rows in
            // which the count was deleted.
            situacaoVista = detalhe->isVisible() ? detalhe->DBText2->text() : QString();
            captionVista = detalhe->isVisible() ? detalhe->B_Finaliza->caption() : QString();
            aberta = detalhe->isVisible();
        });
        volta(d);
        // what the user read: a message box, or the application's handler in the user's words
        QStringList lidas = dlg.texts();
        // Some refusals come as a message box and others as an error. The errors are put into the
        // words the handler would show, so that one search covers both.
        for (const QString &e : std::as_const(fx.erros))
            lidas << TF_Erro::userText(e);
        fx.erros.clear();
        QVERIFY2(lidas.contains(mensagem), qPrintable(lidas.join("\n---\n")));
        // Technical wording must not reach the user, even beside the right message.
        for (const QString &l : std::as_const(lidas))
            QVERIFY2(!l.contains("failed") && !l.contains("found no row"), qPrintable(l));
        QCOMPARE(situacaoVista, situacaoTela);
        QCOMPARE(captionVista, caption);
        QCOMPARE(aberta, !situacaoTela.isEmpty());
        // Leaves no finalised count behind when the action, or the refused one, ended with count
        // 60 finalised.
        if (situacao(60) == "2")
            testdb::run(fx.olho, "call pkg_balanco.desfazer_inventario_material(60)");
    }

    // The server ends the module's session while a count is open: the user reads it in his own
    // words (not libpq's), is offered to connect again, and afterwards the window shows the
    // count and its items again and its next save goes through; nothing else was lost.
    void conexaoPerdida()
    {
        const DoisAdmins d = contagemComOutroUsuario();
        platform::ScriptedDialogs dlg;
        TF_Erro janelaDeErro;   // the application's handler, as the host installs it
        // Replaces the fixture's collecting handler, so the lost connection goes the way it goes
        // for the user, through TF_Erro and its dialogs. It refers to local variables and has to
        // be replaced again before they go.
        platform::HandlerGuard::setHandler([&](std::exception_ptr e) { janelaDeErro.Translate(nullptr, e); });
        QStringList lidas;
        int linhasDepois = -1;
        QString situacaoDepois;
        vaiPara(60);
        alteraContagem([&] {
            const int linhasAntes = detalhe->Q_Item_Balanco->recordCount();
            QCoreApplication::processEvents();   // the totals the opened window reads next, read now
            // The server process of the module's own session, so that exactly this session is
            // ended and the test's others live on.
            const QString pid = QString::number(PQbackendPID(d.modulo));
            testdb::run(d.outro, "select pg_terminate_backend(" + pid + ")");
            // pg_terminate_backend() only asks the process to end. Waiting until it has left
            // pg_stat_activity makes sure that the save below meets a dead connection and not one
            // about to die.
            QTRY_COMPARE(testdb::scalar(d.outro, "select count(*) from pg_stat_activity where pid = " + pid), QString("0"));
            // Typed before the loss is noticed: this is the change that must survive the new
            // connection.
            detalhe->DBCheckBox1->click();
            dlg.answer(platform::Yes);   // connect again?
            detalhe->B_Grava->click();
            // Copied after the first "&Grava", so the list holds the question and the confirmation
            // but nothing the second save might show.
            lidas = dlg.texts();
            linhasDepois = detalhe->Q_Item_Balanco->recordCount();
            QCOMPARE(linhasDepois, linhasAntes);
            detalhe->B_Grava->click();   // the header typed before is still there, and now saved
            situacaoDepois = detalhe->DBText2->text();
        });
        // Puts the collecting handler back first, so that errors from here on are noted for
        // cleanup() again.
        platform::HandlerGuard::setHandler([this](std::exception_ptr e) { fx.erros << platform::HandlerGuard::describe(e); });
        volta(d);
        QCOMPARE(lidas, (QStringList{QString::fromUtf8("A conexão com o banco de dados foi perdida (o servidor foi reiniciado, a rede "
                                                       "caiu ou a sessão foi encerrada). O que não foi gravado não foi gravado.\n\n"
                                                       "Deseja conectar novamente?"),
                                     QString::fromUtf8("Conexão restabelecida. As janelas mostram de novo o que o banco de dados "
                                                       "tem: confira e repita o que não foi gravado.")}));
        QCOMPARE(dlg.shown[0].kind, platform::DialogKind::Error);
        QCOMPARE(situacaoDepois, QString("Iniciado"));
        QCOMPARE(sql("select atualiza_estoque from korva_mat.balanco where sequencial_balanco = 60"), QString("0"));
    }

    void finalizaEDesfaz()
    {
        contagemParaFinalizar();
        // Beside the answers this service notes which messages came up inside a transaction, which
        // is what this test is about.
        DialogosComTransacao dlg;
        dlg.answer(platform::Yes);   // finalise?
        QString inserido;
        // while the success message is open another user can still start a count of that warehouse
        dlg.enquantoAberta = [&] {
            // Runs on the test's own connection. The timeout of 3000 ms ends an insert that has to
            // wait for a lock, so a finalisation that blocked the warehouse would fail the test
            // instead of stopping it for good.
            inserido = sql("set statement_timeout = 3000; insert into korva_mat.balanco values "
                           "(62, 62, '2026-12-20', 20, session_user, 1, 0) returning sequencial_balanco");
        };
        QString captionFinal, situacaoFinal, valorVisivel;
        vaiPara(60);
        alteraContagem([&] {
            detalhe->B_Finaliza->click();
            // Noted while the window is open, right after the click, so it shows that the window
            // changes over without being opened again.
            captionFinal = detalhe->B_Finaliza->caption();
            situacaoFinal = detalhe->DBText2->text();
            valorVisivel = detalhe->cxGrid1->isColumnHidden(detalhe->cxGrid1->columnIndex("VALOR")) ? "hidden" : "shown";
        });
        // the confirmation says what is then posted: one surplus of 2 at 2
        QCOMPARE(dlg.texts(), (QStringList{"Deseja finalizar a contagem de Materiais?\n\nAjustes a lançar: 1 material(is).\n"
                                           "Faltas: 0, quantidade 0,000, valor 0,00.\nSobras: 1, quantidade 2,000, valor 4,00.",
                                           "Finalizado com sucesso o processo de Contagem de estoque para este Inventário!"}));
        // One posting of 2 at 2, which makes 4.00: the same figures the confirmation named
        // beforehand.
        QCOMPARE(sql("select count(*) || ' ' || sum(quantidade) || ' ' || sum(round(quantidade * custo_unitario, 2)) "
                     "from korva_mat.movimento_estoque where sequencial_balanco = 60"),
                 QString("1 2.000000 4.00"));
        QCOMPARE(dlg.shown[1].title, QString(".:: Advertência ::."));
        // Of the two messages just the success message is shown inside the transaction; the
        // question before it must hold no locks while the user thinks.
        QCOMPARE(dlg.emTransacao, QStringList{dlg.shown[1].text});
        QCOMPARE(inserido, QString("62"));
        QCOMPARE(captionFinal, QString("&Desfazer"));
        QCOMPARE(situacaoFinal, QString("Finalizado"));
        QCOMPARE(valorVisivel, QString("shown"));
        QCOMPARE(situacao(60), QString("2"));
        QCOMPARE(estoque20(), QString("12"));
        // Once the success message is closed the transaction has to be ended.
        QVERIFY(!Data_Base().inTransaction());
        // The other user's count has served its purpose and would otherwise stand as a second
        // count in warehouse 20 while count 60 is undone.
        testdb::run(fx.olho, "delete from korva_mat.balanco where sequencial_balanco = 62");

        // A service of its own for undoing, so that its texts and its notes on transactions start
        // empty.
        DialogosComTransacao desfazer;
        desfazer.answer(platform::Yes);
        QString captionDepois;
        vaiPara(60);
        alteraContagem([&] {
            detalhe->B_Finaliza->click();
            captionDepois = detalhe->B_Finaliza->caption();
        });
        QCOMPARE(desfazer.texts(), (QStringList{
            "Deseja desfazer a finalização da contagem de Materiais?\n\nObs: \"Os lançamentos de estoque serão excluídos e "
            "o saldo voltará ao que era antes\".",
            "Desfeito com sucesso o processo de Finalização de Contagem de estoque para este Inventário!"}));
        QCOMPARE(desfazer.emTransacao, QStringList{desfazer.shown[1].text});
        QCOMPARE(captionDepois, QString("&Finalizar"));
        QCOMPARE(situacao(60), QString("1"));
        // The posting of 2 is gone, and the stock is back from 12 to 10.
        QCOMPARE(estoque20(), QString("10"));
    }

    // Undoing in the window that finalised: the items shown lose their value, as the database's
    // did, and an item changed afterwards is written with the value the database holds (none),
    // not with the one finalising gave it.
    void desfazerZeraValorMostrado()
    {
        contagemParaFinalizar();   // material 8: 12 at 2, in its own unit so that the item can be saved
        testdb::run(fx.olho, "update korva_mat.item_balanco i set codigo_unidade_medida = m.codigo_unidade_medida "
                             "from korva_mat.material m where m.codigo_material = i.codigo_material "
                             "and i.sequencial_item_balanco = 99060");
        platform::ScriptedDialogs dlg;
        QString valorFinalizado, valorDesfeito, valorNoItem;
        vaiPara(60);
        alteraContagem([&] {
            // The model and the column's position are taken once and used for both readings; row 0
            // is the count's single item.
            const QAbstractItemModel *m = detalhe->cxGrid1->model();
            const int coluna = detalhe->cxGrid1->columnIndex("VALOR");
            dlg.answer(platform::Yes);
            detalhe->B_Finaliza->click();
            // 12 counted at 2 make 24, the value that finalising writes to the item.
            valorFinalizado = m->index(0, coluna).data().toString();
            dlg.answer(platform::Yes);
            detalhe->B_Finaliza->click();
            valorDesfeito = m->index(0, coluna).data().toString();
            // The dataset is looked at as well as the grid, because it is the dataset's value that
            // would be written back with the item.
            valorNoItem = detalhe->Q_Item_Balanco->fieldByName("VALOR").asString();
            quandoAberta(item, [&] {
                digita(item->DBEdit2, "15");
                tab(item->DBEdit2);
                item->B_Grava->click();
                if (item->isVisible())
                    item->B_Sair->click();
            });
            detalhe->b_modifica->click();
        });
        // The first three texts are the question and success message of finalising and the
        // question of undoing. From the fourth on there has to be the success message of undoing
        // alone, so saving the item asked nothing.
        QCOMPARE(dlg.texts().mid(3).join("|"), QString(
                     "Desfeito com sucesso o processo de Finalização de Contagem de estoque para este Inventário!"));
        QCOMPARE(valorFinalizado, QString("24,000000"));
        QCOMPARE(valorDesfeito, QString("0,000000"));
        QCOMPARE(valorNoItem, QString("0"));
        // The new quantity is saved, and the value is 0.00 and not the 24 that finalising had
        // given it.
        QCOMPARE(sql("select quantidade_digitada || ' ' || valor from korva_mat.item_balanco where sequencial_balanco = 60"),
                 QString("15.000000 0.00"));
        QCOMPARE(situacao(60), QString("1"));
    }

    void ordemDasContagens_data() { tabelaOrdemDasContagens(); }
    void ordemDasContagens()
    {
        QFETCH(QString, outra);
        QFETCH(QStringList, textos);
        contagemParaFinalizar();
        outraContagemDoAlmoxarifado20(outra);
        platform::ScriptedDialogs dlg;
        if (textos.first().startsWith("Existe"))
            dlg.answer(platform::Yes);   // go on past an earlier open count
        // The queue matters: if an earlier count is still open, the "Yes" above takes the user
        // past that question and this "No" meets the confirmation. Otherwise this is the first
        // answer.
        dlg.answer(platform::No);        // but do not finalise
        vaiPara(60);
        alteraContagem([&] { detalhe->B_Finaliza->click(); });
        QCOMPARE(dlg.texts(), textos);
        QCOMPARE(situacao(60), QString("1"));
        // Whichever questions came up, nothing was finalised, so the stock of warehouse 20 has not
        // moved.
        QCOMPARE(estoque20(), QString("10"));
    }

    void contagemVazia_data() { tabelaContagemVazia(); }
    void contagemVazia()
    {
        QFETCH(int, codBar);
        QFETCH(bool, leitura);
        QFETCH(QString, texto);
        testdb::run(fx.olho, QStringLiteral("update korva_mat.parametro_materiais set codigo_barras_saida_material = %1 "
                                            "where codigo_empresa = 1").arg(codBar));
        // The reading has no item beside it, so the count is still empty of items but not of
        // readings; the text expected depends on this and on the setting.
        if (leitura)
            testdb::run(fx.olho, "insert into korva_mat.balanco_contagem_material values (99050, 50, 8, '8', 1, sysdate(), 'X', 'E1')");
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);
        vaiPara(50);
        alteraContagem([&] { detalhe->B_Finaliza->click(); });
        // Compares the first message only; whatever follows, the count has to stay pending.
        QCOMPARE(dlg.texts().value(0), texto);
        QCOMPARE(situacao(50), QString("0"));
    }

    void falhaDaRotinaVoltaSituacao()
    {
        // A typed item without a unit value: the routine refuses, the count stays as it was.
        contagemParaFinalizar("0");
        DialogosComTransacao dlg;
        dlg.answer(platform::Yes);
        QString caption, situacaoTela;
        vaiPara(60);
        alteraContagem([&] {
            detalhe->B_Finaliza->click();
            caption = detalhe->B_Finaliza->caption();
            situacaoTela = detalhe->DBText2->text();
        });
        // The confirmation and the error, with no success message between or after them.
        QCOMPARE(dlg.texts().size(), 2);
        QCOMPARE(dlg.shown[1].title, QString(".:: Erro ::."));
        // The message begins with the material concerned, so the user knows which item to correct,
        // and must not carry the database's own "ERROR" prefix.
        QVERIFY2(dlg.shown[1].text.startsWith("O material 8 - ") && !dlg.shown[1].text.contains("ERROR"),
                 qPrintable(dlg.shown[1].text));
        QVERIFY(dlg.emTransacao.isEmpty());   // rolled back before the text was looked up
        QCOMPARE(caption, QString("&Finalizar"));
        QCOMPARE(situacaoTela, QString("Iniciado"));
        QCOMPARE(situacao(60), QString("1"));
        // The stock is still 10: nothing the routine may have posted before it refused has been
        // kept.
        QCOMPARE(estoque20(), QString("10"));
        QVERIFY(!Data_Base().inTransaction());
    }

    // A receipt dated before the count, entered after material 8 was typed (against 10): before
    // finalising the user sees it and stops to recount, or goes on and the confirmation and
    // the posting count it (12 against 11).
    void estoqueMudadoPergunta_data()
    {
        QTest::addColumn<bool>("segue");
        QTest::newRow("stops to recount") << false;
        QTest::newRow("goes on") << true;
    }
    void estoqueMudadoPergunta()
    {
        QFETCH(bool, segue);
        contagemParaFinalizar();
        // One more unit, dated 5 December, raises the book stock from 10 to 11 after the item was
        // entered. The 12 counted are then a surplus of 1 and no longer of 2.
        testdb::run(fx.olho, "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, "
                             "codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento) values "
                             "(nextval('korva_mat.sq_movimento_estoque'), 8, 20, '2026-12-05', 1, 2, 'EN', 'TESTE')");
        const QString nome = sql("select nome from korva_mat.material where codigo_material = 8");
        platform::ScriptedDialogs dlg;
        // The first answer is for the question about the changed stock. The second is used only
        // when the user goes on and the usual confirmation follows.
        dlg.answer(segue ? platform::Yes : platform::No);
        dlg.answer(platform::Yes);
        vaiPara(60);
        alteraContagem([&] { detalhe->B_Finaliza->click(); });
        QCOMPARE(dlg.texts().value(0), "O estoque destes materiais mudou depois de contados:\n\n8 - " + nome
                                           + ": 10,000 na contagem, 11,000 agora\n\nDeseja finalizar assim mesmo? "
                                             "(Não: recontar antes)");
        QCOMPARE(situacao(60), QString(segue ? "2" : "1"));
        // The user stopped to recount, so there is neither a confirmation nor a posting to check.
        if (!segue)
            return;
        // Worked out against the stock as it is now: 12 - 11 = 1, at 2, makes 2,00.
        QCOMPARE(dlg.texts().value(1), QString("Deseja finalizar a contagem de Materiais?\n\nAjustes a lançar: 1 material(is).\n"
                                               "Faltas: 0, quantidade 0,000, valor 0,00.\nSobras: 1, quantidade 1,000, valor 2,00."));
        QCOMPARE(sql("select sum(quantidade) from korva_mat.movimento_estoque where sequencial_balanco = 60"), QString("1.000000"));
    }

    void desfazerRecusadoComPosteriorFinalizado()
    {
        contagemParaFinalizar();
        // Both situations are written straight into the table, without the finalising routine, so
        // no postings exist. The refusal depends on a later finalised count in the same warehouse,
        // not on the stock.
        testdb::run(fx.olho, "update korva_mat.balanco set situacao = 2 where sequencial_balanco = 60;"
                             "insert into korva_mat.balanco values (61, 61, '2026-12-12', 20, session_user, 1, 2)");
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::Yes);
        vaiPara(60);
        alteraContagem([&] { detalhe->B_Finaliza->click(); });
        // The first text is the question about undoing, answered with "Yes"; the refusal comes
        // after it and names the later count by its number.
        QCOMPARE(dlg.texts().value(1), QString("Não é possível Desfazer a operação. Existe um inventário com o numero 61, "
                                               "posterior a este, com o mesmo almoxarifado"));
        QCOMPARE(situacao(60), QString("2"));
    }

    void recusaContabilAbreInconsistencias()
    {
        // Count 4 of company 2: the online accounting refuses it. The application-wide handler
        // gets the error after the rollback and lists the pending rows in their viewer; nothing
        // of the routine is kept, and no pending row is left behind.
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::Yes);
        // Compared with the number at the end, so the check holds even if count 4 had postings
        // from the start.
        const QString estoqueAntes = sql("select count(*) from korva_mat.movimento_estoque where sequencial_balanco = 4");
        TF_Erro erro;
        // Starts as true, so the check further down also fails if the handler is never called.
        bool transacaoNoHandler = true;
        platform::HandlerGuard::setHandler([&](std::exception_ptr e) {
            transacaoNoHandler = Data_Base().inTransaction();
            erro.Translate(nullptr, e);
        });
        int linhas = -1;
        QString viewer;
        vaiPara(4);
        alteraContagem([&] {
            // the viewer, once it shows above the detail window
            QTimer poll;
            // The viewer opens modally from inside the click below, which returns only after it
            // has been closed. The timer is what looks at it and closes it in the meantime.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // The cast gives null for any other active window, such as the detail window
                // before the viewer appears; the timer then simply tries again 20 ms later.
                auto *v = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(QApplication::activeModalWidget());
                if (!v)
                    return;
                // Stopped before the viewer is read and closed, so that no further tick works on a
                // window that is on its way out.
                poll.stop();
                viewer = v->objectName();
                linhas = v->Q_Inconsistencia->recordCount();
                v->close();
            });
            poll.start(20);
            detalhe->B_Finaliza->click();
        });
        // Puts the collecting handler back, since the one above refers to variables that end with
        // this test.
        platform::HandlerGuard::setHandler([this](std::exception_ptr e) { fx.erros << platform::HandlerGuard::describe(e); });
        QVERIFY(!transacaoNoHandler);
        // Stays at -1 if the viewer never came up, so this covers both that it opened and that it
        // had rows to show.
        QVERIFY2(linhas > 0, qPrintable(viewer));
        // The pending rows were there for the viewer but must not be kept, or they would still
        // stand against the count after it was refused.
        QCOMPARE(sql("select count(*) from pkg_inconsistencia_contabil.gravada"), QString("0"));
        QCOMPARE(situacao(4), QString("1"));
        QCOMPARE(sql("select count(*) from korva_mat.movimento_estoque where sequencial_balanco = 4"), estoqueAntes);
    }
};

// The windows under test need a full QApplication, which this macro sets up before it runs the
// tests.
QTEST_MAIN(TestContagemBalanco)
#include "tst_contagem_balanco.moc"
