/*
 * Runs the window that edits one stock count: its header, its items and the commands that finalise
 * or undo it. The header edits the current row of the list's dataset through m_dsBalanco, while
 * the items live in Q_Item_Balanco, opened by FormShow for that count. Item entry happens in a
 * second window whose OnCommit brings the count's situation and totals up to date inside the
 * item's transaction. AjustaControlesSituacao turns the situation into enabled or locked controls,
 * and runs again after the count is read from the database. When another user has finalised or
 * deleted the count, the pending edits are dropped and SilentAbort ends the operation.
 */
#include "U_Contagem_Balanco_Detalhe.h"

#include "stockcount/estacao/U_Balanco_Materiais_Contagem.h"
#include "stockcount/coletor/ExportaColetor.h"
#include "stockcount/coletor/HistoricoImportacao.h"
#include "stockcount/coletor/ImportaColetor.h"
#include "stockcount/coletor/LayoutColetor.h"
#include "U_Contagem_Balanco.h"
#include "U_Contagem_Balanco_Detalhe_Item.h"
#include "U_Imprime_Contagem_Balanco.h"
#include "stockcount/regras/ItemBalanco.h"
#include "stockcount/regras/MateriaisBalanco.h"
#include "stockcount/regras/VerificacaoItemBalanco.h"
#include "Rotulo.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "errors/U_Erro.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/dataset/SqlParams.h"
#include "platform/widgets/Named.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/widgets/Colors.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace korva {

using platform::Dataset;
using platform::Query;

namespace {

// The storage address of each item in the count's warehouse comes from one join, not from a
// sub-select per item: ESTOQUE's key is material and warehouse, so there is at most one. Each
// row carries its material's figures as finalising posts them (pkg_balanco.materiais): the book
// stock in the ledger, the net difference of all its rows and readings, and its value.
const QStringList SqlItemBalanco = platform::sqlLines(uR"(
SELECT /*PRG #1562*/
       V.*,
       M.ESTOQUE ESTOQUE_MATERIAL,
       M.DIFERENCA QUANTIDADE_DIFERENCA,
       M.VALOR VALOR_DIFERENCA,
       EA.DESCRICAO ENDERECO_ALMOXARIFADO
  FROM KORVA_MAT.V_ITEM_BALANCO V
  JOIN KORVA_MAT.BALANCO B ON B.SEQUENCIAL_BALANCO = V.SEQUENCIAL_BALANCO
  LEFT JOIN PKG_BALANCO.MATERIAIS(:SEQUENCIAL_BALANCO) M ON M.CODIGO_MATERIAL = V.CODIGO_MATERIAL
  LEFT JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_MATERIAL = V.CODIGO_MATERIAL
                               AND E.CODIGO_ALMOXARIFADO = B.CODIGO_ALMOXARIFADO
  LEFT JOIN KORVA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
 WHERE V.SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO)");

const QStringList SqlParametros = platform::sqlLines(uR"(
select codigo_barras_saida_material, CODIGO_BARRAS_SAIDA_MATERIAL
  from korva_mat.parametro_materiais
 where codigo_empresa = :codigo_empresa)");

const QStringList SqlPastaColetor = platform::sqlLines(uR"(
Select /*PRG #1562*/ pasta_destino_coletor from korva_ven.parametros 
 where codigo_empresa = :empresa )");

// The rows are chosen by count and material, not by item or station, so one execution removes the
// readings that any station made of that material in this count.
const QStringList SqlExcluiLeituras = platform::sqlLines(uR"(
 delete from korva_mat.balanco_contagem_material   where id_balanco      = :sequencial_balanco     and codigo_material = :codigo_material )");

// Every station's readings become items of the count (merged per material).
const QStringList SqlInserirBalancoContagem = platform::sqlLines(uR"(
CALL pkg_balanco.inserir_balanco_contagem(:sequencial_balanco))");

// The warehouse lookup (F_PesquisaGlobal, by name; the result is the code, its 2nd column).
const QStringList SqlPesquisaAlmoxarifado = platform::sqlLines(uR"(
select /*PRG #1562*/ Nome "Nome", codigo_almoxarifado "Código" from korva_mat.v_almoxarifado
 WHERE Nome like :wordsearch  )");

// The review's pieces, added to SqlItemBalanco: only the materials with a difference; the order
// of a column title clicked (%1 the column's name as the statement gives it, %2 ASC or DESC);
// with only the differences and no title clicked, the largest value first; otherwise the
// sheet's order, address then material, the same between reads.
const QStringList SqlSoDiferencas = platform::sqlLines(uR"(
   AND M.DIFERENCA <> 0)");

// The item's key comes last so that rows with equal values in the chosen column keep a fixed order
// from one read to the next.
const QStringList SqlOrdemColuna = platform::sqlLines(uR"(
 ORDER BY "%1" %2, V.SEQUENCIAL_ITEM_BALANCO)");

// ABS ranks shortages and surpluses together by size: a value of -500 comes before one of 300,
// which a plain descending order would reverse.
const QStringList SqlOrdemDiferencas = platform::sqlLines(uR"(
 ORDER BY ABS(M.VALOR) DESC, ABS(M.DIFERENCA) DESC, V.CODIGO_MATERIAL, V.SEQUENCIAL_ITEM_BALANCO)");

// The IS NULL test sorts first, and false comes before true, so items with an address lead and
// those without one close the list.
const QStringList SqlOrdemEnderecos = platform::sqlLines(uR"(
 ORDER BY EA.DESCRICAO IS NULL, EA.DESCRICAO, V.CODIGO_MATERIAL, V.SEQUENCIAL_ITEM_BALANCO)");

// The texts are only marked for translation here. tr() looks them up when a message is shown, so
// they follow the language in use at that moment.
const char *const MsgFinalizado = QT_TRANSLATE_NOOP(
    "korva::TF_Contagem_Balanco_Detalhe", "Finalizado com sucesso o processo de Contagem de estoque para este Inventário!");
const char *const MsgDesfeito = QT_TRANSLATE_NOOP(
    "korva::TF_Contagem_Balanco_Detalhe",
    "Desfeito com sucesso o processo de Finalização de Contagem de estoque para este Inventário!");

const char *const MsgAlmoxarifado =
    QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe", "Almoxarifado não cadastrado ou não esta ativo !");
const char *const MsgValorUnitario =
    QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco_Detalhe", "ATENÇÃO: o valor unitário deve ser maior que ZERO !");
const char *const MsgSomenteMateriais = QT_TRANSLATE_NOOP(
    "korva::TF_Contagem_Balanco_Detalhe", "Somente é permitido informar materiais! Por favor verifique!");
const char *const MsgExcluiItemCodBar = QT_TRANSLATE_NOOP(
    "korva::TF_Contagem_Balanco_Detalhe",
    "Atenção! Ao excluir este item será excluído também todas as contagens por código de barras realizadas. "
    "Confirma a Operação?");

// Gives a field the colour of an open or a locked control. A DbEdit takes it through its own
// setColor; a plain QLineEdit, such as Edit1, has it put into its palette.
void pinta(QLineEdit *edit, bool aberto)
{
    const QColor cor = aberto ? platform::colors::window() : platform::colors::buttonFace();
    if (auto *db = qobject_cast<platform::DbEdit *>(edit)) {
        db->setColor(cor);
        return;
    }
    QPalette p = edit->palette();
    // A disabled widget draws from the Disabled group and a window without focus from Inactive, so
    // the colour has to be in all three groups to show in each state.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, cor);
    edit->setPalette(p);
}

// The titles of the lookups' result columns: the aliases the count's lookup statements give their
// columns (warehouse, material, unit, collector layout). The lookup dialogs show them in the
// user's language; the statements keep the aliases.
[[maybe_unused]] const char *const TitulosPesquisa[] = {
    QT_TRANSLATE_NOOP("korva::TituloColuna", "Código"),
    QT_TRANSLATE_NOOP("korva::TituloColuna", "Nome"),
    QT_TRANSLATE_NOOP("korva::TituloColuna", "Material"),
    QT_TRANSLATE_NOOP("korva::TituloColuna", "Descrição"),
};

} // namespace

TF_Contagem_Balanco_Detalhe::TF_Contagem_Balanco_Detalhe(platform::DataSource *dsBalanco, QWidget *parent)
    : TF_DetailGrid2(parent), m_dsBalanco(dsBalanco)
{
    // The order of these steps matters. The queries come first because the grid is bound to
    // Q_Item_Balanco, and Retranslate comes last because it sets texts on controls that each of
    // the earlier steps creates.
    setObjectName(QStringLiteral("F_Contagem_Balanco_Detalhe"));
    criaConsultas();
    criaCabecalho();
    criaItens();
    criaBarraDeFerramentas();
    resize(990, 479);
    FormCreate();
    Retranslate();
}

// Makes a named query on the shared connection. Its parent is this window, which therefore deletes
// it.
platform::Query *TF_Contagem_Balanco_Detalhe::consulta(const char *nome, const QStringList &sql)
{
    auto *q = platform::named<Query>(nome, &Data_Base(), this);
    q->setSql(sql);
    return q;
}

void TF_Contagem_Balanco_Detalhe::criaConsultas()
{
    Q_Item_Balanco = consulta("Q_Item_Balanco", SqlItemBalanco);
    // Until FormShow gives the number of a count, the parameter is a null with a type. A
    // comparison with null matches no row, so opening the query too early gives an empty list.
    Q_Item_Balanco->param(QStringLiteral("SEQUENCIAL_BALANCO")).setNull(platform::FieldType::Float);
    // The rows come from a view joined to stock, address and figures, so they are changed in the
    // cache and written through the three statements of Upd_Item_Balanco, not back through the
    // SELECT.
    Q_Item_Balanco->setCachedUpdates(true);
    Upd_Item_Balanco = platform::named<platform::UpdateSql>("Upd_Item_Balanco", this);
    Upd_Item_Balanco->setInsertSql(SqlInsereItem());
    Upd_Item_Balanco->setModifySql(SqlAlteraItem());
    Upd_Item_Balanco->setDeleteSql(SqlExcluiItem());
    Q_Item_Balanco->setUpdateObject(Upd_Item_Balanco);
    Q_Item_Balanco->events.afterOpen = [this](Dataset &ds) { Q_Item_BalancoAfterOpen(ds); };
    Q_Item_Balanco->events.afterInsert = [this](Dataset &ds) { Q_Item_BalancoAfterInsert(ds); };
    Q_Item_Balanco->events.afterEdit = [this](Dataset &ds) { Q_Item_BalancoAfterEdit(ds); };
    Q_Item_Balanco->events.beforePost = [this](Dataset &ds) { Q_Item_BalancoBeforePost(ds); };
    // (after post: nothing; the count's situation is written with the item, in item entry's
    // transaction: see FormCreate)
    Q_Item_Balanco->events.beforeDelete = [this](Dataset &ds) { Q_Item_BalancoBeforeDelete(ds); };
    DS_Item_Balanco = platform::named<platform::DataSource>("DS_Item_Balanco", Q_Item_Balanco, this);

    Q_Parametros = consulta("Q_Parametros", SqlParametros);
    Q_InserirBalancoContagemMaterial = consulta("Q_InserirBalancoContagemMaterial", SqlInserirBalancoContagem);
}

void TF_Contagem_Balanco_Detalhe::criaCabecalho()
{
    Panel1 = platform::named<QWidget>("Panel1", this);
    Panel1->setFixedHeight(137);
    auto posiciona = [](QWidget *w, const char *nome, int x, int y, int largura, int altura) {
        w->setObjectName(QLatin1String(nome));
        w->setGeometry(x, y, largura, altura);
    };
    // These labels are bound to fields of the count, so they follow its current record without
    // code here. The fixed captions beside them come from rotulo and get their text in
    // Retranslate.
    auto texto = [&](const char *nome, const char *campo, int x, int y, int largura) {
        auto *t = new platform::DbLabel(m_dsBalanco, QLatin1String(campo), Panel1);
        posiciona(t, nome, x, y, largura, 19);
        return t;
    };
    lblNumero = rotulo(Panel1, 12, 14);
    DBText1 = texto("DBText1", "NUMERO_CONTAGEM", 96, 12, 90);
    QFont negrito = DBText1->font();
    negrito.setBold(true);
    DBText1->setFont(negrito);
    lblSituacao = rotulo(Panel1, 640, 14);
    DBText2 = texto("DBText2", "DESCRICAO_SITUACAO", 700, 12, 160);
    DBText2->setFont(negrito);

    lblAlmoxarifado = rotulo(Panel1, 12, 45);
    DBEdit13 = new platform::DbEdit(m_dsBalanco, QStringLiteral("CODIGO_ALMOXARIFADO"), Panel1);
    posiciona(DBEdit13, "DBEdit13", 96, 41, 72, 23);
    // Leaving the field is one of two ways to a warehouse; the other is the search, by button or
    // F3. Both need the code checked and NOME_ALMOXARIFADO filled to match it.
    DBEdit13->setExitHandler([this](platform::DbEdit &) { DBEdit13Exit(); });
    b_almoxarifado = new platform::SpeedButton(QStringLiteral("b_almoxarifado"), QStringLiteral("..."), QString(), Panel1);
    b_almoxarifado->setGeometry(170, 41, 23, 23);
    b_almoxarifado->onClick([this] { b_almoxarifadoClick(); });
    DBText4 = texto("DBText4", "NOME_ALMOXARIFADO", 200, 44, 420);

    lblData = rotulo(Panel1, 12, 76);
    DBDateEdit1 = new platform::DbDateEdit(m_dsBalanco, QStringLiteral("DATA"), Panel1);
    posiciona(DBDateEdit1, "DBDateEdit1", 96, 72, 97, 23);
    DBDateEdit1->setExitHandler([this](platform::DbEdit &) { DBDateEdit1Exit(); });
    DBCheckBox1 = new platform::DbCheckBox(m_dsBalanco, QStringLiteral("ATUALIZA_ESTOQUE"), QString(), Panel1);
    posiciona(DBCheckBox1, "DBCheckBox1", 210, 74, 150, 19);
    // The box stores the text 1 or 0 in ATUALIZA_ESTOQUE, the same field the count list describes
    // as "Sim" or "Não".
    DBCheckBox1->setValueChecked(QStringLiteral("1"));
    DBCheckBox1->setValueUnchecked(QStringLiteral("0"));

    lblPasta = rotulo(Panel1, 12, 107);
    Edit1 = new QLineEdit(Panel1);
    posiciona(Edit1, "Edit1", 96, 103, 524, 23);
    setTabOrder(DBEdit13, DBDateEdit1);
    setTabOrder(DBDateEdit1, DBCheckBox1);
    setTabOrder(DBCheckBox1, Edit1);
    Body()->addWidget(Panel1);
}

void TF_Contagem_Balanco_Detalhe::criaItens()
{
    cxGrid1 = platform::named<GridTableView>("cxGrid1", this);
    cxGrid1->setDataset(Q_Item_Balanco);
    cxGrid1->setReadOnly(true);
    cxGrid1->setColumns(ColunasItens());
    cxGrid1->setTitleAlignment(Qt::AlignCenter);
    // A double click takes the path of the button, so it opens the current item for change under
    // the same conditions.
    connect(cxGrid1, &platform::DbGrid::dblClick, this, [this] { b_modifica->click(); });
    // a count has hundreds of items: typing a code or the start of a name finds one, a title
    // click sorts by its column
    cxGrid1->setSearchFields({QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("NOME_MATERIAL")});
    // HandlerGuard::run deals with an exception inside the slot. Without it the exception would
    // pass through Qt's signal delivery, which does not support that. The other slots of this
    // window that can fail are wrapped for the same reason.
    connect(cxGrid1, &platform::DbGrid::titleClicked, this, [this](const platform::GridColumn &coluna) {
        platform::HandlerGuard::run([&] { ordenaItens(coluna.field); });
    });

    chkDiferencas = platform::named<QCheckBox>("chkDiferencas", this);
    connect(chkDiferencas, &QCheckBox::toggled, this,
            [this](bool so) { platform::HandlerGuard::run([&] { mostraSoDiferencas(so); }); });
    lblTotais = platform::named<QLabel>("lblTotais", this);
    // the totals are the saved count's: read again with the items (once after a burst of
    // reads), and kept in step material by material as items are saved and deleted
    connect(Q_Item_Balanco, &Dataset::rowsReset, this, [this] {
        // m_somaPendente allows one queued recount at a time. If the rows are reset three times in
        // one handler, the first reset sets the flag and queues the call and the other two return;
        // recontaTotais clears it. While m_mantemTotais is set, the exchange is not reached and
        // the flag stays as it was.
        if (m_mantemTotais || std::exchange(m_somaPendente, true))
            return;
        // Queued, the sum runs after the current handler has finished and the rows have settled.
        // With this window as context object, Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(this, [this] { platform::HandlerGuard::run([this] { recontaTotais(); }); },
                                  Qt::QueuedConnection);
    });

    Panel2 = platform::named<QWidget>("Panel2", this);
    Panel2->setFixedWidth(72);
    auto *comandos = new QVBoxLayout(Panel2);
    comandos->setContentsMargins(2, 4, 2, 4);
    // The item buttons are made without captions or hints; Retranslate supplies both, so a change
    // of language needs no new buttons.
    auto botao = [&](const char *nome) {
        auto *b = new platform::SpeedButton(QLatin1String(nome), QString(), QString(), Panel2);
        b->setFixedSize(66, 26);
        comandos->addWidget(b);
        return b;
    };
    b_adiciona = botao("b_adiciona");
    b_modifica = botao("b_modifica");
    b_exclui = botao("b_exclui");
    comandos->addStretch(1);
    b_adiciona->onClick([this] { b_adicionaClick(); });
    b_modifica->onClick([this] { b_modificaClick(); });
    b_exclui->onClick([this] { b_excluiClick(); });

    ProgressBar1 = platform::named<QProgressBar>("ProgressBar1", this);
    // The bar stays hidden until it is needed; the import and the export of collector files are
    // handed it to show their progress.
    ProgressBar1->setVisible(false);

    auto *meio = new QHBoxLayout;
    meio->setSpacing(0);
    meio->addWidget(cxGrid1, 1);
    meio->addWidget(Panel2);
    Body()->addLayout(meio, 1);
    auto *revisao = new QHBoxLayout;
    revisao->setContentsMargins(6, 2, 6, 2);
    revisao->addWidget(chkDiferencas);
    revisao->addSpacing(16);
    revisao->addWidget(lblTotais, 1);
    Body()->addLayout(revisao);
    Body()->addWidget(ProgressBar1);
}

void TF_Contagem_Balanco_Detalhe::criaBarraDeFerramentas()
{
    // Takes a pointer to a method, so each button is tied to its command in one line and the
    // lambda calls it on this window.
    auto botao = [&](const char *nome, void (TF_Contagem_Balanco_Detalhe::*clique)()) {
        platform::SpeedButton *b = Panel_ToolBar->addButton(QLatin1String(nome), QString());
        b->onClick([this, clique] { (this->*clique)(); });
        return b;
    };
    B_Print = botao("B_Print", &TF_Contagem_Balanco_Detalhe::B_PrintClick);
    B_Exportar = botao("B_Exportar", &TF_Contagem_Balanco_Detalhe::B_ExportarClick);
    B_Importar = botao("B_Importar", &TF_Contagem_Balanco_Detalhe::B_ImportarClick);
    B_Importacoes = botao("B_Importacoes", &TF_Contagem_Balanco_Detalhe::B_ImportacoesClick);
    btnCodBar = botao("btnCodBar", &TF_Contagem_Balanco_Detalhe::btnCodBarClick);
    B_Finaliza = botao("B_Finaliza", &TF_Contagem_Balanco_Detalhe::B_FinalizaClick);
    // the collector files' commands are defined hidden; barcode counting shows when it is on
    B_Exportar->setVisible(false);
    B_Importar->setVisible(false);
    B_Importacoes->setVisible(false);
    btnCodBar->setVisible(false);
}

QList<platform::GridColumn> TF_Contagem_Balanco_Detalhe::ColunasItens()
{
    QList<platform::GridColumn> colunas{
        {QStringLiteral("CODIGO_MATERIAL"), tr("Material"), 76},
        {QStringLiteral("NOME_MATERIAL"), tr("Nome"), 181},
        {QStringLiteral("ENDERECO_ALMOXARIFADO"), tr("Endereço"), 144},
        {QStringLiteral("ESTOQUE_MATERIAL"), tr("Estoque"), 73},
        {QStringLiteral("QUANTIDADE"), tr("Conferida"), 71},
        {QStringLiteral("QUANTIDADE_DIFERENCA"), tr("Dif."), 77},
        {QStringLiteral("VALOR_UNITARIO"), tr("Valor Unitário"), 92},
        {QStringLiteral("VALOR"), tr("Valor"), 100, {}, false},
    };
    // each typed quantity and its unit; their widths in the order of the quantities (a quantity
    // without a width here gets the grid's default)
    const std::pair<int, int> larguras[] = {{70, 52}, {-1, 52}, {-1, 43}};
    // The ordinal counts from 1, so it must not be 0 here. Ordinal 2 takes larguras[1], giving its
    // quantity the default width and its unit 52; an ordinal of 4 would lie past the three pairs
    // and get -1 for both.
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        const auto [quantidade, unidade] = q.ordinal <= int(std::size(larguras)) ? larguras[q.ordinal - 1]
                                                                                  : std::pair<int, int>{-1, -1};
        colunas.append({q.Campo(), tr(q.titulo), quantidade});
        colunas.append({q.Unidade(), tr("Und."), unidade});
    }
    return colunas;
}

void TF_Contagem_Balanco_Detalhe::Retranslate()
{
    TF_DetailGrid2::Retranslate();
    setWindowTitle(tr("Detalhes do Balanço de Materiais"));
    poeTexto(lblNumero, tr("Nº Contagem"));
    poeTexto(lblSituacao, tr("Situação"));
    poeTexto(lblAlmoxarifado, tr("Almoxarifado"));
    poeTexto(lblData, tr("Data"));
    poeTexto(lblPasta, tr("Pasta"));
    chkDiferencas->setText(tr("Somente itens com diferença"));
    // The amounts are formatted again from m_totais, without a query, so a change of language does
    // not touch the database.
    mostraTotais();
    b_almoxarifado->setHint(tr("Pesquisa almoxarifados (F3)"));
    DBCheckBox1->setText(tr("Atualiza Estoque"));
    // ColunasItens passes its titles through tr() each time it is called, so building the list
    // again is what brings them into the new language.
    cxGrid1->setColumnTitles(ColunasItens());
    b_adiciona->setCaption(tr("&Adiciona"));
    b_adiciona->setHint(tr("Adiciona um item"));
    b_modifica->setCaption(tr("&Modifica"));
    b_modifica->setHint(tr("Modifica o item corrente"));
    b_exclui->setCaption(tr("&Exclui"));
    b_exclui->setHint(tr("Exclui o item corrente"));
    B_Print->setCaption(tr("&Imprime"));
    B_Print->setHint(tr("Imprime Documento"));
    // the two hints are crossed as the ERP has them
    B_Exportar->setCaption(tr("E&xportar"));
    B_Exportar->setHint(tr("Importar arquivo de conferência"));
    B_Importar->setCaption(tr("Im&portar"));
    B_Importar->setHint(tr("Gerar arquivo coletor"));
    B_Importacoes->setCaption(tr("Importa&ções"));
    B_Importacoes->setHint(tr("Arquivos importados na contagem"));
    btnCodBar->setCaption(tr("&CodBar"));
    mostraFinaliza();
}

// m_podeFinalizar decides both what the button says and, in finalizaOuDesfaz, what it does. Call
// this after each change of the flag, or the caption would promise the other operation.
void TF_Contagem_Balanco_Detalhe::mostraFinaliza()
{
    B_Finaliza->setCaption(m_podeFinalizar ? tr("&Finalizar") : tr("&Desfazer"));
    B_Finaliza->setHint(m_podeFinalizar ? tr("Finalizar Inventário") : tr("Desfazer Inventário"));
}

TF_Contagem_Balanco_Detalhe::~TF_Contagem_Balanco_Detalhe()
{
    // The item window holds a reference to this one. Left to Qt's parent ownership, it would be
    // deleted by the base destructor, when this class's members are already gone. Deleting it here
    // also takes it off the list of children, so it is not deleted twice.
    delete F_Contagem_Balanco_Detalhe_Item;
    F_Contagem_Balanco_Detalhe_Item = nullptr;
}

void TF_Contagem_Balanco_Detalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    F_Contagem_Balanco_Detalhe_Item = new TF_Contagem_Balanco_Detalhe_Item(*this, this);
    // The count's situation follows its items in the item's own transaction: written after the
    // item, committed with it, or neither.
    F_Contagem_Balanco_Detalhe_Item->OnCommit = [this](int) {
        // The situation goes first because its save can fail. In that case the exception leaves
        // before the totals and the grid's figures are changed for an item that will not be
        // committed.
        ajustaSituacaoPelosItens();
        atualizaMaterial();
    };
    // connected again after the server ended the session: the count and its items as they are
    // now (what was typed into the header and not saved stays in its fields)
    connect(&Data_Base(), &platform::Database::reconnected, this, [this] {
        // A hidden window has nothing to refresh: the next FormShow opens the items again and sets
        // the controls from the record.
        if (isVisible())
            platform::HandlerGuard::run([this] { mostraContagemDoBanco(); });
    });
}

void TF_Contagem_Balanco_Detalhe::Grava()
{
    // a new warehouse or date gives the items another book stock, which the database reads
    // again in the save's transaction: the grid shows it after the save
    const bool estoqueMuda = !Q_Item_Balanco->isEmpty()
        && (Balanco(QStringLiteral("CODIGO_ALMOXARIFADO")).value() != Balanco(QStringLiteral("CODIGO_ALMOXARIFADO")).oldValue()
            || Balanco(QStringLiteral("DATA")).value() != Balanco(QStringLiteral("DATA")).oldValue());
    // estoqueMuda has to be worked out before this save, while oldValue still holds the stored
    // warehouse and date to compare with.
    try {
        TF_DetailGrid2::Grava();
    } catch (const std::exception &e) {
        // An error that has nothing to do with a finalised or deleted count goes on unchanged to
        // the caller. Otherwise ContagemMudou takes over and does not return, so the steps below
        // run only after a successful save.
        if (!MudouPorOutroUsuario(e))
            throw;
        ContagemMudou(std::current_exception());
    }
    // a count saved "Pendente" that holds items (another user's import or item came after this
    // window read it) is kept "Iniciado" by the database: show what it holds
    if (Balanco(QStringLiteral("SITUACAO")).asInteger() == CodigoSituacao(SituacaoBalanco::Pendente)) {
        // Reading the record again brings in the situation the database kept, and the controls are
        // then set from that value instead of the one this window had just written.
        coletor::RelerRegistro(*MainTable, QStringLiteral("SEQUENCIAL_BALANCO"));
        ajustaControlesPeloBalanco();
    }
    // If the warehouse goes from 3 to 5 while items are loaded, the reopened query joins the stock
    // and addresses of warehouse 5. A count without items skips this, since no row has a book
    // stock to correct.
    if (estoqueMuda)
        reabreItens();
}

// Ends an operation that met a count changed elsewhere, and leaves by SilentAbort on both paths. A
// deleted count gets its own message and closes the window; for a finalised one the error is
// reported and the count is read again as it now stands.
void TF_Contagem_Balanco_Detalhe::ContagemMudou(std::exception_ptr erro)
{
    if (contagemFoiExcluida())
        contagemExcluida();
    platform::HandlerGuard::report(erro);
    releContagem();
    throw platform::SilentAbort();
}

// The error itself is looked at first. Only when it does not say that the count was finalised does
// the second test ask the database whether the count still exists.
bool TF_Contagem_Balanco_Detalhe::MudouPorOutroUsuario(const std::exception &e) const
{
    return ContagemFinalizada(e) || contagemFoiExcluida();
}

// False means "not known to be deleted". Inside a transaction the answer is false even if the row
// is gone, and callers then treat the failure as an ordinary error.
bool TF_Contagem_Balanco_Detalhe::contagemFoiExcluida() const
{
    // a new count was never there to delete; a failed transaction reads nothing until rolled back
    return m_dsBalanco->dataset()->state() != Dataset::State::Insert && !Data_Base().inTransaction()
        && !ContagemExiste(Data_Base(), Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
}

// Drops the unsaved changes of header and items before reading. mostraContagemDoBanco does only
// the reading, which is why the reconnection handler calls that one and leaves the typed header in
// place.
void TF_Contagem_Balanco_Detalhe::releContagem()
{
    Dataset *b = m_dsBalanco->dataset();
    // An edit in progress is not yet among the cached updates, so it is cancelled first and the
    // posted but unwritten changes after it.
    if (b->state() == Dataset::State::Edit || b->state() == Dataset::State::Insert)
        b->cancel();
    b->cancelUpdates();   // what this window typed is dropped, not written later
    Q_Item_Balanco->cancelUpdates();
    mostraContagemDoBanco();
}

void TF_Contagem_Balanco_Detalhe::mostraContagemDoBanco()
{
    // The record comes before the controls because they are set from its SITUACAO. The items are
    // then opened with the statement already in place, so the filter and the order the user chose
    // remain.
    coletor::RelerRegistro(*MainTable, QStringLiteral("SEQUENCIAL_BALANCO"));
    ajustaControlesPeloBalanco();
    reabreItens();
}

void TF_Contagem_Balanco_Detalhe::contagemExcluida()
{
    // The number is taken for the message while the record is still current; the cancelling and
    // the removal below may leave another row, or none, in its place.
    const QString numero = Balanco(QStringLiteral("NUMERO_CONTAGEM")).asString();
    Q_Item_Balanco->cancelUpdates();
    Dataset *b = m_dsBalanco->dataset();
    if (b->state() == Dataset::State::Edit || b->state() == Dataset::State::Insert)
        b->cancel();
    b->cancelUpdates();
    platform::dialogs::messageDlg(tr("O inventário %1 foi excluído por outro usuário.").arg(numero),
                                  platform::DialogKind::Warning, platform::Ok);
    // gone from the list too, without writing anything
    if (MainTable->isActive() && !MainTable->isEmpty()) {
        // remove() takes the row out of the cached list and commitUpdates() marks that change as
        // done, in this order, so a later save finds no deletion waiting to be sent.
        MainTable->remove();
        MainTable->commitUpdates();
    }
    // Closing the window does not stop the code that called this method. The exception does,
    // before it can go on with a count that no longer exists.
    close();
    throw platform::SilentAbort();
}

// Looks the field up in the current record on each call, so after a move or a new read the same
// call gives the value of the record then current.
platform::Field &TF_Contagem_Balanco_Detalhe::Balanco(const QString &field) const
{
    return m_dsBalanco->dataset()->fieldByName(field);
}

ChaveBalanco TF_Contagem_Balanco_Detalhe::Contagem() const
{
    return ChaveBalanco::De(*m_dsBalanco->dataset());
}

bool TF_Contagem_Balanco_Detalhe::CodigoBarrasAtivo() const
{
    // Barcode counting is on only when the company has a parameter row and its value is 1. A query
    // not yet opened, or a company without a row, counts as off.
    return Q_Parametros->isActive() && !Q_Parametros->isEmpty()
        && Q_Parametros->fieldByName(QStringLiteral("CODIGO_BARRAS_SAIDA_MATERIAL")).asInteger() == 1;
}

// ---- situation ------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::AjustaControlesSituacao(int situacao)
{
    // Each situation handled here is either open (Pendente, Iniciado) or closed (Finalizado). Any
    // other value returns before a control is touched, leaving them all as they were.
    bool aberto;
    if (situacao == CodigoSituacao(SituacaoBalanco::Finalizado))
        aberto = false;
    else if (situacao == CodigoSituacao(SituacaoBalanco::Pendente) || situacao == CodigoSituacao(SituacaoBalanco::Iniciado))
        aberto = true;
    else
        return;
    // Enabling and colour are set separately, so both must be changed together for a locked field
    // to look locked.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{DBEdit13, DBDateEdit1, Edit1}) {
        e->setEnabled(aberto);
        pinta(e, aberto);
    }
    DBCheckBox1->setEnabled(aberto);
    b_adiciona->setEnabled(aberto);
    b_modifica->setEnabled(aberto);
    b_exclui->setEnabled(aberto);
    b_almoxarifado->setEnabled(aberto);
    // The flag is kept for later: it chooses between finaliza and desfaz and is passed on to the
    // window of imports.
    m_podeFinalizar = aberto;
    mostraFinaliza();
    // isVisibleTo asks whether the button would show once its window does. FormShow comes here
    // before the base class's FormShow, when isVisible() could still be false and the button would
    // be left out.
    if (btnCodBar->isVisibleTo(this))
        btnCodBar->setEnabled(aberto);
    // The column shows for a finalised count only: finalising gives each item its VALOR and
    // undoing sets them back to zero.
    cxGrid1->setColumnVisible(cxGrid1->columnIndex(QStringLiteral("VALOR")), !aberto);
}

void TF_Contagem_Balanco_Detalhe::ajustaControlesPeloBalanco()
{
    AjustaControlesSituacao(int(Balanco(QStringLiteral("SITUACAO")).asInteger()));
}

void TF_Contagem_Balanco_Detalhe::colocaBalancoEmEdicao()
{
    // A count in Insert is left in Insert. gravaContagemNova recognises a count not yet saved by
    // that state, and the items and readings depend on it being saved first.
    Dataset *b = m_dsBalanco->dataset();
    if (b->state() != Dataset::State::Edit && b->state() != Dataset::State::Insert)
        b->edit();
}

void TF_Contagem_Balanco_Detalhe::ajustaSituacaoPelosItens()
{
    colocaBalancoEmEdicao();
    if (Balanco(QStringLiteral("SITUACAO")).asInteger() == CodigoSituacao(SituacaoBalanco::Finalizado))
        return;
    // With no row in Q_Item_Balanco the count goes back to Pendente, and with one or more it is
    // Iniciado. Deleting the last item therefore reverses what adding the first one did.
    PoeSituacao(*m_dsBalanco->dataset(), Q_Item_Balanco->isEmpty() ? SituacaoBalanco::Pendente : SituacaoBalanco::Iniciado);
    Grava();
}

// ---- show -----------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::FormShow()
{
    // The query is closed before its statement is replaced, and the three fields below are reset
    // before sqlItens() builds the new text from them.
    Q_Item_Balanco->close();
    // every count opens with all its items, in the order they are read
    m_ordem.clear();
    m_ordemDecrescente = false;
    m_soDiferencas = false;
    {
        // Without the blocker, clearing the box would emit toggled and run mostraSoDiferencas,
        // which would start a read of its own in the middle of this one.
        const QSignalBlocker semReler(chkDiferencas);
        chkDiferencas->setChecked(false);
    }
    Q_Item_Balanco->setSql(sqlItens());
    Q_Item_Balanco->param(QStringLiteral("SEQUENCIAL_BALANCO"))
        .setAsFloat(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    Q_Item_Balanco->open();

    const QVariant empresa = EmpresaAtual();
    {
        Query pasta(&Data_Base());
        pasta.setSql(SqlPastaColetor);
        pasta.param(QStringLiteral("EMPRESA")).setAsFloat(empresa.toDouble());
        pasta.open();
        // Edit1 is not bound to a field. A folder typed over this one serves the imports and
        // exports made until the next FormShow, which puts the stored folder back; with no
        // parameter row it starts empty.
        Edit1->setText(pasta.isEmpty() ? QString() : pasta.fieldByName(QStringLiteral("PASTA_DESTINO_COLETOR")).asString());
    }

    Q_Parametros->close();
    Q_Parametros->param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa.toDouble());
    Q_Parametros->open();
    // This comes before ajustaControlesPeloBalanco, which enables or disables the barcode button
    // only if it is already set to be visible.
    if (CodigoBarrasAtivo())
        btnCodBar->setVisible(true);

    ajustaControlesPeloBalanco();

    // A finalised count has DBEdit13 disabled, and a disabled field cannot take the focus, so the
    // grid gets it. The choice needs the controls already adjusted and must be made before the
    // base FormShow runs.
    if (DBEdit13->isEnabled())
        FirstTabField = DBEdit13;
    else
        FirstTabField = cxGrid1;
    TF_DetailGrid2::FormShow();
}

bool TF_Contagem_Balanco_Detalhe::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    // F3 searches only from the warehouse field and without modifiers; other keys and other fields
    // go to the base class.
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier && focused == DBEdit13) {
        if (b_almoxarifado->isEnabled())
            platform::HandlerGuard::run([this] { b_almoxarifadoClick(); });
        // The key counts as handled even while the button is disabled, so on a finalised count F3
        // does nothing instead of reaching the base class.
        return true;
    }
    return TF_DetailGrid2::FormKeyPress(focused, key);
}

// ---- review: order, items with a difference, totals -------------------------------------------

QStringList TF_Contagem_Balanco_Detalhe::sqlItens() const
{
    // Builds the statement from pieces. SqlItemBalanco ends in its WHERE clause, so the filter,
    // which starts with AND, has to come directly after it and the ORDER BY last.
    QStringList sql = SqlItemBalanco;
    // The figures come from a LEFT JOIN. An item without figures has a null DIFERENCA, for which
    // the comparison is not true, so the filter leaves it out along with the zeros.
    if (m_soDiferencas)
        sql << SqlSoDiferencas;
    if (!m_ordem.isEmpty()) {
        // the name the statement gives the column (unquoted names come back in lower case)
        QString nome = m_ordem.toLower();
        if (const platform::Field *f = Q_Item_Balanco->findField(m_ordem))
            nome = f->name();
        // The name goes between double quotes, where case counts and a quote inside the name must
        // be doubled. The markers are filled in the first element of the list only, so this clause
        // has to stay in one line.
        sql << SqlOrdemColuna.first().arg(QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")),
                                          m_ordemDecrescente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    } else if (m_soDiferencas) {
        sql << SqlOrdemDiferencas;
    } else {
        sql << SqlOrdemEnderecos;
    }
    return sql;
}

void TF_Contagem_Balanco_Detalhe::releItens()
{
    // an item being typed or not yet written keeps the grid as it is
    if (Q_Item_Balanco->state() == Dataset::State::Edit || Q_Item_Balanco->state() == Dataset::State::Insert
        || Q_Item_Balanco->updatesPending())
        return;
    platform::HourglassGuard ampulheta;
    // The current item is remembered by its key because its row number means nothing once the
    // order or the filter has changed.
    const QVariant item = Q_Item_Balanco->isActive() && !Q_Item_Balanco->isEmpty()
                            ? Q_Item_Balanco->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_BALANCO")).value()
                            : QVariant();
    const bool aberto = Q_Item_Balanco->isActive();
    // another order or filter of the same items: the count's totals stay what they are
    m_mantemTotais = aberto;
    // The guard lowers the flag on each way out, including an exception from open(). Left set, it
    // would stop the totals from being counted again after later reads.
    const auto fim = qScopeGuard([this] { m_mantemTotais = false; });
    Q_Item_Balanco->close();
    // The statement is replaced even when the query was closed, so the next open uses the chosen
    // order and filter.
    Q_Item_Balanco->setSql(sqlItens());
    if (!aberto)
        return;
    Q_Item_Balanco->open();
    // The result is not checked, since an item that the filter has just left out cannot be found.
    if (item.isValid())
        Q_Item_Balanco->locate(QStringLiteral("SEQUENCIAL_ITEM_BALANCO"), {item});
}

void TF_Contagem_Balanco_Detalhe::reabreItens()
{
    // Unlike releItens, this does not hold the totals or return to the current item. It is for
    // items that may have changed in the database, so the reset rows are meant to start a recount.
    Q_Item_Balanco->close();
    Q_Item_Balanco->open();
}

void TF_Contagem_Balanco_Detalhe::ordenaItens(const QString &campo)
{
    if (campo.isEmpty())
        return;
    // The first click on QUANTIDADE finds another name in m_ordem and sorts ascending, the second
    // finds the same name and turns to descending, the third goes back to ascending. This line
    // must run before m_ordem is replaced.
    m_ordemDecrescente = campo.compare(m_ordem, Qt::CaseInsensitive) == 0 && !m_ordemDecrescente;
    m_ordem = campo;
    releItens();
}

void TF_Contagem_Balanco_Detalhe::mostraSoDiferencas(bool so)
{
    m_soDiferencas = so;
    m_ordem.clear();   // with the filter: largest value first
    m_ordemDecrescente = false;
    releItens();
}

void TF_Contagem_Balanco_Detalhe::recontaTotais()
{
    // Cleared before the query, so that a read that fails does not leave the flag set and block
    // the recounts after it.
    m_somaPendente = false;
    m_totais = Q_Item_Balanco->isActive()
                 ? MateriaisBalanco(Data_Base()).Totais(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat())
                 : TotaisDoBalanco{};
    mostraTotais();
}

void TF_Contagem_Balanco_Detalhe::mostraTotais()
{
    const QString moeda = QStringLiteral(",0.00");
    lblTotais->setText(tr("Itens com falta: %1, valor %2    Itens com sobra: %3, valor %4")
                           .arg(m_totais.faltas)
                           .arg(platform::display::formatFloat(moeda, m_totais.valorFaltas))
                           .arg(m_totais.sobras)
                           .arg(platform::display::formatFloat(moeda, m_totais.valorSobras)));
}

// Takes the material's figures as they stand before an item is written or its readings are
// deleted. atualizaMaterial needs them to take the old share out of the totals, so this must run
// before either change.
void TF_Contagem_Balanco_Detalhe::guardaMaterial(const Dataset &item)
{
    const double material = item.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    // other changes waiting in the cache (a save refused before) go with this one: then the
    // whole count is summed again
    m_recontaTudo = Q_Item_Balanco->updatesPending();
    m_materialAntes = {material, MateriaisBalanco(Data_Base())
                                     .Material(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), material)};
}

void TF_Contagem_Balanco_Detalhe::atualizaMaterial()
{
    // The kept figures are used once. A commit with no guardaMaterial before it finds material 0
    // and leaves the totals and rows alone, instead of subtracting an earlier item's figures
    // again.
    const auto [material, antes] = std::exchange(m_materialAntes, {});
    if (!Q_Item_Balanco->isActive() || material == 0)
        return;
    // Stays empty in two cases: the material has no figures in the count any more, as when its
    // last item was deleted, or the read below failed. Only the failed read sets m_recontaTudo
    // here.
    std::optional<MaterialDoBalanco> agora;
    try {
        agora = MateriaisBalanco(Data_Base()).Material(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), material);
    } catch (...) {
        // the item is written: the totals are read again later rather than failing its save
        m_recontaTudo = true;
    }
    // A full recount takes the place of the step by step sum and follows the same rule of one
    // queued call. With no figures at hand, the rows keep what they show.
    if (std::exchange(m_recontaTudo, false)) {
        if (!std::exchange(m_somaPendente, true))
            QMetaObject::invokeMethod(this, [this] { platform::HandlerGuard::run([this] { recontaTotais(); }); },
                                      Qt::QueuedConnection);
        if (!agora)
            return;
    } else {
        // For a material that was 4 short and is now 1 short, the first call takes the old
        // shortage out and the second adds the new one: the number of shortages stays and their
        // value falls. A new material has no "antes", a removed one no "agora".
        if (antes)
            m_totais.soma(*antes, -1);
        if (agora)
            m_totais.soma(*agora);
        mostraTotais();
    }
    // every row of the material shows its figures as they now are
    const int codigo = Q_Item_Balanco->fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
    // The figures belong to the material, not to the item. If a material has two rows in the
    // count, saving one changes the difference of both, so the whole list is walked.
    for (int i = 0, n = Q_Item_Balanco->recordCount(); i < n; ++i) {
        if (Q_Item_Balanco->valueAt(i, codigo).toDouble() != material)
            continue;
        Q_Item_Balanco->setCachedValueAt(i, QStringLiteral("ESTOQUE_MATERIAL"), agora ? QVariant(agora->estoque) : QVariant());
        Q_Item_Balanco->setCachedValueAt(i, QStringLiteral("QUANTIDADE_DIFERENCA"),
                                         agora ? QVariant(agora->diferenca) : QVariant());
        Q_Item_Balanco->setCachedValueAt(i, QStringLiteral("VALOR_DIFERENCA"), agora ? QVariant(agora->valor) : QVariant());
    }
}

// ---- count date -----------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::confirmaDataPosterior()
{
    // If today is the 10th, typing the 12th asks once. Leaving the field again with the 12th is
    // quiet because m_dataConfirmada holds it, while changing to the 13th asks anew. An empty date
    // passes without a question.
    const platform::Field &campo = Balanco(QStringLiteral("DATA"));
    const QDate data = campo.asDate();
    // asked once for each date typed: not for the stored one, not again once confirmed
    if (!data.isValid() || data <= QDate::currentDate() || data == m_dataConfirmada
        || campo.value() == campo.oldValue())
        return;
    if (platform::dialogs::messageDlg(
            tr("A data da contagem (%1) é posterior à data de hoje. Confirma a data?")
                .arg(platform::display::formatDateTime(platform::display::shortDateFormat, data.startOfDay())),
            platform::DialogKind::Confirmation, platform::Yes | platform::No)
        != platform::Yes)
        throw platform::SilentAbort();   // the date stays to be corrected here
    m_dataConfirmada = data;
}

// ---- warehouse ------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::pesquisaAlmoxarifado()
{
    DBEdit13->setFocus();
    // F_PesquisaGlobal is a shared search window, so the statement, the result column and the
    // search mode are set here before each Open; what another caller left in them would otherwise
    // apply.
    F_PesquisaGlobal->Query->setSql(SqlPesquisaAlmoxarifado);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    // A search closed without a choice leaves before the count is put into edit, so it does not
    // count as a change.
    if (codigo.isNull() || !codigo.isValid())
        return;
    colocaBalancoEmEdicao();
    Balanco(QStringLiteral("CODIGO_ALMOXARIFADO")).setValue(codigo.toDouble());
    // The chosen code goes through the same check as a typed one, which also fills the warehouse
    // name.
    verificaAlmoxarifado();
}

void TF_Contagem_Balanco_Detalhe::verificaAlmoxarifado()
{
    colocaBalancoEmEdicao();
    platform::Field &codigo = Balanco(QStringLiteral("CODIGO_ALMOXARIFADO"));
    // An empty code or 0 is accepted here without a message, so the user can leave the field
    // before choosing a warehouse.
    if (codigo.isNull() || codigo.asFloat() == 0)
        return;
    const QVariant nome = BuscaValor(QStringLiteral("Korva_Mat.v_Almoxarifado"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_almoxarifado"), codigo.value(), QString());
    if (!nome.isValid() || nome.isNull()) {
        platform::dialogs::messageBox(tr(MsgAlmoxarifado), platform::dialogs::TitleWarning, platform::DialogKind::Warning,
                                      platform::Ok);
        // Code and name are cleared together so the record does not show a warehouse that was
        // refused. The exception then stops whatever was waiting for a valid one.
        codigo.clear();
        Balanco(QStringLiteral("NOME_ALMOXARIFADO")).clear();
        throw platform::SilentAbort();
    }
    Balanco(QStringLiteral("NOME_ALMOXARIFADO")).setValue(nome);
}

// ---- items ----------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::gravaContagemNova()
{
    // Tests for Insert only: a count already stored, even with header changes typed, has a row to
    // point to and is not saved here.
    if (MainTable->state() != Dataset::State::Insert)
        return;
    Grava();
    // The save takes the record out of Insert; it is put into Edit so that the header can go on
    // being changed.
    MainTable->edit();
}

void TF_Contagem_Balanco_Detalhe::adicionaItem()
{
    gravaContagemNova();   // the items need a saved count to point to
    F_Contagem_Balanco_Detalhe_Item->NovoRegistro(*Q_Item_Balanco);
}

void TF_Contagem_Balanco_Detalhe::modificaItem()
{
    // Checked here as well as on the button, because a double click in the grid also leads to this
    // command. Items of a finalised count are therefore not opened for change.
    if (!b_modifica->isEnabled())
        return;
    F_Contagem_Balanco_Detalhe_Item->AlteraRegistro(*Q_Item_Balanco);
}

void TF_Contagem_Balanco_Detalhe::excluiItem()
{
    // An item whose ORIGEM is C gets this extra question. Answering No leaves by SilentAbort
    // before anything has been deleted.
    if (Q_Item_Balanco->isActive() && !Q_Item_Balanco->isEmpty()
        && Q_Item_Balanco->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("C")
        && platform::dialogs::messageDlg(tr(MsgExcluiItemCodBar), platform::DialogKind::Confirmation,
                                         platform::Yes | platform::No)
               != platform::Yes)
        throw platform::SilentAbort();
    // The deletion is handled like a save: if it failed because the count was finalised or
    // deleted, the count is shown as it is now; any other error goes on to the caller.
    try {
        F_Contagem_Balanco_Detalhe_Item->ExcluiRegistro(*Q_Item_Balanco);
    } catch (const std::exception &e) {
        if (!MudouPorOutroUsuario(e))
            throw;
        ContagemMudou(std::current_exception());
    }
}

void TF_Contagem_Balanco_Detalhe::formataItens(Dataset &itens)
{
    // Quantities and book stock show three decimals, the value of the difference two, and
    // VALOR_UNITARIO and VALOR six. The format affects display only, so 1234.5 stays 1234.5 in the
    // field and shows as 1234 with grouped thousands and 500 after the decimal sign.
    QStringList quantidades = CamposDeQuantidade();
    quantidades << QStringLiteral("ESTOQUE_MATERIAL");
    for (const QString &f : std::as_const(quantidades))
        itens.fieldByName(f).setDisplayFormat(QStringLiteral(",0.000"));
    itens.fieldByName(QStringLiteral("VALOR_DIFERENCA")).setDisplayFormat(QStringLiteral(",0.00"));
    for (const char *f : {"VALOR_UNITARIO", "VALOR"})
        itens.fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral(",0.000000"));
    // controls that showed the row before the formats were set show it again
    emit DS_Item_Balanco->dataChanged();
}

void TF_Contagem_Balanco_Detalhe::preencheItemNovo(Dataset &item)
{
    // The key is drawn from the sequence when the item is created, so it is known before the row
    // reaches the database and can be used to find the item.
    item.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_BALANCO"))
        .setValue(ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_ITEM_BALANCO")));
    const double balanco = Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat();
    // A count created while this window is open has another number than the one FormShow set. With
    // the parameter moved along, the next time the query opens it reads the items of this count.
    Q_Item_Balanco->param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    item.fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).setValue(balanco);
    PreencheItemNovo(item);
    F_Contagem_Balanco_Detalhe_Item->HabilitaMaterial(true);
}

void TF_Contagem_Balanco_Detalhe::fechaMaterialDoItem()
{
    // The material is open to choice while an item is new and closed once a stored one is being
    // edited. preencheItemNovo does the opposite call.
    F_Contagem_Balanco_Detalhe_Item->HabilitaMaterial(false);
}

void TF_Contagem_Balanco_Detalhe::verificaItem(Dataset &item)
{
    using Resultado = ItemVerificado::Resultado;
    // Runs before the item is posted. A valid item returns from inside the switch; the other
    // results show their message and fall through to the exception at the end, which keeps the row
    // from being posted.
    const ItemVerificado v = VerificacaoItemBalanco(Data_Base()).Verifica(item);
    switch (v.resultado) {
    case Resultado::Valido:
        // Reached only for an item that will be posted, so no figures are kept for one that was
        // refused.
        guardaMaterial(item);
        return;
    case Resultado::UnidadeInvalida: {
        // Each position has a whole sentence of its own, so a translation can word the ordinal
        // freely. A v.quantidade of 2 picks the second text, and anything other than 1 or 2 the
        // third.
        const QString texto = v.quantidade == 1 ? tr("Unidade Medida(%1) inválida para a 1° quantidade !")
                            : v.quantidade == 2 ? tr("Unidade Medida(%1) inválida para a 2° quantidade !")
                                                : tr("Unidade Medida(%1) inválida para a 3° quantidade !");
        platform::dialogs::messageBox(texto.arg(v.unidade), platform::dialogs::TitleWarning, platform::DialogKind::Warning,
                                      platform::Ok);
        break;
    }
    case Resultado::ValorUnitarioZero:
        platform::dialogs::messageDlg(tr(MsgValorUnitario), platform::DialogKind::Error, platform::Ok);
        break;
    case Resultado::NaoEMaterial:
        platform::dialogs::messageDlg(tr(MsgSomenteMateriais), platform::DialogKind::Error, platform::Ok);
        break;
    }
    throw platform::SilentAbort();
}

void TF_Contagem_Balanco_Detalhe::excluiLeiturasDoItem(Dataset &item)
{
    // The readings are part of the material's difference, so its figures have to be taken before
    // they are deleted; afterwards the old share of the totals could no longer be read.
    guardaMaterial(item);
    Query q(&Data_Base());
    q.setSql(SqlExcluiLeituras);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(item.fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(item.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    q.execSql();
}

// ---- tool bar -------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::B_NovoClick()
{
    colocaBalancoEmEdicao();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Contagem_Balanco_Detalhe::B_GravaClick()
{
    // Puts the record into edit first, so the base command finds a count in Edit or Insert even
    // when nothing was typed.
    colocaBalancoEmEdicao();
    TF_DetailGrid2::B_GravaClick();
}

void TF_Contagem_Balanco_Detalhe::contaPorCodigoDeBarras()
{
    gravaContagemNova();   // the readings need a saved count to point to
    // An error of the station is held back, because the readings already made must still become
    // items and be shown. It is thrown again at the end; if the merge or the reopening fails
    // first, that error is the one reported.
    std::exception_ptr erro;
    {
        // released when it closes, also when it ends with an error
        TF_Balanco_Materiais_Contagem estacao(m_dsBalanco, this);
        try {
            estacao.exec();
        } catch (...) {
            erro = std::current_exception();
        }
    }
    // the readings of every station become items, whatever became of this station
    Q_InserirBalancoContagemMaterial->param(QStringLiteral("SEQUENCIAL_BALANCO"))
        .setAsFloat(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    Q_InserirBalancoContagemMaterial->execSql();
    reabreItens();
    if (erro)
        std::rethrow_exception(erro);
}

void TF_Contagem_Balanco_Detalhe::imprimeFolha()
{
    TF_Imprime_Contagem_Balanco F_Imprime_Contagem_Balanco(Q_Item_Balanco, m_dsBalanco->dataset());
    F_Imprime_Contagem_Balanco.setContagem(Balanco(QStringLiteral("NUMERO_CONTAGEM")).asString());
    if (Q_Item_Balanco->isEmpty())
        return;   // nothing to print, and nothing to say
    // A row number is enough here because the items are not read again between leaving the row and
    // coming back to it.
    const int linha = Q_Item_Balanco->currentRow();
    F_Imprime_Contagem_Balanco.Visualiza(this);
    Q_Item_Balanco->moveTo(linha);   // printing walked the items
}

void TF_Contagem_Balanco_Detalhe::importaArquivo()
{
    gravaContagemNova();   // the statements of the layout write items of a saved count
    ImportaColetor importa(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), Edit1->text(), ProgressBar1);
    // When Executa returns false there is nothing new to show, so the count and the items on
    // screen are kept.
    if (!importa.Executa())
        return;
    // the layout's statements may have changed the count itself (its situation)
    mostraContagemDoBanco();
}

void TF_Contagem_Balanco_Detalhe::mostraImportacoes()
{
    // m_podeFinalizar is true while the count is open, and so tells the window of imports whether
    // this count can still be changed.
    coletor::JanelaImportacoes janela(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(),
                                      Balanco(QStringLiteral("NUMERO_CONTAGEM")).asString(), m_podeFinalizar, this);
    janela.exec();
    if (janela.AlgumaDesfeita())
        mostraContagemDoBanco();   // the count lost items, and may be "Pendente" again
}

void TF_Contagem_Balanco_Detalhe::exportaArquivo()
{
    ExportaColetor exporta(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), Edit1->text(), ProgressBar1);
    if (!exporta.Executa())
        return;
    // the follow-up statement may have changed the count (its situation)
    coletor::RelerRegistro(*MainTable, QStringLiteral("SEQUENCIAL_BALANCO"));
    // The record and the controls are refreshed but the items are not, unlike after an import,
    // which writes items.
    ajustaControlesPeloBalanco();
}

// ---- finalising and undoing ----------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::B_FinalizaClick()
{
    finalizaOuDesfaz();
}

void TF_Contagem_Balanco_Detalhe::finalizaOuDesfaz()
{
    const QString caption = B_Finaliza->caption();
    // The test covers both directions. An empty count can be neither finalised nor undone, and the
    // button's caption names the refused operation in the message.
    switch (FinalizacaoBalanco(Data_Base())
                .VerificaContagemVazia(Q_Item_Balanco->isEmpty(), CodigoBarrasAtivo(),
                                       Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat())) {
    case ContagemVazia::Nao:
        break;
    case ContagemVazia::SemMateriais:
        platform::dialogs::messageDlg(
            tr("Não é possível %1 a operação. Não existem materiais informados para este inventário!").arg(caption),
            platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    case ContagemVazia::SemLeituras:
        platform::dialogs::messageDlg(
            tr("Não é possível %1 a operação. Não existem leituras por Codbar para este inventário!").arg(caption),
            platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
    // The button has one handler for both operations; the situation last shown, kept in
    // m_podeFinalizar, decides which one runs.
    if (m_podeFinalizar)
        finaliza();
    else
        desfaz();
}

void TF_Contagem_Balanco_Detalhe::finaliza()
{
    using Resultado = OrdemDasContagens::Resultado;
    const OrdemDasContagens ordem =
        FinalizacaoBalanco(Data_Base()).VerificaOrdem(OperacaoBalanco::Finalizar, ChaveBalanco::De(*m_dsBalanco->dataset()));
    // A later count of the same warehouse that is already finalised stops the operation, while an
    // earlier one still open only asks whether to go on.
    if (ordem.resultado == Resultado::PosteriorFinalizado) {
        platform::dialogs::messageDlg(tr("Não é possível Finalizar a operação. Existe um inventário com o numero %1, "
                                         "posterior a este, com o mesmo almoxarifado")
                                          .arg(ordem.numero),
                                      platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
    if (ordem.resultado == Resultado::AnteriorAberto
        && platform::dialogs::messageBox(tr("Existe um inventario anterior a este com o numero %1\n\nDeseja continuar assim mesmo?")
                                             .arg(ordem.numero),
                                         platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                         platform::Yes | platform::No)
               != platform::Yes)
        throw platform::SilentAbort();
    // what is asked about is the saved count: header changes typed are written first
    if (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert)
        Grava();
    // Comes after the save, because a new warehouse or date changes the book stock that the
    // counted quantities are compared with.
    confirmaEstoquesMudados();
    // what finalising will post, as the review and the sheet show it
    const TotaisDoBalanco t = MateriaisBalanco(Data_Base()).Totais(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    // The totals are read from the database at this point and not taken from m_totais, which may
    // not include items another user has added since the last read.
    const QString moeda = QStringLiteral(",0.00"), quantidade = QStringLiteral(",0.000");
    // The seven values go into one arg() call, which replaces all the markers in a single pass, so
    // no inserted value is searched for markers again.
    const QString ajustes =
        tr("Ajustes a lançar: %1 material(is).\nFaltas: %2, quantidade %3, valor %4.\nSobras: %5, quantidade %6, valor %7.")
            .arg(QString::number(t.ajustados()), QString::number(t.faltas),
                 platform::display::formatFloat(quantidade, t.quantidadeFaltas),
                 platform::display::formatFloat(moeda, t.valorFaltas), QString::number(t.sobras),
                 platform::display::formatFloat(quantidade, t.quantidadeSobras),
                 platform::display::formatFloat(moeda, t.valorSobras));
    // Answering No leaves the count open, but header changes saved a few lines above stay saved.
    if (platform::dialogs::messageBox(tr("Deseja finalizar a contagem de Materiais?") + QStringLiteral("\n\n") + ajustes,
                                      platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                      platform::Yes | platform::No)
        != platform::Yes)
        return;

    executa(OperacaoBalanco::Finalizar, tr(MsgFinalizado));
}

void TF_Contagem_Balanco_Detalhe::confirmaEstoquesMudados()
{
    const QList<EstoqueMudado> mudados =
        MateriaisBalanco(Data_Base()).EstoquesMudados(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    // With no stock moved since the counting there is nothing to ask, and finaliza goes straight
    // on to its own question.
    if (mudados.isEmpty())
        return;
    constexpr int Mostrados = 10;
    const QString quantidade = QStringLiteral(",0.000");
    QStringList linhas;
    // mid() takes up to 10 entries and copes with a shorter list. With 14 changed materials, ten
    // lines are shown and the line after them says that 4 more exist.
    for (const EstoqueMudado &m : mudados.mid(0, Mostrados))
        linhas << tr("%1 - %2: %3 na contagem, %4 agora")
                      .arg(QString::number(qint64(m.material)), m.nome,
                           platform::display::formatFloat(quantidade, m.contado),
                           platform::display::formatFloat(quantidade, m.agora));
    if (mudados.size() > Mostrados)
        linhas << tr("e mais %1 materiais").arg(mudados.size() - Mostrados);
    // Answering No throws instead of returning, because finaliza would otherwise carry on to its
    // last question.
    if (platform::dialogs::messageBox(tr("O estoque destes materiais mudou depois de contados:\n\n%1\n\n"
                                         "Deseja finalizar assim mesmo? (Não: recontar antes)")
                                          .arg(linhas.join(QLatin1Char('\n'))),
                                      platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                      platform::Yes | platform::No)
        != platform::Yes)
        throw platform::SilentAbort();
}

void TF_Contagem_Balanco_Detalhe::desfaz()
{
    if (platform::dialogs::messageBox(tr("Deseja desfazer a finalização da contagem de Materiais?\n\nObs: "
                                         "\"Os lançamentos de estoque serão excluídos e o saldo voltará ao que era antes\"."),
                                      platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                      platform::Yes | platform::No)
        != platform::Yes)
        return;
    // Checked after the question is answered, so that a count finalised while the question was
    // open is still seen.
    const OrdemDasContagens ordem =
        FinalizacaoBalanco(Data_Base()).VerificaOrdem(OperacaoBalanco::Desfazer, ChaveBalanco::De(*m_dsBalanco->dataset()));
    // Undoing therefore goes from the newest count back: with counts 5 and 6 of one warehouse both
    // finalised, 6 has to be undone before 5. Other results of the check do not stop an undo.
    if (ordem.resultado == OrdemDasContagens::Resultado::PosteriorFinalizado) {
        platform::dialogs::messageDlg(tr("Não é possível Desfazer a operação. Existe um inventário com o numero %1, "
                                         "posterior a este, com o mesmo almoxarifado")
                                          .arg(ordem.numero),
                                      platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
    executa(OperacaoBalanco::Desfazer, tr(MsgDesfeito));
}

void TF_Contagem_Balanco_Detalhe::executa(OperacaoBalanco operacao, const QString &sucesso)
{
    // FinalizacaoBalanco drives the operation and calls back through these functions for the saves
    // and messages that belong to the window.
    PassosDaJanela janela;
    janela.grava = [this] { Grava(); };
    janela.gravaRelatando = [this] {
        bool gravou = false;
        // HandlerGuard::run reports an error of Grava and does not pass it on, so gravou stays
        // false and the caller learns of the failure from the return value.
        platform::HandlerGuard::run([&] {
            Grava();
            gravou = true;
        });
        return gravou;
    };
    // The text is captured by reference, which holds because janela is used only within this call,
    // while sucesso exists.
    janela.sucesso = [&sucesso] {
        platform::dialogs::messageBox(sucesso, platform::dialogs::TitleWarning, platform::DialogKind::Information,
                                      platform::Ok);
    };
    // An error that mentions CTB_ONLINE goes to the general error report, since a message box
    // would not show its details; the rest are reduced to their user text.
    janela.falha = [](std::exception_ptr erro) {
        const QString texto = TF_Erro::errorText(erro);
        if (texto.contains(QStringLiteral("CTB_ONLINE")))
            platform::HandlerGuard::report(erro);   // the accounting inconsistencies, in their viewer
        else
            platform::dialogs::messageBox(TF_Erro::userText(texto), platform::dialogs::TitleError,
                                          platform::DialogKind::Error, platform::Ok);
    };
    // A failure comes back as a value instead of being thrown, so the window can be brought in
    // line with the database before this method ends.
    const std::exception_ptr erro = FinalizacaoBalanco(Data_Base()).Executa(operacao, *m_dsBalanco->dataset(), janela);
    if (erro) {
        // refused (already finalised or undone by another user, say): the count as it is now
        if (contagemFoiExcluida())
            contagemExcluida();
        // Drops what the failed attempt left in the header and items and reads the count again, so
        // the button offers the operation that fits its real situation.
        releContagem();
        return;
    }
    // The situation has just changed, so the fields are locked or opened and the button turns to
    // the opposite operation before the items are dealt with.
    ajustaControlesPeloBalanco();
    if (operacao == OperacaoBalanco::Desfazer) {
        // undoing writes nothing into the items but their VALOR, zero in every one: the rows
        // shown are kept, not read again (a count of 200,000 items would read them all for it)
        if (!erro) {
            m_mantemTotais = true;   // the count's differences are the same, only VALOR changed
            const auto fim = qScopeGuard([this] { m_mantemTotais = false; });
            FinalizacaoBalanco::ZeraValorDosItens(*Q_Item_Balanco);
        }
    } else {
        // finalising may have merged readings into new items, and values every item
        reabreItens();
    }
}

} // namespace korva
