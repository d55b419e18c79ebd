// The framework's windows in the user's language: the browse window, the record editor, the
// lookups, the filter builder, the error window and the inconsistency viewer show their captions,
// hints, column titles and messages in Portuguese, Spanish or English, with no accelerator
// shared; a lookup still searches with the operator the user picked; open windows switch at once
// and come back to Portuguese.

#include "Fixture.h"
#include "JanelasTeste.h"

#include "../support/Idioma.h"
#include "../support/ModalWatch.h"

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/Listagens.h"
#include "search/U_FiltroGlobal.h"
#include "search/U_PesquisaGlobal2.h"
#include "search/U_PesquisaGlobal5Report.h"

#include "platform/dataset/Query.h"
#include "platform/services/ScriptedDialogs.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace korva;
using teste::quandoAberta;

namespace {

// 1 is Portuguese, 2 Spanish and 3 English. It is written by idioma() and read by t(), which lets
// the expected texts be written without passing the language along.
int idiomaAtual = 1;

// The text the user sees in the language of the current row.
QString t(const char *pt, const char *es, const char *en)
{
    // Any value other than 2 or 3 gives Portuguese. The literals are decoded as UTF-8 for their
    // accents. Callers join several captions with '|' and split the result, so the parts must be
    // in the same order in all three languages.
    return QString::fromUtf8(idiomaAtual == 2 ? es : idiomaAtual == 3 ? en : pt);
}

// Keeps the box's order, because the lookup picks an operator by its position.
QStringList itens(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Separators have no caption to compare and are left out, so positions in the result are not
// positions in the menu.
QStringList textos(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

// Reads the grid's model, so a search is judged by the rows it left in the grid.
QStringList coluna(const platform::DbGrid *grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

} // namespace

// Most tests here run once per language and set it before building their window. Modal windows
// hold up the test until they close, so a callback gathers the texts while the window is open and
// the comparisons follow afterwards. They stay out of the callback because a failing QCOMPARE
// returns only from the function it stands in, which there would be the lambda.
class TestIdiomaFramework : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<teste::TF_Lista> lista;

    // Changes the expected language and the program's language together. If only one moved, t()
    // would compare against the wrong texts.
    void idioma(int language)
    {
        idiomaAtual = language;
        usaIdioma(*fx.dm->siLangDispatcher_Main, language);
    }
    // The rows shared by the data functions; the number is the one idioma() takes.
    static void idiomas()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("pt") << 1;
        QTest::newRow("es") << 2;
        QTest::newRow("en") << 3;
    }
    // Builds the window in the language set at that moment, so a test calls idioma() first unless
    // it means to switch with the window open.
    void abreLista()
    {
        lista = std::make_unique<teste::TF_Lista>();
        lista->show();
        QVERIFY(QTest::qWaitForWindowActive(lista.get()));
    }

private slots:
    void initTestCase() { fx.open(teste::EsquemaTeste); }
    void cleanupTestCase() { fx.close(); }
    void init()
    {
        // The names suit the lookup test: only Areia contains "ar", and both Areia and Brita end
        // in "a".
        testdb::run(fx.olho, "delete from public.t_item_uso; delete from public.t_item;"
                             "insert into public.t_item values (1, 'Cimento', 10, null), (2, 'Areia', 5, null),"
                             " (3, 'Brita', 0, 'x')");
        // Null rights allow everything, so the browse window shows "&Altera" and not its view-only
        // caption.
        fx.direitos({}, {}, {});
        fx.erros.clear();
    }
    void cleanup()
    {
        // The window goes before the language is put back, so it is not retranslated on its way
        // out.
        lista.reset();
        idioma(1);   // later tests see Portuguese
        QCOMPARE(fx.erros, QStringList());
    }

    void browseWindow_data() { idiomas(); }
    void browseWindow()
    {
        QFETCH(int, language);
        idioma(language);
        abreLista();
        auto texts = [](const QList<platform::SpeedButton *> &buttons) {
            QStringList out;
            for (auto *b : buttons)
                out << b->text();
            return out;
        };
        // The ampersand marks the accelerator. English uses "E&xit" because "&Edit" in the same
        // window already takes the E.
        QCOMPARE(texts({lista->B_Novo, lista->B_Altera, lista->B_Exclui, lista->B_Filtro, lista->B_Print, lista->B_Sair}),
                 t("&Novo|&Altera|&Exclui|&Filtro|&Imprime|&Sair", "&Nuevo|&Modificar|&Eliminar|&Filtro|&Imprimir|&Salir",
                   "&New|&Edit|&Delete|&Filter|&Print|E&xit")
                     .split('|'));
        QCOMPARE(lista->B_Print->hint(),
                 t("Imprime relatório de conferência", "Imprime un listado de verificación", "Prints a listing for checking"));
        QCOMPARE(lista->B_Altera->hint(), t("Altera o registro corrente", "Modifica el registro actual", "Edits the current record"));
        // The popup repeats the buttons' captions in the same order and adds a last entry without
        // an accelerator.
        QCOMPARE(textos(lista->PopupMenu1),
                 t("&Novo|&Altera|&Exclui|&Filtro|&Imprime|&Sair|Permissões",
                   "&Nuevo|&Modificar|&Eliminar|&Filtro|&Imprimir|&Salir|Permisos",
                   "&New|&Edit|&Delete|&Filter|&Print|E&xit|Permissions")
                     .split('|'));
        QCOMPARE(lista->windowTitle(), QString("Itens de Teste"));   // the derived window's own
        // The helper lists accelerators claimed more than once, so an empty list means that none
        // clash.
        QCOMPARE(aceleradoresRepetidos(lista.get()), QStringList());

        // The listing is titled in the language.
        QStringList titulos;
        Listagens l;
        l.dataGrid = [&](platform::DbGrid &, const QString &titulo) { titulos << titulo; };
        const Listagens anterior = SetListagens(l);
        lista->B_Print->click();
        // Put back before the comparison: a failed QCOMPARE leaves the test at once, and the hook
        // refers to the local titulos.
        SetListagens(anterior);
        // English puts the word after the window's title, so the whole phrase is translated and
        // not just a prefix. The title inside it stays as the derived window set it.
        QCOMPARE(titulos, QStringList{t("Listagem Itens de Teste", "Listado Itens de Teste", "Itens de Teste Listing")});
    }

    void recordEditor_data() { idiomas(); }
    void recordEditor()
    {
        QFETCH(int, language);
        idioma(language);
        abreLista();
        teste::TF_Item *item = lista->F_Item;
        QStringList botoes, dicas, menu, repetidos;
        platform::ScriptedDialogs dialogs;
        // Queued before the editor opens, because the question comes up inside the button click
        // further down, while the test waits.
        dialogs.answer(platform::No);   // the close question: changes discarded
        // The callback has to be in place before B_Novo is clicked: that click opens the editor,
        // and the callback both reads it and closes it.
        quandoAberta(item, [&] {
            for (auto *b : {item->B_Novo, item->B_Grava, item->B_Sair}) {
                botoes << b->text();
                dicas << b->hint();
            }
            menu = textos(item->PopupMenu1);
            repetidos = aceleradoresRepetidos(item);
            item->B_Sair->click();   // a new record holds its new code: asked
        });
        lista->B_Novo->click();
        QCOMPARE(botoes, t("&Novo|&Grava|&Sair", "&Nuevo|&Guardar|&Salir", "&New|&Save|E&xit").split('|'));
        QCOMPARE(dicas.first(), t("Grava e insere um novo registro", "Guarda e inserta un nuevo registro",
                                  "Saves and inserts a new record"));
        QCOMPARE(dicas.last(), t("Fechar a tela", "Cerrar la pantalla", "Close the window"));
        // The menu is the language component's: its own Spanish and English, "&Grava" always.
        QCOMPARE(menu, t("&Novo|&Grava|&Sair", "&Nuevo|&Grava|&Salir", "&New|&Grava|E&xit").split('|'));
        QCOMPARE(repetidos, QStringList());
        QCOMPARE(dialogs.texts(), QStringList{t("Dados alterados. Deseja gravar o registro?",
                                                "Datos modificados. ¿Desea guardar el registro?",
                                                "Data changed. Do you want to save the record?")});

        // The second No answers the delete question, so the record must stay.
        dialogs.answer(platform::No);
        item->ExcluiRegistro(*lista->Q_Item);
        QCOMPARE(dialogs.texts().last(),
                 t("Deseja excluir registro?", "¿Desea eliminar el registro?", "Do you want to delete the record?"));
        // Still three rows: neither the discarded new record nor the refused deletion reached the
        // table.
        QCOMPARE(fx.sql("select string_agg(nome, ',' order by codigo) from public.t_item"), QString("Cimento,Areia,Brita"));
    }

    // The lookup shows its operators in the language and still searches with the one picked.
    void fieldLookup_data() { idiomas(); }
    // Runs two searches in one opening of the lookup, with different operators, then accepts. The
    // same rows have to come back in each language, which shows that the operator goes by its
    // position and not by its translated text.
    void fieldLookup()
    {
        QFETCH(int, language);
        idioma(language);
        TF_PesquisaGlobal2 pesquisa;
        QString titulo;
        QStringList botoes, operadores, radios, comAr, terminaEmA, repetidos;
        // Set up before Open(), which does not return until the lookup is closed by the OK click
        // at the end of the callback.
        ModalWatch watch([&](QWidget *) {
            titulo = pesquisa.windowTitle();
            botoes = QStringList{pesquisa.B_OK->text(), pesquisa.B_Cancela->text(), pesquisa.B_Pesquisa->text()};
            radios = QStringList{pesquisa.RadioMaiuscula->text(), pesquisa.RadioMinuscula->text(),
                                 pesquisa.RadioIdentico->text()};
            operadores = itens(pesquisa.ComboBox2);
            repetidos = aceleradoresRepetidos(&pesquisa);
            // Typed in lower case and still expected to find Areia, so the search has to ignore
            // case here.
            pesquisa.Word_Search->setText("ar");
            pesquisa.B_Pesquisa->click();   // operator 1, contains
            comAr = coluna(pesquisa.DBGrid1, 1);
            // Positions in the box start at 0, so 2 is the third entry; the first, "contains", is
            // position 0 although the operator is numbered 1.
            pesquisa.ComboBox2->setCurrentIndex(2);   // ends with
            pesquisa.Word_Search->setText("a");
            pesquisa.B_Pesquisa->click();
            terminaEmA = coluna(pesquisa.DBGrid1, 1);
            pesquisa.B_OK->click();
        });
        const QVariant codigo = pesquisa.Open("select codigo \"Código\", nome \"Nome\" from public.t_item order by codigo",
                                              1, 2, 1, pgWordSearch);
        QVERIFY(watch.seen);
        QCOMPARE(titulo, t("Pesquisa ", "Búsqueda ", "Search "));
        QCOMPARE(botoes, t("&OK|&Cancela|&Pesquisar", "&Aceptar|&Cancelar|&Buscar", "&OK|&Cancel|&Search").split('|'));
        QCOMPARE(radios, t("&Maiúsculas|Mi&núsculas|&Idêntico", "&Mayúsculas|Mi&núsculas|&Idéntico",
                           "&Uppercase|&Lowercase|&Exact")
                             .split('|'));
        // The six comparison signs are the same in all languages and follow the three worded
        // operators, which makes nine entries.
        const QStringList comparacoes{"=", "<", "<=", ">", ">=", "<>"};
        QCOMPARE(operadores, t("Contendo|Iniciado|Finalizado", "Contiene|Comienza con|Termina con",
                               "Contains|Starts with|Ends with")
                                     .split('|')
                                 + comparacoes);
        QCOMPARE(repetidos, QStringList());
        QCOMPARE(comAr, QStringList{"Areia"});
        QCOMPARE(terminaEmA, (QStringList{"Areia", "Brita"}));
        QCOMPARE(codigo.toInt(), 2);   // the first row found
    }

    // The multi-select lookup's captions and its message when no situation is ticked.
    void multiSelectLookup_data() { idiomas(); }
    void multiSelectLookup()
    {
        QFETCH(int, language);
        idioma(language);
        TF_PesquisaGlobal5Report pesquisa;
        // The constants give each row a sel of 0 and an ativo of 1.
        pesquisa.parametrosPesquisa.Sql = "select 0 sel, codigo, nome, 1 ativo from public.t_item";
        pesquisa.parametrosPesquisa.utilizaMultiplasSelecao = true;
        platform::ScriptedDialogs dialogs;
        QStringList captions, dicas, repetidos;
        // The captions are read first and the box is unticked last, since unticking brings up the
        // message.
        ModalWatch watch([&](QWidget *) {
            captions = QStringList{pesquisa.B_OK->text(), pesquisa.B_Localiza->text(), pesquisa.chkAtivos->text(),
                                   pesquisa.chkInativos->text()};
            dicas = QStringList{pesquisa.B_Localiza->hint(), pesquisa.b_InverterSelecao->hint()};
            repetidos = aceleradoresRepetidos(&pesquisa);
            pesquisa.chkAtivos->setChecked(false);   // neither situation
            // Closes the lookup so that Open() returns and the comparisons can run.
            pesquisa.B_CancelaClick();
        });
        pesquisa.Open();
        QVERIFY(watch.seen);
        QCOMPARE(captions, t("&OK|&Localizar|Ativos|Inativos", "&Aceptar|&Localizar|Activos|Inactivos",
                             "&OK|&Find|Active|Inactive")
                               .split('|'));
        QCOMPARE(dicas, t("Localiza um registro|Inverter Seleção", "Localiza un registro|Invertir selección",
                          "Finds a record|Invert selection")
                            .split('|'));
        QCOMPARE(repetidos, QStringList());
        // Comparing the whole list also proves that the message came up exactly once and that
        // nothing else was asked.
        QCOMPARE(dialogs.texts(), QStringList{t("Informe uma das situações, \"Ativo\" ou \"Inativo\" !",
                                                "¡Indique una de las situaciones, \"Activo\" o \"Inactivo\"!",
                                                "Choose one of the statuses, \"Active\" or \"Inactive\"!")});
    }

    void filterBuilder_data() { idiomas(); }
    // One opening of the builder covers five things in order: the captions of the first page, a
    // period without a field, a comparison that asks for its value, a criterion the database
    // refuses, and the second page. The order matters, because dialogs keeps the messages in
    // sequence and they are checked by position.
    void filterBuilder()
    {
        QFETCH(int, language);
        idioma(language);
        abreLista();
        TF_FiltroGlobal filtro(lista.get());
        platform::ScriptedDialogs dialogs;
        // The answer to the value prompt of the ">" button; it ends up as the 5 in the criterion.
        dialogs.answerInput(QString("5"));
        QString titulo, criterio;
        QStringList abas, pagina1, pagina2, operadores, dicas, repetidos1, repetidos2;
        ModalWatch watch([&](QWidget *) {
            titulo = filtro.windowTitle();
            abas = QStringList{filtro.PageControl1->tabText(0), filtro.PageControl1->tabText(1)};
            pagina1 = QStringList{filtro.B_OK->text(), filtro.B_Cancela->text(), filtro.Label1->text(),
                                  filtro.GroupBox1->title(), filtro.Label2->text(), filtro.SpeedButton1->text(),
                                  filtro.SpeedButton2->text()};
            operadores = QStringList{filtro.SpeedButton7->text(), filtro.SpeedButton11->text(), filtro.SpeedButton10->text(),
                                     filtro.SpeedButton12->text(), filtro.SpeedButton9->text(), filtro.SpeedButton8->text(),
                                     filtro.SpeedButton3->text()};
            dicas = QStringList{filtro.SpeedButton3->hint(), filtro.SpeedButton13->hint(), filtro.SpeedButton4->hint()};
            // Taken once with each page current, as the second page brings buttons of its own next
            // to OK and Cancel.
            repetidos1 = aceleradoresRepetidos(&filtro);
            // No field is selected yet, so this click must only bring up the message. It must not
            // ask for values either: a single prompt is expected in the whole run.
            filtro.SpeedButton12->click();   // a period without a field
            filtro.ListFieldWhere->setCurrentRow(filtro.ListFieldWhere->count() - 1);   // sorted: quantidade
            filtro.SpeedButton16->click();   // ">", its value asked
            // Read now, because the next step overwrites the memo.
            criterio = filtro.MemoWhere->toPlainText();
            filtro.MemoWhere->setPlainText("quantidade >");   // wrong: the builder refuses it
            // The refusal must leave the builder open, since the steps below still use its second
            // page.
            filtro.B_OK->click();
            filtro.PageControl1->setCurrentIndex(1);
            pagina2 = QStringList{filtro.Label3->text(), filtro.B_adiciona->text(), filtro.B_Remove->text(),
                                  filtro.ckDesc->text(), filtro.Label4->text()};
            repetidos2 = aceleradoresRepetidos(&filtro);
            filtro.B_CancelaClick();
        });
        // False asks for the visible run, which puts the window up for the callback.
        filtro.Filtro(*lista->Q_Item, false);
        QVERIFY(watch.seen);
        QCOMPARE(titulo, t("Filtro", "Filtro", "Filter"));
        QCOMPARE(abas, t("Critério de Seleção|Classificação", "Criterio de selección|Clasificación",
                         "Selection Criteria|Sort Order")
                           .split('|'));
        QCOMPARE(pagina1, t("&OK|&Cancela|Campos disponíveis|Operadores|Critério|&Limpar|&Restaurar",
                            "&Aceptar|&Cancelar|Campos disponibles|Operadores|Criterio|&Limpiar|&Restaurar",
                            "&OK|&Cancel|Available fields|Operators|Criteria|C&lear|&Restore")
                              .split('|'));
        // The worded operators change with the language, while "=" is the same in all three.
        QCOMPARE(operadores, t("Iniciado por|Contendo|Finalizado por|Período|E|OU|=",
                               "Comienza con|Contiene|Termina con|Entre|Y|O|=",
                               "Starts with|Contains|Ends with|Between|AND|OR|=")
                                 .split('|'));
        QCOMPARE(dicas, t("Igual|Menor ou Igual|Abre Parênteses", "Igual|Menor o igual|Abre paréntesis",
                          "Equal to|Less than or equal to|Opening parenthesis")
                            .split('|'));
        // The accelerators move where a letter is taken: Spanish has "A&gregar" because "&Aceptar"
        // holds the A, just as English has "C&lear" beside "&Cancel".
        QCOMPARE(pagina2, t("Campos disponíveis|&Adiciona >>|<< &Remove|Decrescente|Classificar por",
                            "Campos disponibles|A&gregar >>|<< &Quitar|Descendente|Ordenar por",
                            "Available fields|&Add >>|<< &Remove|Descending|Sort by")
                              .split('|'));
        QCOMPARE(repetidos1, QStringList());
        QCOMPARE(repetidos2, QStringList());
        // The operator's words in the prompt; the criterion itself stays SQL.
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked.first().title, t("Maior que", "Mayor que", "Value greater than"));
        // The field is quoted and the number is not, and the text is the same in each language,
        // because this is SQL and not a caption.
        QCOMPARE(criterio, QString(" \"quantidade\" > 5"));
        // Two messages in all: first the missing field, then the refused criterion.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown.first().text,
                 t("Selecione um campo disponível!", "¡Seleccione un campo disponible!", "Select an available field!"));
        const QString refused = dialogs.shown.last().text;
        // The message separates its lines with '\r': two translated lines, then the database's own
        // text. That last line is only checked for not being empty, as its wording is not the
        // program's.
        const QStringList lines = refused.split('\r');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.mid(0, 2), t("Erro no filtro!|Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.",
                                    "¡Error en el filtro!|Verifique que el CRITERIO DE SELECCIÓN no tenga errores.",
                                    "Filter error!|Check the SELECTION CRITERIA for errors.")
                                      .split('|'));
        QVERIFY2(!lines.last().isEmpty(), qPrintable(refused));   // the database's own words
    }

    // The error window's captions follow the language; the message is the database's text.
    void errorWindow_data() { idiomas(); }
    // A real failure is provoked in the database, so the window receives a genuine exception and
    // not a made-up one.
    void errorWindow()
    {
        QFETCH(int, language);
        idioma(language);
        TF_Erro erro;
        std::exception_ptr falha;
        try {
            platform::Query q(&Data_Base());
            // The insert has to break the table's key, which relies on a unit 'UN' being there
            // already.
            q.setSql({"insert into korva_mat.unidade_medida values ('UN', 'x')"});
            q.execSql();
        } catch (...) {
            // The exception_ptr keeps the exception alive after the handler ends, so the window
            // can be given it later.
            falha = std::current_exception();
        }
        // If the insert had gone through there would be no exception to show, so the test stops
        // here.
        QVERIFY(falha);
        QString titulo, ok, memo;
        QStringList menu, repetidos;
        ModalWatch watch([&](QWidget *) {
            titulo = erro.windowTitle();
            ok = erro.SpeedButton1->text();
            menu = textos(erro.PopupMenu1);
            memo = erro.Memo1->toPlainText();
            repetidos = aceleradoresRepetidos(&erro);
        });
        erro.Translate(nullptr, falha);
        QVERIFY(watch.seen);
        QCOMPARE(titulo, t("Mensagem", "Mensaje", "Message"));
        QCOMPARE(ok, t("&OK", "&Aceptar", "&OK"));
        QCOMPARE(menu, t("Copiar informações técnicas|Fechar", "Copiar información técnica|Cerrar",
                         "Copy technical details|Close")
                           .split('|'));
        // Written without t(): the message stays in Portuguese in all three languages, and only
        // the captions around it change.
        QCOMPARE(memo, QString("Registro já cadastrado: já existe um registro com esta chave."));
        QCOMPARE(repetidos, QStringList());
    }

    void inconsistencyViewer_data() { idiomas(); }
    void inconsistencyViewer()
    {
        QFETCH(int, language);
        idioma(language);
        // The table holds the rows of the session that recorded them.
        testdb::run(fx.conn, "insert into korva_fis.inconsistencia_contabilizacao values (1, '2026-12-01', 77, "
                             "'BALANÇO', 'DOC-77', 'Conta sem saldo')");
        // The viewer reads its rows while it is being constructed: the table is emptied on the
        // next line, and the footer still counts one.
        TF_ProcessarContabilizacaoInconsistencia viewer;
        // Deleted before the first comparison, so a failed check leaves no row behind for the next
        // language.
        testdb::run(fx.conn, "delete from korva_fis.inconsistencia_contabilizacao");
        QCOMPARE(viewer.windowTitle(), t("Inconsistências Contábeis", "Inconsistencias contables", "Accounting Inconsistencies"));
        QCOMPARE(viewer.B_Imprime->text(), t("&Imprime", "&Imprimir", "&Print"));
        QCOMPARE(viewer.B_Sair->text(), t("&Sair", "&Salir", "E&xit"));
        // The column titles are taken from the view's model, the same source the grid's header
        // uses.
        QCOMPARE(viewer.cxGrid1DBTableView1->model()->headerData(1, Qt::Horizontal).toString(), t("Data", "Fecha", "Date"));
        QCOMPARE(viewer.cxGrid1DBTableView1->model()->headerData(3, Qt::Horizontal).toString(),
                 t("Espécie", "Especie", "Type"));
        QCOMPARE(viewer.footerTotal->text(), QString("Total:1"));
        // The period joins its two dates with " a " in Portuguese and Spanish and with " to " in
        // English. Only the joining word is checked, not the dates.
        QVERIFY(viewer.sPeriodoContabil.contains(t(" a ", " a ", " to ")));
        QCOMPARE(aceleradoresRepetidos(&viewer), QStringList());
    }

    // Open windows switch at once, the state-dependent caption and the language component's
    // menu included, and Portuguese comes back.
    void openWindowsSwitchLanguage()
    {
        fx.direitos(0, 1, 0);   // no update right: the browse window offers "&Visualiza"
        abreLista();
        TF_PesquisaGlobal2 pesquisa;
        // Shown without Open(), so the lookup does not block and can stay up beside the browse
        // window and the editor.
        pesquisa.show();
        teste::TF_Item *item = lista->F_Item;
        // Holds the captions as copied strings, because the widgets themselves change at the next
        // switch. One value is one moment across the three windows.
        struct Visto {
            QString altera, alteraMenu, novo, grava, gravaMenu, novoMenu, sairMenu, ok, operador, titulo, radio;
            QStringList repetidos;
        };
        QList<Visto> vistos;
        // Appends a snapshot of the three open windows to vistos; it is called once before the
        // first switch and once after each.
        auto olha = [&] {
            Visto v{lista->B_Altera->text(),  lista->Altera1->text(),         item->B_Novo->text(),
                    item->B_Grava->text(),    item->Grava1->text(),           item->Novo1->text(),
                    item->Sair1->text(),      pesquisa.B_OK->text(),          pesquisa.ComboBox2->itemText(0),
                    pesquisa.windowTitle(),   pesquisa.RadioIdentico->text(), {}};
            // The browse window's own were checked alone: the editor it owns is up over it.
            v.repetidos = aceleradoresRepetidos(item) + aceleradoresRepetidos(&pesquisa);
            vistos << v;
        };
        quandoAberta(item, [&] {
            olha();
            // Spanish, English, then Portuguese again. With the snapshot taken before the loop
            // that makes four, the last of which must equal the first.
            for (int language : {2, 3, 1}) {
                idioma(language);
                olha();
            }
            // Nothing was edited, so the editor is expected to close without a question and no
            // answer is prepared.
            item->B_Sair->click();
        });
        // Opens the editor on the current row; the callback above runs while it is up, and vistos
        // is complete once it returns.
        item->AlteraRegistro(*lista->Q_Item);
        QCOMPARE(vistos.size(), 4);
        // The button says "&Visualiza" while the menu entry says "&Altera": without the update
        // right only the button's caption changes, and this difference has to survive each switch.
        // "&Grava" in the editor's menu is the same in the three lists.
        const QStringList pt{"&Visualiza", "&Altera", "&Novo", "&Grava", "&Grava", "&Novo", "&Sair", "&OK", "Contendo",
                             "Pesquisa ", "&Idêntico"};
        const QStringList es{"&Ver", "&Modificar", "&Nuevo", "&Guardar", "&Grava", "&Nuevo", "&Salir", "&Aceptar",
                             "Contiene", "Búsqueda ", "&Idéntico"};
        const QStringList en{"&View", "&Edit", "&New", "&Save", "&Grava", "&New", "E&xit", "&OK", "Contains", "Search ",
                             "&Exact"};
        // Flattens a snapshot in the order of the lists above. A caption added to Visto has to go
        // into the same position here and in pt, es and en.
        auto lista_ = [](const Visto &v) {
            return QStringList{v.altera, v.alteraMenu, v.novo,     v.grava,    v.gravaMenu, v.novoMenu,
                               v.sairMenu, v.ok,       v.operador, v.titulo,   v.radio};
        };
        QCOMPARE(lista_(vistos[0]), pt);
        QCOMPARE(lista_(vistos[1]), es);
        QCOMPARE(lista_(vistos[2]), en);
        // Back to the first texts, so no Spanish or English caption is left behind.
        QCOMPARE(lista_(vistos[3]), pt);
        for (const Visto &v : vistos)
            QCOMPARE(v.repetidos, QStringList());
        // Three worded operators and six signs. After three switches the count is still nine, so
        // the box was refilled and not added to.
        QCOMPARE(pesquisa.ComboBox2->count(), 9);
        // A hint outside the snapshots, checked to show that hints return to Portuguese along with
        // the captions.
        QCOMPARE(lista->B_Sair->hint(), QString("Fechar a tela"));
    }
};

QTEST_MAIN(TestIdiomaFramework)
#include "tst_idioma_framework.moc"
