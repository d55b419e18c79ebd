// The stock count in the three languages of the host: the count list, the count detail window,
// item entry and the barcode station opened in Portuguese, Spanish and English (captions, a column
// title, a message answered through the dialog service, accelerators); the count sheet's PDF in
// each language, its captions neither cut nor over their data; and open windows following a
// change of language, the finalise/undo button by the count's situation included.

#include "../framework/Fixture.h"
#include "../support/Idioma.h"
#include "../support/ModalWatch.h"

#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreview.h"
#include "platform/services/ScriptedDialogs.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"
#include "stockcount/estacao/U_Balanco_Materiais_Contagem.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Contagem_Balanco_Detalhe_Item.h"
#include "stockcount/U_Imprime_Contagem_Balanco.h"

#include <QGroupBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace korva;
using teste::quandoAberta;

namespace {

// The text of the current language among the three.
int idiomaAtual = 1;
// Chooses by the language set last, at the moment of the call, so one assertion serves the three
// languages. Any value of idiomaAtual other than 1 or 2 gives the English text. The literals are
// read as UTF-8, which the accented captions need to compare equal.
QString em(const char *pt, const char *es, const char *en)
{
    return QString::fromUtf8(idiomaAtual == 1 ? pt : idiomaAtual == 2 ? es : en);
}

// Switches the program's dispatcher and the expectation of em() together. Changing the language by
// any other way would leave em() expecting the previous one, and correct captions would then fail.
void idioma(int n)
{
    usaIdioma(*DataModule_Library->siLangDispatcher_Main, n);
    idiomaAtual = n;
}

// Reads the titles from the model in the model's column order, so a comparison with a whole list
// checks number and order of the columns as well as their text.
QStringList titulos(const platform::DbGrid *grade)
{
    QStringList t;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        t << grade->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// Finds the column by its field name, so the check does not depend on where the column stands in
// the grid.
QString titulo(const platform::DbGrid *grade, const char *campo)
{
    return grade->model()->headerData(grade->columnIndex(QLatin1String(campo)), Qt::Horizontal).toString();
}

// Runs a program without a shell, so paths in the arguments need no quoting, and returns what it
// wrote to standard output. It waits at most 30 seconds, and error output is not returned.
QString executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Words of a PDF page that lie over one another on a line: "a" / "b" for each pair.
QStringList sobrepostas(const QString &bbox)
{
    // Left edge, top edge and right edge of a word, in the page's coordinates. The bottom edge is
    // not kept, because two words count as being on one line by their tops alone.
    struct Palavra {
        double x0, y0, x1;
        QString texto;
    };
    // Pages are taken one at a time because the coordinates start again on each page; words of two
    // pages put together would seem to overlap. The dot has to match line breaks, since a page
    // element spans many lines, and the lazy match stops at the first closing tag.
    static const QRegularExpression pagina(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Captures left, top, right and text, in that order. The bottom is matched but not captured,
    // so the text is group 4.
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QStringList out;
    for (auto p = pagina.globalMatch(bbox); p.hasNext();) {
        QList<Palavra> palavras;
        for (auto w = palavra.globalMatch(p.next().captured(1)); w.hasNext();) {
            const auto m = w.next();
            palavras.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
        }
        // Puts the words in reading order: tops more than 1 unit apart are different lines,
        // otherwise the left edge decides. With tops 100.0 and 100.6 and left edges 50 and 20, the
        // second word comes first. The loop below relies on this order, since it compares each
        // word with the next one only.
        std::sort(palavras.begin(), palavras.end(), [](const Palavra &a, const Palavra &b) {
            return qAbs(a.y0 - b.y0) > 1 ? a.y0 < b.y0 : a.x0 < b.x0;
        });
        // Written as i + 1 < size so that a page with no word or a single one gives no pair.
        for (qsizetype i = 0; i + 1 < palavras.size(); ++i) {
            const Palavra &a = palavras[i], &b = palavras[i + 1];
            // The slack of 0.1 lets words that merely touch pass. If the next word starts at
            // 120.1, one ending at 120.15 is accepted and one ending at 120.3 is reported.
            if (qAbs(a.y0 - b.y0) <= 1 && a.x1 > b.x0 + 0.1)
                out << a.texto + QStringLiteral(" / ") + b.texto;
        }
    }
    return out;
}

const char *const Estacao = "ESTACAO_IDIOMA";

} // namespace

// The tests share one database and one language setting, so each starts from the rows init()
// restores and ends with cleanup() going back to Portuguese. A test sets the language, calls
// abreLista() to make the windows, then works inside alteraContagem() and abreItem(), which open
// the detail window and, within it, item entry.
class TestIdiomasContagem : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<QWidget> dono;   // owner of the shared search dialogs
    // Made by abreLista() for each test and destroyed in cleanup(), so no window made in one
    // language is carried into the next test.
    std::unique_ptr<TF_Contagem_Balanco> lista;
    // This pointer and the next are not owned here. They are taken from the list window in
    // abreLista() and must not be used after lista is reset, until the next call sets them again.
    TF_Contagem_Balanco_Detalhe *detalhe = nullptr;
    TF_Contagem_Balanco_Detalhe_Item *item = nullptr;
    // Receives the PDFs of all the languages; it is removed with the test object.
    QTemporaryDir dir;

    // Changes rows directly, behind the windows' datasets. A dataset that is already open has to
    // be closed and opened again to show the change, as folhaDeContagem() does with Q_Balanco.
    void run(const QString &s) { testdb::run(fx.olho, s); }
    // Types as a user would, with key events, over whatever the field held: the selection makes
    // the first key replace the old text. Focus stays in the field, so a caller that wants the
    // value checked must send the Tab itself.
    static void digita(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The count list, shown in the language of the moment, on a count.
    void abreLista(int sequencial)
    {
        // The language has to be chosen before this call when a test is about windows created in
        // it. A change made afterwards tests the other path, the translation of windows that
        // already exist.
        lista = std::make_unique<TF_Contagem_Balanco>();
        detalhe = lista->F_Contagem_Balanco_Detalhe;
        item = detalhe->F_Contagem_Balanco_Detalhe_Item;
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
        // Positions the list on the wanted count, since the detail window and the printed sheet
        // work on the record the list's dataset stands on.
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {sequencial}));
    }
    // Opens the detail window on the current count, runs the steps in it and closes it. Results
    // are handed out through variables the steps capture by reference, ready to compare when this
    // returns.
    void alteraContagem(std::function<void()> passos)
    {
        // Registered before the click, because the click does not return until the window has
        // closed. The steps are captured by value, as they run later from the callback.
        quandoAberta(detalhe, [this, passos] {
            passos();
            // Steps may have closed the window themselves; Exit is clicked only if it is still
            // open.
            if (detalhe->isVisible())
                detalhe->B_Sair->click();
        });
        lista->B_Altera->click();
    }
    // The same scheme for item entry, called from within the steps of alteraContagem(). The button
    // passed decides whether an item is added or the current one modified.
    void abreItem(platform::SpeedButton *comando, std::function<void()> passos)
    {
        quandoAberta(item, [this, passos] {
            passos();
            if (item->isVisible())
                item->B_Sair->click();
        });
        comando->click();
    }

    // What the list, the detail window and item entry show in the current language, the
    // finalise/undo button as the count's situation has it.
    void confereTextos(bool finalizada)
    {
        // Reads the windows directly, so it can be repeated after each change of language without
        // opening anything again. It compares with the language set last by idioma().
        QCOMPARE(lista->windowTitle(), em("Balanço de Materiais", "Inventario de Materiales", "Materials Stock Count"));
        QCOMPARE(titulo(lista->DBGrid1, "NUMERO_CONTAGEM"), em("Nº Contagem", "Nº Conteo", "Count No."));
        QCOMPARE(detalhe->windowTitle(), em("Detalhes do Balanço de Materiais", "Detalles del Inventario de Materiales",
                                            "Materials Stock Count Details"));
        QCOMPARE(detalhe->lblAlmoxarifado->text(), em("Almoxarifado", "Almacén", "Warehouse"));
        QCOMPARE(titulo(detalhe->cxGrid1, "QUANTIDADE"), em("Conferida", "Contada", "Counted"));
        QCOMPARE(detalhe->b_adiciona->caption(), em("&Adiciona", "&Agregar", "&Add"));
        // The caller states the situation; it is not read from the window, so a button left in the
        // wrong state fails here. Portuguese and Spanish share the caption "&Finalizar", so
        // between those two it is the hint, "Inventário" or "Inventario", that shows the change.
        if (finalizada) {
            QCOMPARE(detalhe->B_Finaliza->caption(), em("&Desfazer", "&Deshacer", "&Undo"));
            QCOMPARE(detalhe->B_Finaliza->hint(), em("Desfazer Inventário", "Deshacer Inventario", "Undo Stock Count"));
        } else {
            QCOMPARE(detalhe->B_Finaliza->caption(), em("&Finalizar", "&Finalizar", "&Finalize"));
            QCOMPARE(detalhe->B_Finaliza->hint(), em("Finalizar Inventário", "Finalizar Inventario", "Finalize Stock Count"));
        }
        QCOMPARE(item->windowTitle(), em("Detalhes Item Balanço", "Detalles del Ítem de Inventario", "Stock Count Item Details"));
        QCOMPARE(item->lblQuantidade[0]->text(), em("Quantidade1", "Cantidad1", "Quantity1"));
        QCOMPARE(item->b_material->hint(), em("Pesquisa materiais (F3)", "Buscar materiales (F3)", "Search materials (F3)"));
    }

private slots:
    void initTestCase()
    {
        // Set before the fixture opens and before any window exists, so code that reads the
        // variable at start-up already finds this station name.
        qputenv("ClientName", Estacao);
        fx.open();
        fx.dm->SetEmpresa(1);
        // The row for the session's user goes in first, because count 80 names session_user; on
        // conflict lets it pass when the user is already there.
        run("insert into korva.usuario values (session_user, 'Usuário de Teste') on conflict do nothing;"
            "insert into korva_mat.almoxarifado values (20, 1, 'Almoxarifado de Teste', 'S');"
            // a pending count of warehouse 1 without items
            "insert into korva_mat.balanco values (80, 80, '2026-12-14', 1, session_user, 1, 0)");
        // The search dialogs are shared and made once for the whole suite, before any list window.
        // janelas() reaches them through the global F_PesquisaGlobal.
        dono = std::make_unique<QWidget>();
        CreateSearchDialogs(dono.get());
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of creation: the windows, then the search dialogs while
        // their owner still exists, then the owner, and the database last.
        lista.reset();
        ReleaseSearchDialogs();
        dono.reset();
        fx.close();
    }
    void init()
    {
        // Errors gathered earlier are dropped, so that cleanup() reports only those of the test
        // about to run.
        fx.erros.clear();
        // Restores what the tests alter. Company 1 is set to require barcode counting, which the
        // refusal of typed material 7 depends on. The items of count 81 are deleted before the
        // count itself, and the stock movements of warehouse 20 go too, so the stock of 10
        // inserted by the last test is not added to an earlier one. Count 80 returns to pending,
        // in warehouse 1.
        run("update korva_mat.parametro_materiais set codigo_barras_saida_material = 1 where codigo_empresa = 1;"
            "delete from korva_mat.balanco_contagem_material where id_balanco = 80;"
            "delete from korva_mat.item_balanco where sequencial_balanco in (80, 81);"
            "delete from korva_mat.movimento_estoque where codigo_almoxarifado = 20;"
            "delete from korva_mat.balanco where sequencial_balanco = 81;"
            "update korva_mat.balanco set situacao = 0, codigo_almoxarifado = 1 where sequencial_balanco = 80");
    }
    void cleanup()
    {
        // The windows go before the language changes back, so they are not translated again just
        // to be destroyed. The check for errors comes last because a failing QVERIFY2 returns at
        // once and would skip the steps after it.
        lista.reset();
        idioma(1);   // later tests see Portuguese
        QVERIFY2(fx.erros.isEmpty(), qPrintable(fx.erros.join('\n')));
    }

    void janelas_data()
    {
        // The numbers are the ones idioma() takes. folhaDeContagem_data() uses the same rows.
        QTest::addColumn<int>("n");
        QTest::newRow("Português") << 1;
        QTest::newRow("Español") << 2;
        QTest::newRow("English") << 3;
    }
    void janelas()
    {
        QFETCH(int, n);
        idioma(n);   // the windows are made in the language
        abreLista(80);

        // ---- count list
        QCOMPARE(lista->windowTitle(), em("Balanço de Materiais", "Inventario de Materiales", "Materials Stock Count"));
        // Compares the whole list, so an added, missing or moved column fails as well as an
        // untranslated title.
        QCOMPARE(titulos(lista->DBGrid1),
                 QStringList({em("Nº Contagem", "Nº Conteo", "Count No."), em("Data", "Fecha", "Date"),
                              em("Almoxarifado", "Almacén", "Warehouse"), em("Nome", "Nombre", "Name"),
                              em("Situação", "Situación", "Status"), em("Usuário", "Usuario", "User"),
                              em("Estoque", "Exist.", "Stock")}));
        // the situation is the view's word in every language
        QCOMPARE(lista->Q_Balanco->fieldByName("DESCRICAO_SITUACAO").asString(), QString("Pendente"));
        // Each translation brings its own accelerator letters, such as &Sair, &Salir and E&xit, so
        // a clash can arise in one language only and is looked for in each.
        QCOMPARE(aceleradoresRepetidos(lista.get()), QStringList());

        // ---- count detail window and item entry, on a pending count
        platform::ScriptedDialogs dlg;
        // Texts are collected while the windows are open and compared after they have closed.
        QStringList repetidosDetalhe, repetidosItem;
        QString almoxarifado, checkBox, finaliza, finalizaHint, imprime, codBar, adiciona, conferida, situacao;
        QStringList tituloPesquisa;
        // Starting values that cannot pass: if the lookup never opens, achados stays at -1 instead
        // of the expected 1, and the width of 0 is under the minimum of 120.
        int achados = -1, larguraBusca = 0;
        QString mensagemDetalhe, tituloItem, quantidade1, unidade, valorUnitario, lupa, mensagemItem;
        alteraContagem([&] {
            almoxarifado = detalhe->lblAlmoxarifado->text();
            situacao = detalhe->lblSituacao->text();
            checkBox = detalhe->DBCheckBox1->text();
            finaliza = detalhe->B_Finaliza->caption();
            finalizaHint = detalhe->B_Finaliza->hint();
            imprime = detalhe->B_Print->caption();
            codBar = detalhe->btnCodBar->caption();
            adiciona = detalhe->b_adiciona->caption();
            conferida = titulo(detalhe->cxGrid1, "QUANTIDADE");
            repetidosDetalhe = aceleradoresRepetidos(detalhe);
            // a warehouse that is not active
            digita(detalhe->DBEdit13, "3");
            // Leaving the field makes the window check the code. The refusal is the first message
            // in dlg, hence index 0; value() gives an empty text if there was none, which fails
            // the comparison later.
            QTest::keyClick(detalhe->DBEdit13, Qt::Key_Tab);
            mensagemDetalhe = dlg.texts().value(0);
            // the warehouse lookup: its columns titled in the language, the statement's aliases kept
            ModalWatch pesquisa([&](QWidget *) {
                tituloPesquisa = titulos(F_PesquisaGlobal->DBGrid1);
                larguraBusca = F_PesquisaGlobal->Word_Search->width();
                // The fragment is typed and searched with Return; one warehouse is expected to
                // match, counted before the lookup is cancelled.
                QTest::keyClicks(F_PesquisaGlobal->Word_Search, "manut");
                QTest::keyClick(F_PesquisaGlobal->Word_Search, Qt::Key_Return);
                achados = F_PesquisaGlobal->Query->recordCount();
                F_PesquisaGlobal->B_Cancela->click();
            });
            // The watch above has to exist before this key, because the lookup is handled while
            // the key press is still being processed.
            QTest::keyClick(detalhe->DBEdit13, Qt::Key_F3);
            // Drops the edit that put warehouse 3 in the count, so that item entry starts from the
            // count as stored.
            lista->Q_Balanco->cancel();
            abreItem(detalhe->b_adiciona, [&] {
                tituloItem = item->windowTitle();
                quantidade1 = item->lblQuantidade[0]->text();
                unidade = item->lblUnidade[2]->text();
                valorUnitario = item->lblValorUnitario->text();
                lupa = item->b_material->hint();
                repetidosItem = aceleradoresRepetidos(item);
                digita(item->DBEdit1, "7");   // counted by barcode only, in company 1
                QTest::keyClick(item->DBEdit1, Qt::Key_Tab);
                // Index 1 because the warehouse refusal is already in the same list. An extra
                // message in between would shift it and fail the comparison.
                mensagemItem = dlg.texts().value(1);
                dlg.answer(platform::No);   // nothing to keep
            });
        });
        QCOMPARE(detalhe->windowTitle(), em("Detalhes do Balanço de Materiais", "Detalles del Inventario de Materiales",
                                            "Materials Stock Count Details"));
        QCOMPARE(almoxarifado, em("Almoxarifado", "Almacén", "Warehouse"));
        QCOMPARE(situacao, em("Situação", "Situación", "Status"));
        QCOMPARE(checkBox, em("Atualiza Estoque", "Actualiza Existencias", "Update Stock"));
        QCOMPARE(finaliza, em("&Finalizar", "&Finalizar", "&Finalize"));
        QCOMPARE(finalizaHint, em("Finalizar Inventário", "Finalizar Inventario", "Finalize Stock Count"));
        QCOMPARE(imprime, em("&Imprime", "&Imprimir", "&Print"));
        QCOMPARE(codBar, em("&CodBar", "&CodBar", "&Barcode"));
        QCOMPARE(adiciona, em("&Adiciona", "&Agregar", "&Add"));
        QCOMPARE(conferida, em("Conferida", "Contada", "Counted"));
        QCOMPARE(repetidosDetalhe, QStringList());
        QCOMPARE(tituloPesquisa, QStringList({em("Nome", "Nombre", "Name"), em("Código", "Código", "Code")}));
        QCOMPARE(achados, 1);
        QVERIFY2(larguraBusca >= 120, qPrintable(QString::number(larguraBusca)));   // room to see what is typed
        QCOMPARE(mensagemDetalhe, em("Almoxarifado não cadastrado ou não esta ativo !",
                                     "¡Almacén no registrado o no está activo!", "Warehouse not registered or not active!"));

        QCOMPARE(tituloItem, em("Detalhes Item Balanço", "Detalles del Ítem de Inventario", "Stock Count Item Details"));
        QCOMPARE(quantidade1, em("Quantidade1", "Cantidad1", "Quantity1"));
        QCOMPARE(unidade, em("Unid.", "Unid.", "Unit"));
        QCOMPARE(valorUnitario, em("Valor Unitário", "Valor Unitario", "Unit Value"));
        QCOMPARE(lupa, em("Pesquisa materiais (F3)", "Buscar materiales (F3)", "Search materials (F3)"));
        QCOMPARE(repetidosItem, QStringList());
        QCOMPARE(mensagemItem, em("Atenção! Para este material é obrigatório a contagem por Código de Barras!",
                                  "¡Atención! ¡Para este material es obligatorio el conteo por Código de Barras!",
                                  "Attention! This material must be counted by Barcode!"));

        // ---- barcode station
        platform::ScriptedDialogs leituras;
        // Given the list's data source, so the station works on count 80, where the list stands.
        // The list is its parent, but the unique_ptr destroys it at the end of this test, before
        // cleanup() destroys the list.
        auto estacao = std::make_unique<TF_Balanco_Materiais_Contagem>(lista->DS_Balanco, lista.get());
        estacao->show();
        // Keys are typed further down, so the test waits until the station is really the active
        // window; activation is not immediate after show().
        QTRY_VERIFY(QApplication::activeWindow() == estacao.get());
        QCOMPARE(estacao->windowTitle(), em("Balanço de Materiais - Contagem", "Inventario de Materiales - Conteo",
                                            "Materials Stock Count - Counting"));
        QCOMPARE(estacao->lblCodBarras->text(), em("Código Barras", "Código de Barras", "Barcode"));
        QCOMPARE(estacao->lblLido->text(), em("Lido", "Leído", "Read"));
        QCOMPARE(estacao->rgEstacaoLeituraItens->button(0)->text(),
                 em("Desta Estação de Trabalho", "De esta Estación de Trabajo", "This Workstation"));
        QCOMPARE(estacao->gbLeituras->title(), em(" Leituras ", " Lecturas ", " Readings "));
        QCOMPARE(titulo(estacao->view_MateriaisContagem, "quantidade_contagem"), em("Quantidade", "Cantidad", "Quantity"));
        QCOMPARE(estacao->B_Sair->caption(), em("&Sair", "&Salir", "E&xit"));
        QCOMPARE(aceleradoresRepetidos(estacao.get()), QStringList());
        QTest::keyClicks(estacao->cxTextCodBarras, "abc");
        QTest::keyClick(estacao->cxTextCodBarras, Qt::Key_Return);
        // "abc" is no valid label: the expected message is the failure, a line break and the text
        // that was read. Comparing the full list also proves that no other message was shown.
        QCOMPARE(leituras.texts(), QStringList{em("Falha ao obter o Material na leitura da etiqueta!",
                                                  "¡Falla al obtener el Material en la lectura de la etiqueta!",
                                                  "Failed to get the Material when reading the label!")
                                               + "\n" + em("Etiqueta lida: abc", "Etiqueta leída: abc", "Label read: abc")});
    }

    void folhaDeContagem_data() { janelas_data(); }
    void folhaDeContagem()
    {
        // Count 1 of the demo: finalised, warehouse 1, thirty items.
        QFETCH(int, n);
        // Set before the windows are made, as in janelas(), so the sheet comes from windows
        // created in the language.
        idioma(n);
        abreLista(1);
        QString tituloPreview;
        alteraContagem([&] {
            // Takes the title only from a report preview. If some other modal window opened
            // instead, the title would stay empty and the comparison below would fail.
            ModalWatch preview([&](QWidget *w) {
                if (auto *p = qobject_cast<platform::report::ReportPreview *>(w))
                    tituloPreview = p->windowTitle();
            });
            detalhe->B_Print->click();
        });
        QCOMPARE(tituloPreview, em("Contagem Balanço : 1", "Conteo de Inventario : 1", "Stock Count : 1"));

        // The detail window has closed by now, so its item query is opened again for count 1. It
        // is closed first so that the new parameter takes effect on opening, and it must be open
        // when the sheet is prepared.
        detalhe->Q_Item_Balanco->close();
        detalhe->Q_Item_Balanco->param("SEQUENCIAL_BALANCO").setAsFloat(1);
        detalhe->Q_Item_Balanco->open();
        TF_Imprime_Contagem_Balanco folha(detalhe->Q_Item_Balanco, lista->Q_Balanco);
        folha.setContagem("1");
        // The language number is in the name because the three runs share the folder.
        const QString arquivo = dir.filePath(QStringLiteral("contagem_%1.pdf").arg(n));
        QVERIFY(platform::report::ReportPdfWriter::write(folha.Prepara(), arquivo));
        // The variable holds a path prefix, not a folder: with "/tmp/folha" the Spanish sheet is
        // kept as /tmp/folha_2.pdf. QFile::copy does not overwrite, so a file already there stays
        // as it was.
        if (qEnvironmentVariableIsSet("KORVA_GUARDA_PDF"))
            QFile::copy(arquivo, qEnvironmentVariable("KORVA_GUARDA_PDF") + QStringLiteral("_%1.pdf").arg(n));
        // The -layout option keeps text that is side by side on the page on one line of output,
        // which the patterns below need, as they expect captions and data in order with only white
        // space between. The final "-" sends the text to standard output, where executa() reads
        // it.
        const QString texto = executa("pdftotext", {"-layout", arquivo, "-"});
        QVERIFY2(texto.contains(em("Contagem Balanço : 1", "Conteo de Inventario : 1", "Stock Count : 1")), qPrintable(texto));
        // The date keeps the form day/month/year in the three languages; only the captions around
        // it change.
        QVERIFY2(texto.contains(QRegularExpression(em("Data :", "Fecha :", "Date :") + "\\s+31/10/2026\\s+"
                                                   + em("Almoxarifado :", "Almacén :", "Warehouse :")
                                                   + "\\s+Almoxarifado Central\\s+" + em("Usuário :", "Usuario :", "User :"))),
                 qPrintable(texto));
        // One pattern for the whole heading row, so the order of the columns is checked too. "Un."
        // is the same in every language here, although item entry says "Unit" in English.
        const QString colunas = QStringList{em("Código", "Código", "Code"), "Material", em("Estoque", "Existencias", "Stock"),
                                            em("Conferida", "Contada", "Counted"), em("Diferença", "Diferencia", "Difference"),
                                            em("Valor", "Valor", "Value"), em("Qtdade1", "Cant.1", "Qty1"), "Un\\.",
                                            em("Qtdade2", "Cant.2", "Qty2"), "Un\\.", em("Qtdade3", "Cant.3", "Qty3"), "Un\\."}
                                    .join("\\s+");
        QVERIFY2(texto.contains(QRegularExpression(colunas)), qPrintable(texto));
        // The word boundary keeps a total such as 300 from passing as 30.
        QVERIFY2(texto.contains(QRegularExpression(em("Total de Itens :", "Total de Ítems :", "Total Items :") + "\\s+30\\b")),
                 qPrintable(texto));
        // the count's situation, storage addresses, pages "n of m", shortages and surpluses,
        // signature lines
        for (const QString &esperado :
             {em("Situação :", "Situación :", "Status :") + "\\s+" + em("Finalizado", "Finalizado", "Finalized"),
              em("Endereço :", "Ubicación :", "Location :") + "\\s+Rua A - Prateleira",
              em("Página:", "Página:", "Page:") + "\\s+1 " + em("de", "de", "of") + " \\d",
              em("Faltas :", "Faltantes :", "Shortages :") + "\\s+-[\\d.,]+\\s+-[\\d.,]+\\s+"
                  + em("Itens com falta :", "Ítems con faltante :", "Items short :") + "\\s+\\d+",
              em("Sobras :", "Sobrantes :", "Surpluses :") + "\\s+[\\d.,]+\\s+[\\d.,]+\\s+"
                  + em("Itens com sobra :", "Ítems con sobrante :", "Items over :") + "\\s+\\d+",
              em("Contador", "Contador", "Counter") + "\\s+" + em("Conferente", "Verificador", "Checker") + "\\s+Supervisor",
              em("Data :", "Fecha :", "Date :") + " ____/____/________"})
            QVERIFY2(texto.contains(QRegularExpression(esperado)), qPrintable(esperado + "\n" + texto));
        // every caption clear of its neighbours and of its data, on every page
        const QStringList juntas = sobrepostas(executa("pdftotext", {"-bbox", arquivo, "-"}));
        QVERIFY2(juntas.isEmpty(), qPrintable(juntas.join('\n')));

        // the blind sheet, and the question that offers it for a count not finalised
        folha.setFolha(TF_Imprime_Contagem_Balanco::Folha::Cega);
        const QString cega = dir.filePath(QStringLiteral("cega_%1.pdf").arg(n));
        // Prepara() is called a second time on the same object, and the sheet chosen just before
        // decides what it builds. A separate file keeps the full sheet intact.
        QVERIFY(platform::report::ReportPdfWriter::write(folha.Prepara(), cega));
        const QString textoCega = executa("pdftotext", {"-layout", cega, "-"});
        QVERIFY2(textoCega.contains(em("Contagem Balanço (às cegas) : 1", "Conteo de Inventario (a ciegas) : 1",
                                       "Stock Count (blind) : 1")),
                 qPrintable(textoCega));
        // The heading goes straight from the unit to the counted quantity, so a stock, difference
        // or value column left between them would break the match.
        QVERIFY2(textoCega.contains(QRegularExpression(QStringList{em("Código", "Código", "Code"), "Material", "Un\\.",
                                                                   em("Quantidade contada", "Cantidad contada", "Quantity counted")}
                                                           .join("\\s+"))),
                 qPrintable(textoCega));
        const QStringList juntasCega = sobrepostas(executa("pdftotext", {"-bbox", cega, "-"}));
        QVERIFY2(juntasCega.isEmpty(), qPrintable(juntasCega.join('\n')));
        // The question is for a count not finalised, so count 1 is taken out of that situation
        // directly in the table.
        run("update korva_mat.balanco set situacao = 1 where sequencial_balanco = 1");
        // The open dataset still holds the old situation. It is opened again to read the new one,
        // and located again because reopening does not keep the position.
        lista->Q_Balanco->close();
        lista->Q_Balanco->open();
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {1}));
        platform::ScriptedDialogs perguntas;
        // Queued before the question appears. Cancel chooses neither the blind sheet nor the full
        // one, as only the wording is under test.
        perguntas.answer(platform::Cancel);
        TF_Imprime_Contagem_Balanco aberta(detalhe->Q_Item_Balanco, lista->Q_Balanco);
        aberta.Visualiza();
        // Puts count 1 back as finalised, since init() does not restore it and the next language
        // starts from it. This is done before the comparison, which would return early on failure.
        run("update korva_mat.balanco set situacao = 2 where sequencial_balanco = 1");
        QCOMPARE(perguntas.texts(),
                 QStringList{em("Imprimir a folha às cegas para os contadores (sem estoque, diferença e valor)?\n"
                                "Sim: folha às cegas.  Não: folha completa.",
                                "¿Imprimir la hoja a ciegas para los contadores (sin existencias, diferencia ni valor)?\n"
                                "Sí: hoja a ciegas.  No: hoja completa.",
                                "Print the blind sheet for the counters (without stock, difference and value)?\n"
                                "Yes: blind sheet.  No: full sheet.")});
    }

    void trocaDeIdiomaComJanelasAbertas()
    {
        // Count 81 of warehouse 20, started, one typed item: it can be finalised.
        run("insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, codigo_almoxarifado, data, "
            "quantidade, custo_unitario, origem, documento) values (nextval('korva_mat.sq_movimento_estoque'), 8, 20, "
            "'2026-11-01', 10, 2, 'EN', 'TESTE');"
            "insert into korva_mat.balanco values (81, 81, '2026-12-10', 20, session_user, 1, 1);"
            "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
            "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade, "
            "quantidade_estoque, valor_unitario, valor, origem) values (99081, 81, 8, 'PC', 12, 0, 0, 12, 10, 2, 0, 'M')");
        // Made in Portuguese, the language cleanup() leaves, so what follows tests windows that
        // already exist being translated.
        abreLista(81);
        platform::ScriptedDialogs dlg;
        // Queued now and used only when B_Finaliza asks, well after the item window has closed.
        dlg.answer(platform::Yes);   // finalise
        QString finalizada;
        alteraContagem([&] {
            // Item entry is kept open during the changes, so the list, the detail window and item
            // entry are all on screen when the language switches.
            abreItem(detalhe->b_modifica, [&] {
                // Ends on English, and the language stays so: the finalisation that follows is
                // carried out, and its messages are expected, in English.
                for (int n : {1, 2, 3}) {
                    idioma(n);
                    confereTextos(false);
                }
            });
            // in English, the count is finalised: the button turns to undoing
            detalhe->B_Finaliza->click();
            finalizada = detalhe->DBText2->text();
            confereTextos(true);
            // Translating the window again must keep the undo texts. Going back to the button's
            // initial caption would offer to finalise a count that is already finalised.
            idioma(2);
            confereTextos(true);
            idioma(1);
            confereTextos(true);
        });
        // Stock 10 against 12 counted is a surplus of 2, and at a unit value of 2 it is worth 4.
        // The figures keep the decimal comma inside the English message: 2,000 and 4,00.
        QCOMPARE(dlg.texts(), (QStringList{"Do you want to finalize the Materials count?\n\nAdjustments to post: 1 material(s).\n"
                                           "Shortages: 0, quantity 0,000, value 0,00.\nSurpluses: 1, quantity 2,000, value 4,00.",
                                           "The stock counting process of this Stock Count was finalized successfully!"}));
        QCOMPARE(finalizada, QString("Finalizado"));   // the stored word, untranslated
        // Confirms that the finalisation reached the table and not just the window.
        QCOMPARE(fx.sql("select situacao from korva_mat.balanco where sequencial_balanco = 81"), QString("2"));
        // back in Portuguese: the source texts again, also in the window that was closed
        QCOMPARE(titulos(detalhe->cxGrid1).mid(0, 5),
                 (QStringList{"Material", "Nome", "Endereço", "Estoque", "Conferida"}));
        QCOMPARE(item->windowTitle(), QString("Detalhes Item Balanço"));
    }
};

// Creates the QApplication that the windows need and runs the slots. The moc output is included
// after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestIdiomasContagem)
#include "tst_idiomas_contagem.moc"
