#include "U_Contagem_Balanco_Detalhe.h"

#include "U_Balanco_Materiais_Contagem.h"
#include "ExportaColetor.h"
#include "ImportaColetor.h"
#include "LayoutColetor.h"
#include "U_Contagem_Balanco.h"
#include "U_Contagem_Balanco_Detalhe_Item.h"
#include "U_Imprime_Contagem_Balanco.h"
#include "Rotulo.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "errors/U_Erro.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/widgets/Colors.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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
// sub-select per item: ESTOQUE's key is material and warehouse, so there is at most one.
const QStringList SqlItemBalanco = {
    QStringLiteral("SELECT /*PRG #1562*/"),
    QStringLiteral("       V.*,"),
    QStringLiteral("       (V.QUANTIDADE - V.QUANTIDADE_ESTOQUE) QUANTIDADE_DIFERENCA ,"),
    QStringLiteral("       EA.DESCRICAO ENDERECO_ALMOXARIFADO"),
    QStringLiteral("  FROM KORVA_MAT.V_ITEM_BALANCO V"),
    QStringLiteral("  JOIN KORVA_MAT.BALANCO B ON B.SEQUENCIAL_BALANCO = V.SEQUENCIAL_BALANCO"),
    QStringLiteral("  LEFT JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_MATERIAL = V.CODIGO_MATERIAL"),
    QStringLiteral("                               AND E.CODIGO_ALMOXARIFADO = B.CODIGO_ALMOXARIFADO"),
    QStringLiteral("  LEFT JOIN KORVA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"),
    QStringLiteral(" WHERE V.SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO"),
};

// The fourteen columns of an item; an empty typed quantity is stored as 0.
const QStringList InsertItem = {
    QStringLiteral("insert into KORVA_MAT.ITEM_BALANCO"),
    QStringLiteral("  (SEQUENCIAL_ITEM_BALANCO, SEQUENCIAL_BALANCO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "),
    QStringLiteral("   QUANTIDADE_DIGITADA, QUANTIDADE_DIGITADA2, CODIGO_UNIDADE_MEDIDA2, QUANTIDADE_DIGITADA3, "),
    QStringLiteral("   CODIGO_UNIDADE_MEDIDA3, QUANTIDADE, QUANTIDADE_ESTOQUE, VALOR_UNITARIO, VALOR, ORIGEM)"),
    QStringLiteral("values"),
    QStringLiteral("  (:SEQUENCIAL_ITEM_BALANCO, :SEQUENCIAL_BALANCO, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, "),
    QStringLiteral("   DECODE(:QUANTIDADE_DIGITADA,NULL,0,:QUANTIDADE_DIGITADA), "),
    QStringLiteral("   DECODE(:QUANTIDADE_DIGITADA2,NULL,0,:QUANTIDADE_DIGITADA2), :CODIGO_UNIDADE_MEDIDA2, "),
    QStringLiteral("   DECODE(:QUANTIDADE_DIGITADA3,NULL,0,:QUANTIDADE_DIGITADA3), :CODIGO_UNIDADE_MEDIDA3, "),
    QStringLiteral("   :QUANTIDADE, :QUANTIDADE_ESTOQUE, :VALOR_UNITARIO, :VALOR, :ORIGEM)"),
};

const QStringList ModifyItem = {
    QStringLiteral("update KORVA_MAT.ITEM_BALANCO"),
    QStringLiteral("set"),
    QStringLiteral("  SEQUENCIAL_ITEM_BALANCO = :SEQUENCIAL_ITEM_BALANCO,"),
    QStringLiteral("  SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO,"),
    QStringLiteral("  CODIGO_MATERIAL = :CODIGO_MATERIAL,"),
    QStringLiteral("  CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,"),
    QStringLiteral("  QUANTIDADE_DIGITADA = DECODE(:QUANTIDADE_DIGITADA,NULL,0,:QUANTIDADE_DIGITADA),"),
    QStringLiteral("  QUANTIDADE_DIGITADA2 = DECODE(:QUANTIDADE_DIGITADA2,NULL,0,:QUANTIDADE_DIGITADA2),"),
    QStringLiteral("  CODIGO_UNIDADE_MEDIDA2 = :CODIGO_UNIDADE_MEDIDA2,"),
    QStringLiteral("  QUANTIDADE_DIGITADA3 = DECODE(:QUANTIDADE_DIGITADA3,NULL,0,:QUANTIDADE_DIGITADA3),"),
    QStringLiteral("  CODIGO_UNIDADE_MEDIDA3 = :CODIGO_UNIDADE_MEDIDA3,"),
    QStringLiteral("  QUANTIDADE = :QUANTIDADE,"),
    QStringLiteral("  QUANTIDADE_ESTOQUE = :QUANTIDADE_ESTOQUE,"),
    QStringLiteral("  VALOR_UNITARIO = :VALOR_UNITARIO,"),
    QStringLiteral("  VALOR = :VALOR,"),
    QStringLiteral("  ORIGEM = :ORIGEM"),
    QStringLiteral("where"),
    QStringLiteral("  SEQUENCIAL_ITEM_BALANCO = :OLD_SEQUENCIAL_ITEM_BALANCO"),
};

const QStringList DeleteItem = {
    QStringLiteral("delete from KORVA_MAT.ITEM_BALANCO"),
    QStringLiteral("where"),
    QStringLiteral("  SEQUENCIAL_ITEM_BALANCO = :OLD_SEQUENCIAL_ITEM_BALANCO"),
};

const QStringList SqlParametros = {
    QStringLiteral("select codigo_barras_saida_material, CODIGO_BARRAS_SAIDA_MATERIAL"),
    QStringLiteral("  from korva_mat.parametro_materiais"),
    QStringLiteral(" where codigo_empresa = :codigo_empresa"),
};

const QStringList SqlPastaColetor = {
    QStringLiteral("Select /*PRG #1562*/ pasta_destino_coletor from korva_ven.parametros "),
    QStringLiteral(" where codigo_empresa = :empresa "),
};

// The accepted units of a material, restricted to one unit.
const QStringList SqlUnidadeValida = {
    QStringLiteral("select /*PRG #1562*/ distinct v.* "),
    QStringLiteral("from (  "),
    QStringLiteral("      select codigo_unidade_medida "),
    QStringLiteral("        from korva_mat.material "),
    QStringLiteral("       where codigo_material = :codigo_material "),
    QStringLiteral("            union all "),
    QStringLiteral("      select pr.codigo_unidade_medida "),
    QStringLiteral("        from korva_ven.produto pr "),
    QStringLiteral("       where pr.codigo_material = :codigo_material "),
    QStringLiteral("            union all "),
    QStringLiteral("      select uq.codigo_unidade_medida "),
    QStringLiteral("        from korva_mat.unidade_equivalente uq "),
    QStringLiteral("       where uq.codigo_material = :codigo_material "),
    QStringLiteral("      ) v  "),
    QStringLiteral("where v.codigo_unidade_medida = :codigo_unidade_medida  "),
};

const QStringList SqlQuantidadeConvertida = {
    QStringLiteral("  SELECT pkg_conta_corrente_estoque.quantidade_convertida(:codigo_material,:quantidade_digitada,:codigo_unidade_medida)"),
    QStringLiteral("       + pkg_conta_corrente_estoque.quantidade_convertida(:codigo_material,:quantidade_digitada2,:codigo_unidade_medida2)"),
    QStringLiteral("       + pkg_conta_corrente_estoque.quantidade_convertida(:codigo_material,:quantidade_digitada3,:codigo_unidade_medida3) quantidade"),
    QStringLiteral("    FROM DUAL "),
};

const QStringList SqlTipoMaterial = {
    QStringLiteral("SELECT TIPO_MATERIAL        "),
    QStringLiteral("  FROM KORVA_MAT.MATERIAL   "),
    QStringLiteral(" WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"),
};

const QStringList SqlExcluiLeituras = {
    QStringLiteral(" delete from korva_mat.balanco_contagem_material   where id_balanco      = :sequencial_balanco     and codigo_material = :codigo_material "),
};

// Order of the counts of one warehouse: by day, then by key.
const QStringList SqlPosteriorFinalizado = {
    QStringLiteral("SELECT b.numero_contagem , count(*) over() contador"),
    QStringLiteral("FROM KORVA_MAT.BALANCO B"),
    QStringLiteral("WHERE B.SEQUENCIAL_BALANCO <> :SEQUENCIAL_BALANCO "),
    QStringLiteral("  AND B.SITUACAO = 2 "),
    QStringLiteral("  AND B.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"),
    QStringLiteral("  AND (trunc(B.DATA) > :DATA"),
    QStringLiteral("       OR (trunc(B.DATA) = :DATA  AND  B.SEQUENCIAL_BALANCO > :SEQUENCIAL_BALANCO ))"),
    QStringLiteral("  ORDER BY B.NUMERO_CONTAGEM DESC "),
};

const QStringList SqlAnteriorAberto = {
    QStringLiteral("SELECT b.numero_contagem , b.situacao "),
    QStringLiteral("FROM KORVA_MAT.BALANCO B"),
    QStringLiteral("WHERE B.SEQUENCIAL_BALANCO <> :SEQUENCIAL_BALANCO "),
    QStringLiteral("  AND B.SITUACAO <> 2 "),
    QStringLiteral("  AND B.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"),
    QStringLiteral("  AND (trunc(B.DATA) < :DATA"),
    QStringLiteral("       OR (trunc(B.DATA) = :DATA  AND  B.SEQUENCIAL_BALANCO < :SEQUENCIAL_BALANCO ))"),
    QStringLiteral("  ORDER BY B.NUMERO_CONTAGEM DESC "),
};

const QStringList SqlPosteriorAoDesfazer = {
    QStringLiteral("SELECT b.numero_contagem  "),
    QStringLiteral("FROM KORVA_MAT.BALANCO B"),
    QStringLiteral("WHERE B.SEQUENCIAL_BALANCO <> :SEQUENCIAL_BALANCO "),
    QStringLiteral("  AND B.SITUACAO = 2  "),
    QStringLiteral("  AND B.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"),
    QStringLiteral("  AND (TRUNC(B.DATA) > :DATA"),
    QStringLiteral("       OR (TRUNC(B.DATA) = :DATA  AND  B.SEQUENCIAL_BALANCO > :SEQUENCIAL_BALANCO ))"),
    QStringLiteral("  ORDER BY B.NUMERO_CONTAGEM DESC "),
};

const QStringList SqlLeiturasDoBalanco = {
    QStringLiteral(" SELECT COUNT(1) Q FROM KORVA_MAT.BALANCO_CONTAGEM_MATERIAL "),
    QStringLiteral("  WHERE ID_BALANCO = :SEQUENCIAL_BALANCO "),
};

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

void pinta(QLineEdit *edit, bool aberto)
{
    const QColor cor = aberto ? platform::colors::window() : platform::colors::buttonFace();
    if (auto *db = qobject_cast<platform::DbEdit *>(edit)) {
        db->setColor(cor);
        return;
    }
    QPalette p = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, cor);
    edit->setPalette(p);
}

double soma3(const platform::Dataset &ds)
{
    return ds.fieldByName(QStringLiteral("quantidade_digitada")).asFloat()
         + ds.fieldByName(QStringLiteral("quantidade_digitada2")).asFloat()
         + ds.fieldByName(QStringLiteral("quantidade_digitada3")).asFloat();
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
    setObjectName(QStringLiteral("F_Contagem_Balanco_Detalhe"));

    // ---- queries
    Q_Item_Balanco = new Query(&Data_Base(), this);
    Q_Item_Balanco->setObjectName(QStringLiteral("Q_Item_Balanco"));
    Q_Item_Balanco->setSql(SqlItemBalanco);
    Q_Item_Balanco->param(QStringLiteral("SEQUENCIAL_BALANCO")).setNull(platform::FieldType::Float);
    Q_Item_Balanco->setCachedUpdates(true);
    Upd_Item_Balanco = new platform::UpdateSql(this);
    Upd_Item_Balanco->setObjectName(QStringLiteral("Upd_Item_Balanco"));
    Upd_Item_Balanco->setInsertSql(InsertItem);
    Upd_Item_Balanco->setModifySql(ModifyItem);
    Upd_Item_Balanco->setDeleteSql(DeleteItem);
    Q_Item_Balanco->setUpdateObject(Upd_Item_Balanco);
    Q_Item_Balanco->events.afterOpen = [this](Dataset &ds) { Q_Item_BalancoAfterOpen(ds); };
    Q_Item_Balanco->events.afterInsert = [this](Dataset &ds) { Q_Item_BalancoAfterInsert(ds); };
    Q_Item_Balanco->events.afterEdit = [this](Dataset &ds) { Q_Item_BalancoAfterEdit(ds); };
    Q_Item_Balanco->events.beforePost = [this](Dataset &ds) { Q_Item_BalancoBeforePost(ds); };
    Q_Item_Balanco->events.afterPost = [this](Dataset &ds) { Q_Item_BalancoAfterPost(ds); };
    Q_Item_Balanco->events.beforeDelete = [this](Dataset &ds) { Q_Item_BalancoBeforeDelete(ds); };
    DS_Item_Balanco = new platform::DataSource(Q_Item_Balanco, this);
    DS_Item_Balanco->setObjectName(QStringLiteral("DS_Item_Balanco"));

    Q_Parametros = new Query(&Data_Base(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(SqlParametros);

    Q_InserirBalancoContagemMaterial = new Query(&Data_Base(), this);
    Q_InserirBalancoContagemMaterial->setObjectName(QStringLiteral("Q_InserirBalancoContagemMaterial"));
    Q_InserirBalancoContagemMaterial->setSql(
        {QStringLiteral("CALL pkg_balanco.inserir_balanco_contagem(:sequencial_balanco)")});

    Q_Transacao = new Query(&Data_Base(), this);
    Q_Transacao->setObjectName(QStringLiteral("Q_Transacao"));
    Q_Transacao->setSql({QStringLiteral("select 1 from dual")});
    Q_ProcessaInventario = new Query(&Data_Base(), this);
    Q_ProcessaInventario->setObjectName(QStringLiteral("Q_ProcessaInventario"));
    Q_ProcessaInventario->setSql({QStringLiteral("CALL pkg_balanco.finalizar_inventario_material(:sequencial_balanco)")});
    Q_DesfazerInventario = new Query(&Data_Base(), this);
    Q_DesfazerInventario->setObjectName(QStringLiteral("Q_DesfazerInventario"));
    Q_DesfazerInventario->setSql({QStringLiteral("CALL pkg_balanco.desfazer_inventario_material(:sequencial_balanco)")});

    // ---- header panel
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(137);
    lblNumero = rotulo(Panel1, 12, 14);
    DBText1 = new platform::DbLabel(dsBalanco, QStringLiteral("NUMERO_CONTAGEM"), Panel1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(96, 12, 90, 19);
    QFont negrito = DBText1->font();
    negrito.setBold(true);
    DBText1->setFont(negrito);
    lblSituacao = rotulo(Panel1, 640, 14);
    DBText2 = new platform::DbLabel(dsBalanco, QStringLiteral("DESCRICAO_SITUACAO"), Panel1);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(700, 12, 160, 19);
    DBText2->setFont(negrito);

    lblAlmoxarifado = rotulo(Panel1, 12, 45);
    DBEdit13 = new platform::DbEdit(dsBalanco, QStringLiteral("CODIGO_ALMOXARIFADO"), Panel1);
    DBEdit13->setObjectName(QStringLiteral("DBEdit13"));
    DBEdit13->setGeometry(96, 41, 72, 23);
    DBEdit13->setExitHandler([this](platform::DbEdit &) { DBEdit13Exit(); });
    b_almoxarifado = new platform::SpeedButton(QStringLiteral("b_almoxarifado"), QStringLiteral("..."), QString(), Panel1);
    b_almoxarifado->setGeometry(170, 41, 23, 23);
    b_almoxarifado->onClick([this] { b_almoxarifadoClick(); });
    DBText4 = new platform::DbLabel(dsBalanco, QStringLiteral("NOME_ALMOXARIFADO"), Panel1);
    DBText4->setObjectName(QStringLiteral("DBText4"));
    DBText4->setGeometry(200, 44, 420, 19);

    lblData = rotulo(Panel1, 12, 76);
    DBDateEdit1 = new platform::DbDateEdit(dsBalanco, QStringLiteral("DATA"), Panel1);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setGeometry(96, 72, 97, 23);
    DBDateEdit1->setExitHandler([this](platform::DbEdit &) { DBDateEdit1Exit(); });
    DBCheckBox1 = new platform::DbCheckBox(dsBalanco, QStringLiteral("ATUALIZA_ESTOQUE"), QString(), Panel1);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setGeometry(210, 74, 150, 19);
    DBCheckBox1->setValueChecked(QStringLiteral("1"));
    DBCheckBox1->setValueUnchecked(QStringLiteral("0"));

    lblPasta = rotulo(Panel1, 12, 107);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(96, 103, 524, 23);
    setTabOrder(DBEdit13, DBDateEdit1);
    setTabOrder(DBDateEdit1, DBCheckBox1);
    setTabOrder(DBCheckBox1, Edit1);

    // ---- items grid and item commands
    cxGrid1 = new GridTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataset(Q_Item_Balanco);
    cxGrid1->setReadOnly(true);
    cxGrid1->setColumns(ColunasItens());
    cxGrid1->setTitleAlignment(Qt::AlignCenter);
    connect(cxGrid1, &platform::DbGrid::dblClick, this, [this] { b_modifica->click(); });
    // a count has hundreds of items: typing a code or the start of a name finds one, a title
    // click sorts by its column
    cxGrid1->setSearchFields({QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("NOME_MATERIAL")});
    connect(cxGrid1, &platform::DbGrid::titleClicked, this, [this](const platform::GridColumn &coluna) {
        platform::HandlerGuard::run([&] { ordenaItens(coluna.field); });
    });

    chkDiferencas = new QCheckBox(this);
    chkDiferencas->setObjectName(QStringLiteral("chkDiferencas"));
    connect(chkDiferencas, &QCheckBox::toggled, this,
            [this](bool so) { platform::HandlerGuard::run([&] { mostraSoDiferencas(so); }); });
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    // the totals follow the items: recounted once after any burst of changes
    const auto agendaTotais = [this] {
        if (std::exchange(m_somaPendente, true))
            return;
        QMetaObject::invokeMethod(this, [this] { somaTotais(); }, Qt::QueuedConnection);
    };
    connect(Q_Item_Balanco, &Dataset::rowsReset, this, agendaTotais);
    connect(Q_Item_Balanco, &Dataset::rowInserted, this, agendaTotais);
    connect(Q_Item_Balanco, &Dataset::rowRemoved, this, agendaTotais);
    connect(Q_Item_Balanco, &Dataset::rowChanged, this, agendaTotais);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(72);
    auto *comandos = new QVBoxLayout(Panel2);
    comandos->setContentsMargins(2, 4, 2, 4);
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

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);

    Body()->addWidget(Panel1);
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

    // ---- tool bar, after the editor's own commands
    B_Print = Panel_ToolBar->addButton(QStringLiteral("B_Print"), QString());
    B_Exportar = Panel_ToolBar->addButton(QStringLiteral("B_Exportar"), QString());
    B_Importar = Panel_ToolBar->addButton(QStringLiteral("B_Importar"), QString());
    btnCodBar = Panel_ToolBar->addButton(QStringLiteral("btnCodBar"), QString());
    B_Finaliza = Panel_ToolBar->addButton(QStringLiteral("B_Finaliza"), QString());
    B_Exportar->setVisible(false);
    B_Importar->setVisible(false);
    btnCodBar->setVisible(false);
    B_Print->onClick([this] { B_PrintClick(); });
    B_Exportar->onClick([this] { B_ExportarClick(); });
    B_Importar->onClick([this] { B_ImportarClick(); });
    btnCodBar->onClick([this] { btnCodBarClick(); });
    B_Finaliza->onClick([this] { B_FinalizaClick(); });

    resize(990, 479);
    FormCreate();
    Retranslate();
}

QList<platform::GridColumn> TF_Contagem_Balanco_Detalhe::ColunasItens()
{
    return {
        {QStringLiteral("CODIGO_MATERIAL"), tr("Material"), 76},
        {QStringLiteral("NOME_MATERIAL"), tr("Nome"), 181},
        {QStringLiteral("ENDERECO_ALMOXARIFADO"), tr("Endereço"), 144},
        {QStringLiteral("QUANTIDADE_ESTOQUE"), tr("Estoque"), 73},
        {QStringLiteral("QUANTIDADE"), tr("Conferida"), 71},
        {QStringLiteral("QUANTIDADE_DIFERENCA"), tr("Dif."), 77},
        {QStringLiteral("VALOR_UNITARIO"), tr("Valor Unitário"), 92},
        {QStringLiteral("VALOR"), tr("Valor"), 66, {}, false},
        {QStringLiteral("QUANTIDADE_DIGITADA"), tr("Q1"), 70},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), tr("Und."), 52},
        {QStringLiteral("QUANTIDADE_DIGITADA2"), tr("Q2")},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA2"), tr("Und."), 52},
        {QStringLiteral("QUANTIDADE_DIGITADA3"), tr("Q3")},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA3"), tr("Und."), 43},
    };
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
    somaTotais();
    b_almoxarifado->setHint(tr("Pesquisa almoxarifados (F3)"));
    DBCheckBox1->setText(tr("Atualiza Estoque"));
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
    btnCodBar->setCaption(tr("&CodBar"));
    mostraFinaliza();
}

void TF_Contagem_Balanco_Detalhe::mostraFinaliza()
{
    B_Finaliza->setCaption(m_podeFinalizar ? tr("&Finalizar") : tr("&Desfazer"));
    B_Finaliza->setHint(m_podeFinalizar ? tr("Finalizar Inventário") : tr("Desfazer Inventário"));
}

TF_Contagem_Balanco_Detalhe::~TF_Contagem_Balanco_Detalhe()
{
    delete F_Contagem_Balanco_Detalhe_Item;
    F_Contagem_Balanco_Detalhe_Item = nullptr;
}

void TF_Contagem_Balanco_Detalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    F_Contagem_Balanco_Detalhe_Item = new TF_Contagem_Balanco_Detalhe_Item(this);
    // The count's situation follows its items in the item's own transaction: written after the
    // item, committed with it, or neither.
    F_Contagem_Balanco_Detalhe_Item->OnCommit = [this](int) { ajustaSituacaoPelosItens(); };
}

bool TF_Contagem_Balanco_Detalhe::ContagemFinalizada(const std::exception &e)
{
    const auto *erro = dynamic_cast<const platform::DbError *>(&e);
    return erro && erro->sqlState() == QLatin1String("KV003");
}

void TF_Contagem_Balanco_Detalhe::Grava()
{
    // a new warehouse or date gives the items another book stock, which the database reads
    // again in the save's transaction: the grid shows it after the save
    const bool estoqueMuda = !Q_Item_Balanco->isEmpty()
        && (Balanco(QStringLiteral("codigo_almoxarifado")).value() != Balanco(QStringLiteral("codigo_almoxarifado")).oldValue()
            || Balanco(QStringLiteral("data")).value() != Balanco(QStringLiteral("data")).oldValue());
    try {
        TF_DetailGrid2::Grava();
    } catch (const std::exception &e) {
        if (!ContagemFinalizada(e))
            throw;
        ContagemMudou(std::current_exception());
    }
    if (estoqueMuda) {
        Q_Item_Balanco->close();
        Q_Item_Balanco->open();
    }
}

void TF_Contagem_Balanco_Detalhe::ContagemMudou(std::exception_ptr erro)
{
    platform::HandlerGuard::report(erro);
    Dataset *b = m_dsBalanco->dataset();
    if (b->state() == Dataset::State::Edit || b->state() == Dataset::State::Insert)
        b->cancel();
    b->cancelUpdates();   // what this window typed is dropped, not written later
    coletor::RelerRegistro(*MainTable, QStringLiteral("SEQUENCIAL_BALANCO"));
    AjustaControlesSituacao(int(Balanco(QStringLiteral("SITUACAO")).asInteger()));
    Q_Item_Balanco->cancelUpdates();
    Q_Item_Balanco->close();
    Q_Item_Balanco->open();
    throw platform::SilentAbort();
}

platform::Field &TF_Contagem_Balanco_Detalhe::Balanco(const QString &field) const
{
    return m_dsBalanco->dataset()->fieldByName(field);
}

bool TF_Contagem_Balanco_Detalhe::CodigoBarrasAtivo() const
{
    return Q_Parametros->isActive() && !Q_Parametros->isEmpty()
        && Q_Parametros->fieldByName(QStringLiteral("CODIGO_BARRAS_SAIDA_MATERIAL")).asInteger() == 1;
}

// ---- situation ------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::AjustaControlesSituacao(int situacao)
{
    bool aberto;
    if (situacao == 2)
        aberto = false;
    else if (situacao == 0 || situacao == 1)
        aberto = true;
    else
        return;
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{DBEdit13, DBDateEdit1, Edit1}) {
        e->setEnabled(aberto);
        pinta(e, aberto);
    }
    DBCheckBox1->setEnabled(aberto);
    b_adiciona->setEnabled(aberto);
    b_modifica->setEnabled(aberto);
    b_exclui->setEnabled(aberto);
    b_almoxarifado->setEnabled(aberto);
    m_podeFinalizar = aberto;
    mostraFinaliza();
    if (btnCodBar->isVisibleTo(this))
        btnCodBar->setEnabled(aberto);
    cxGrid1->setColumnVisible(cxGrid1->columnIndex(QStringLiteral("VALOR")), !aberto);
}

void TF_Contagem_Balanco_Detalhe::colocaBalancoEmEdicao()
{
    Dataset *b = m_dsBalanco->dataset();
    if (b->state() != Dataset::State::Edit && b->state() != Dataset::State::Insert)
        b->edit();
}

void TF_Contagem_Balanco_Detalhe::ajustaSituacaoPelosItens()
{
    colocaBalancoEmEdicao();
    if (Balanco(QStringLiteral("SITUACAO")).asInteger() == 2)
        return;
    const int situacao = Q_Item_Balanco->isEmpty() ? 0 : 1;
    Balanco(QStringLiteral("SITUACAO")).setValue(situacao);
    Balanco(QStringLiteral("DESCRICAO_SITUACAO")).setValue(TF_Contagem_Balanco::DescricaoSituacao(situacao));
    Grava();
}

// ---- show -----------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::FormShow()
{
    Q_Item_Balanco->close();
    // every count opens with all its items, in the order they are read
    m_ordem.clear();
    m_ordemDecrescente = false;
    m_soDiferencas = false;
    {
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
        pasta.param(QStringLiteral("empresa")).setAsFloat(empresa.toDouble());
        pasta.open();
        Edit1->setText(pasta.isEmpty() ? QString() : pasta.fieldByName(QStringLiteral("pasta_destino_coletor")).asString());
    }

    Q_Parametros->close();
    Q_Parametros->param(QStringLiteral("codigo_empresa")).setAsFloat(empresa.toDouble());
    Q_Parametros->open();
    if (CodigoBarrasAtivo())
        btnCodBar->setVisible(true);

    AjustaControlesSituacao(int(Balanco(QStringLiteral("SITUACAO")).asInteger()));

    if (DBEdit13->isEnabled())
        FirstTabField = DBEdit13;
    else
        FirstTabField = cxGrid1;
    TF_DetailGrid2::FormShow();
}

void TF_Contagem_Balanco_Detalhe::Q_Item_BalancoAfterOpen(Dataset &DataSet)
{
    for (const char *f : {"quantidade", "quantidade_digitada", "quantidade_digitada2", "quantidade_digitada3",
                          "quantidade_estoque", "quantidade_diferenca"})
        DataSet.fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral(",0.000"));
    for (const char *f : {"valor_unitario", "valor"})
        DataSet.fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral(",0.000000"));
    // controls that showed the row before the formats were set show it again
    emit DS_Item_Balanco->dataChanged();
}

bool TF_Contagem_Balanco_Detalhe::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier && focused == DBEdit13) {
        if (b_almoxarifado->isEnabled())
            platform::HandlerGuard::run([this] { b_almoxarifadoClick(); });
        return true;
    }
    return TF_DetailGrid2::FormKeyPress(focused, key);
}

// ---- review: order, items with a difference, totals -------------------------------------------

QStringList TF_Contagem_Balanco_Detalhe::sqlItens() const
{
    QStringList sql = SqlItemBalanco;
    if (m_soDiferencas)
        sql << QStringLiteral("   AND V.QUANTIDADE <> V.QUANTIDADE_ESTOQUE");
    if (!m_ordem.isEmpty()) {
        // the name the statement gives the column (unquoted names come back in lower case)
        QString nome = m_ordem.toLower();
        if (const platform::Field *f = Q_Item_Balanco->findField(m_ordem))
            nome = f->name();
        sql << QStringLiteral(" ORDER BY \"%1\" %2, V.SEQUENCIAL_ITEM_BALANCO")
                   .arg(QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")),
                        m_ordemDecrescente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    } else if (m_soDiferencas) {
        sql << QStringLiteral(" ORDER BY ABS((V.QUANTIDADE - V.QUANTIDADE_ESTOQUE) * V.VALOR_UNITARIO) DESC,")
            << QStringLiteral("          ABS(V.QUANTIDADE - V.QUANTIDADE_ESTOQUE) DESC, V.CODIGO_MATERIAL");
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
    const QVariant item = Q_Item_Balanco->isActive() && !Q_Item_Balanco->isEmpty()
                            ? Q_Item_Balanco->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_BALANCO")).value()
                            : QVariant();
    const bool aberto = Q_Item_Balanco->isActive();
    Q_Item_Balanco->close();
    Q_Item_Balanco->setSql(sqlItens());
    if (!aberto)
        return;
    Q_Item_Balanco->open();
    if (item.isValid())
        Q_Item_Balanco->locate(QStringLiteral("SEQUENCIAL_ITEM_BALANCO"), {item});
}

void TF_Contagem_Balanco_Detalhe::ordenaItens(const QString &campo)
{
    if (campo.isEmpty())
        return;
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

void TF_Contagem_Balanco_Detalhe::somaTotais()
{
    m_somaPendente = false;
    int faltas = 0, sobras = 0;
    double valorFaltas = 0, valorSobras = 0;
    if (Q_Item_Balanco->isActive()) {
        const int quantidade = Q_Item_Balanco->fieldByName(QStringLiteral("QUANTIDADE")).index();
        const int estoque = Q_Item_Balanco->fieldByName(QStringLiteral("QUANTIDADE_ESTOQUE")).index();
        const int unitario = Q_Item_Balanco->fieldByName(QStringLiteral("VALOR_UNITARIO")).index();
        for (int i = 0, n = Q_Item_Balanco->recordCount(); i < n; ++i) {
            const double diferenca = Q_Item_Balanco->valueAt(i, quantidade).toDouble()
                                   - Q_Item_Balanco->valueAt(i, estoque).toDouble();
            const double valor = diferenca * Q_Item_Balanco->valueAt(i, unitario).toDouble();
            if (diferenca < 0) {
                ++faltas;
                valorFaltas += valor;
            } else if (diferenca > 0) {
                ++sobras;
                valorSobras += valor;
            }
        }
    }
    const QString moeda = QStringLiteral(",0.00");
    lblTotais->setText(tr("Itens com falta: %1, valor %2    Itens com sobra: %3, valor %4")
                           .arg(faltas)
                           .arg(platform::display::formatFloat(moeda, valorFaltas))
                           .arg(sobras)
                           .arg(platform::display::formatFloat(moeda, valorSobras)));
}

// ---- count date -----------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::DBDateEdit1Exit()
{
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

void TF_Contagem_Balanco_Detalhe::b_almoxarifadoClick()
{
    DBEdit13->setFocus();
    F_PesquisaGlobal->Query->setSql({
        QStringLiteral("select /*PRG #1562*/ Nome \"Nome\", codigo_almoxarifado \"Código\" from korva_mat.v_almoxarifado"),
        QStringLiteral(" WHERE Nome like :wordsearch  "),
    });
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull() || !codigo.isValid())
        return;
    colocaBalancoEmEdicao();
    Balanco(QStringLiteral("codigo_almoxarifado")).setValue(codigo.toDouble());
    DBEdit13Exit();
}

void TF_Contagem_Balanco_Detalhe::DBEdit13Exit()
{
    colocaBalancoEmEdicao();
    platform::Field &codigo = Balanco(QStringLiteral("codigo_almoxarifado"));
    if (codigo.isNull() || codigo.asFloat() == 0)
        return;
    const QVariant nome = BuscaValor(QStringLiteral("Korva_Mat.v_Almoxarifado"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_almoxarifado"), codigo.value(), QString());
    if (!nome.isValid() || nome.isNull()) {
        platform::dialogs::messageBox(tr(MsgAlmoxarifado), platform::dialogs::TitleWarning, platform::DialogKind::Warning,
                                      platform::Ok);
        codigo.clear();
        Balanco(QStringLiteral("nome_almoxarifado")).clear();
        throw platform::SilentAbort();
    }
    Balanco(QStringLiteral("nome_almoxarifado")).setValue(nome);
}

// ---- items ----------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::b_adicionaClick()
{
    if (MainTable->state() == Dataset::State::Insert) {
        // the items need a saved count to point to
        Grava();
        MainTable->edit();
    }
    F_Contagem_Balanco_Detalhe_Item->NovoRegistro(*Q_Item_Balanco);
}

void TF_Contagem_Balanco_Detalhe::b_modificaClick()
{
    if (!b_modifica->isEnabled())
        return;
    F_Contagem_Balanco_Detalhe_Item->AlteraRegistro(*Q_Item_Balanco);
}

void TF_Contagem_Balanco_Detalhe::b_excluiClick()
{
    if (Q_Item_Balanco->isActive() && !Q_Item_Balanco->isEmpty()
        && Q_Item_Balanco->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("C")
        && platform::dialogs::messageDlg(tr(MsgExcluiItemCodBar), platform::DialogKind::Confirmation,
                                         platform::Yes | platform::No)
               != platform::Yes)
        throw platform::SilentAbort();
    F_Contagem_Balanco_Detalhe_Item->ExcluiRegistro(*Q_Item_Balanco);
}

void TF_Contagem_Balanco_Detalhe::Q_Item_BalancoAfterInsert(Dataset &DataSet)
{
    DataSet.fieldByName(QStringLiteral("sequencial_item_balanco"))
        .setValue(ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_ITEM_BALANCO")));
    const double balanco = Balanco(QStringLiteral("sequencial_balanco")).asFloat();
    Q_Item_Balanco->param(QStringLiteral("sequencial_balanco")).setAsFloat(balanco);
    DataSet.fieldByName(QStringLiteral("sequencial_balanco")).setValue(balanco);
    for (const char *f : {"quantidade_digitada", "quantidade_digitada2", "quantidade_digitada3", "quantidade_estoque",
                          "quantidade", "valor_unitario", "valor"})
        DataSet.fieldByName(QLatin1String(f)).setValue(0);
    DataSet.fieldByName(QStringLiteral("origem")).setValue(QStringLiteral("M"));
    F_Contagem_Balanco_Detalhe_Item->HabilitaMaterial(true);
}

void TF_Contagem_Balanco_Detalhe::Q_Item_BalancoAfterEdit(Dataset &)
{
    F_Contagem_Balanco_Detalhe_Item->HabilitaMaterial(false);
}

void TF_Contagem_Balanco_Detalhe::verificaUnidade(const QString &unidadeCampo, int quantidade)
{
    const QString unidade = Q_Item_Balanco->fieldByName(unidadeCampo).asString();
    Query q(&Data_Base());
    q.setSql(SqlUnidadeValida);
    q.param(QStringLiteral("codigo_unidade_medida")).setAsString(unidade);
    q.param(QStringLiteral("codigo_material")).setAsFloat(Q_Item_Balanco->fieldByName(QStringLiteral("codigo_material")).asFloat());
    q.open();
    if (q.isEmpty()) {
        const QString texto = quantidade == 1 ? tr("Unidade Medida(%1) inválida para a 1° quantidade !")
                            : quantidade == 2 ? tr("Unidade Medida(%1) inválida para a 2° quantidade !")
                                              : tr("Unidade Medida(%1) inválida para a 3° quantidade !");
        platform::dialogs::messageBox(texto.arg(unidade), platform::dialogs::TitleWarning, platform::DialogKind::Warning,
                                      platform::Ok);
        throw platform::SilentAbort();
    }
}

void TF_Contagem_Balanco_Detalhe::Q_Item_BalancoBeforePost(Dataset &DataSet)
{
    auto f = [&DataSet](const char *nome) -> platform::Field & { return DataSet.fieldByName(QLatin1String(nome)); };

    verificaUnidade(QStringLiteral("codigo_unidade_medida"), 1);
    if (f("quantidade_digitada2").asFloat() > 0)
        verificaUnidade(QStringLiteral("codigo_unidade_medida2"), 2);
    if (f("quantidade_digitada3").asFloat() > 0)
        verificaUnidade(QStringLiteral("codigo_unidade_medida3"), 3);

    {
        Query q(&Data_Base());
        q.setSql(SqlQuantidadeConvertida);
        q.param(QStringLiteral("codigo_material")).setAsFloat(f("codigo_material").asFloat());
        const char *sufixos[] = {"", "2", "3"};
        for (const char *s : sufixos) {
            const QString n = QLatin1String(s);
            platform::Param &qtd = q.param(QStringLiteral("quantidade_digitada") + n);
            const platform::Field &campo = f(("quantidade_digitada" + n).toLatin1().constData());
            if (campo.isNull())
                qtd.setNull(platform::FieldType::Float);
            else
                qtd.setAsFloat(campo.asFloat());
            q.param(QStringLiteral("codigo_unidade_medida") + n)
                .setAsString(f(("codigo_unidade_medida" + n).toLatin1().constData()).asString());
        }
        q.open();
        f("QUANTIDADE").setValue(q.fieldByName(QStringLiteral("quantidade")).value());
    }

    // shown until the items are read again, which gives the signed difference
    f("QUANTIDADE_DIFERENCA").setValue(f("QUANTIDADE").asFloat() - f("QUANTIDADE_ESTOQUE").asFloat());

    const double soma = soma3(DataSet);
    if (soma > 0 && !(f("valor_unitario").asFloat() > 0)) {
        platform::dialogs::messageDlg(tr(MsgValorUnitario), platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
    if (soma == 0)
        f("valor_unitario").setValue(0);

    Query tipo(&Data_Base());
    tipo.setSql(SqlTipoMaterial);
    tipo.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(f("codigo_material").asFloat());
    tipo.open();
    if (tipo.isEmpty() || tipo.fieldByName(QStringLiteral("TIPO_MATERIAL")).asString() != QLatin1String("M")) {
        platform::dialogs::messageDlg(tr(MsgSomenteMateriais), platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
}

void TF_Contagem_Balanco_Detalhe::Q_Item_BalancoAfterPost(Dataset &)
{
    // the count's situation is written with the item, in item entry's transaction (OnCommit)
}

void TF_Contagem_Balanco_Detalhe::Q_Item_BalancoBeforeDelete(Dataset &DataSet)
{
    Query q(&Data_Base());
    q.setSql(SqlExcluiLeituras);
    q.param(QStringLiteral("sequencial_balanco")).setAsFloat(DataSet.fieldByName(QStringLiteral("sequencial_balanco")).asFloat());
    q.param(QStringLiteral("codigo_material")).setAsFloat(DataSet.fieldByName(QStringLiteral("codigo_material")).asFloat());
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
    colocaBalancoEmEdicao();
    TF_DetailGrid2::B_GravaClick();
}

void TF_Contagem_Balanco_Detalhe::btnCodBarClick()
{
    if (MainTable->state() == Dataset::State::Insert) {
        // the readings need a saved count to point to
        Grava();
        MainTable->edit();
    }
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
    Q_InserirBalancoContagemMaterial->param(QStringLiteral("sequencial_balanco"))
        .setAsFloat(Balanco(QStringLiteral("sequencial_balanco")).asFloat());
    Q_InserirBalancoContagemMaterial->execSql();
    Q_Item_Balanco->close();
    Q_Item_Balanco->open();
    if (erro)
        std::rethrow_exception(erro);
}

// ---- finalising and undoing ----------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe::B_FinalizaClick()
{
    const QString caption = B_Finaliza->caption();
    if (Q_Item_Balanco->isEmpty()) {
        if (!CodigoBarrasAtivo()) {
            platform::dialogs::messageDlg(
                tr("Não é possível %1 a operação. Não existem materiais informados para este inventário!").arg(caption),
                platform::DialogKind::Error, platform::Ok);
            throw platform::SilentAbort();
        }
        Query leituras(&Data_Base());
        leituras.setSql(SqlLeiturasDoBalanco);
        leituras.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
        leituras.open();
        if (leituras.fieldByName(QStringLiteral("Q")).asInteger() == 0) {
            platform::dialogs::messageDlg(
                tr("Não é possível %1 a operação. Não existem leituras por Codbar para este inventário!").arg(caption),
                platform::DialogKind::Error, platform::Ok);
            throw platform::SilentAbort();
        }
    }
    Q_Transacao->close();
    Q_Transacao->open();
    if (m_podeFinalizar)
        finaliza();
    else
        desfaz();
}

QString TF_Contagem_Balanco_Detalhe::ordemPosterior(const QStringList &sql, bool comContador)
{
    Query q(&Data_Base());
    q.setSql(sql);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    q.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(Balanco(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat());
    q.param(QStringLiteral("DATA")).setAsDate(Balanco(QStringLiteral("DATA")).asDate());
    q.open();
    if (q.isEmpty() || (comContador && !(q.fieldByName(QStringLiteral("contador")).asInteger() > 0)))
        return {};
    return q.fieldByName(QStringLiteral("numero_contagem")).asString();
}

void TF_Contagem_Balanco_Detalhe::finaliza()
{
    const QString posterior = ordemPosterior(SqlPosteriorFinalizado, true);
    if (!posterior.isEmpty()) {
        platform::dialogs::messageDlg(tr("Não é possível Finalizar a operação. Existe um inventário com o numero %1, "
                                         "posterior a este, com o mesmo almoxarifado")
                                          .arg(posterior),
                                      platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
    const QString anterior = ordemPosterior(SqlAnteriorAberto, false);
    if (!anterior.isEmpty()
        && platform::dialogs::messageBox(tr("Existe um inventario anterior a este com o numero %1\n\nDeseja continuar assim mesmo?")
                                             .arg(anterior),
                                         platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                         platform::Yes | platform::No)
               != platform::Yes)
        throw platform::SilentAbort();
    if (platform::dialogs::messageBox(tr("Deseja finalizar a contagem de Materiais?"),
                                      platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                      platform::Yes | platform::No)
        != platform::Yes)
        return;

    const QVariantList antes{Balanco(QStringLiteral("SITUACAO")).value(), Balanco(QStringLiteral("DESCRICAO_SITUACAO")).value(),
                             Balanco(QStringLiteral("DATA")).value()};
    if (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert)
        Grava();   // pending header changes are written first
    colocaBalancoEmEdicao();
    Balanco(QStringLiteral("SITUACAO")).setValue(2);
    Balanco(QStringLiteral("DESCRICAO_SITUACAO")).setValue(TF_Contagem_Balanco::DescricaoSituacao(2));
    Q_ProcessaInventario->close();
    Q_ProcessaInventario->param(QStringLiteral("sequencial_balanco")).setAsFloat(Balanco(QStringLiteral("sequencial_balanco")).asFloat());
    executaRotina(*Q_ProcessaInventario, tr(MsgFinalizado), false, antes);
}

void TF_Contagem_Balanco_Detalhe::desfaz()
{
    if (platform::dialogs::messageBox(tr("Deseja desfazer a finalização da contagem de Materiais?\n\nObs: "
                                         "\"Os lançamentos de estoque serão excluídos e o saldo voltará ao que era antes\"."),
                                      platform::dialogs::TitleConfirmation, platform::DialogKind::Information,
                                      platform::Yes | platform::No)
        != platform::Yes)
        return;
    const QString posterior = ordemPosterior(SqlPosteriorAoDesfazer, false);
    if (!posterior.isEmpty()) {
        platform::dialogs::messageDlg(tr("Não é possível Desfazer a operação. Existe um inventário com o numero %1, "
                                         "posterior a este, com o mesmo almoxarifado")
                                          .arg(posterior),
                                      platform::DialogKind::Error, platform::Ok);
        throw platform::SilentAbort();
    }
    colocaBalancoEmEdicao();
    const QVariantList antes{Balanco(QStringLiteral("SITUACAO")).value(), Balanco(QStringLiteral("DESCRICAO_SITUACAO")).value()};
    Grava();
    colocaBalancoEmEdicao();
    Balanco(QStringLiteral("SITUACAO")).setValue(1);
    Balanco(QStringLiteral("DESCRICAO_SITUACAO")).setValue(TF_Contagem_Balanco::DescricaoSituacao(1));
    Q_DesfazerInventario->close();
    Q_DesfazerInventario->param(QStringLiteral("sequencial_balanco")).setAsFloat(Balanco(QStringLiteral("sequencial_balanco")).asFloat());
    executaRotina(*Q_DesfazerInventario, tr(MsgDesfeito), true, antes);
}

void TF_Contagem_Balanco_Detalhe::executaRotina(Query &rotina, const QString &sucesso, bool desfazendo,
                                                const QVariantList &antes)
{
    platform::Database &db = Data_Base();
    bool ok = false;
    try {
        if (!db.inTransaction())
            db.startTransaction();
        rotina.execSql();
        platform::dialogs::messageBox(sucesso, platform::dialogs::TitleWarning, platform::DialogKind::Information,
                                      platform::Ok);
        // a commit the server refuses is a failure like the routine's own
        db.commit();
        ok = true;
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        // PostgreSQL refuses every statement after an error until the rollback: it comes first,
        // before the text is translated or anything is written back.
        if (db.inTransaction())
            db.rollback();
        const QString texto = TF_Erro::errorText(erro);
        if (texto.contains(QStringLiteral("CTB_ONLINE")))
            platform::HandlerGuard::report(erro);   // the accounting inconsistencies, in their viewer
        else
            platform::dialogs::messageBox(TF_Erro::userText(texto), platform::dialogs::TitleError,
                                          platform::DialogKind::Error, platform::Ok);
        colocaBalancoEmEdicao();
        Balanco(QStringLiteral("SITUACAO")).setValue(antes.value(0));
        Balanco(QStringLiteral("DESCRICAO_SITUACAO")).setValue(antes.value(1));
        if (antes.size() > 2)
            Balanco(QStringLiteral("DATA")).setValue(antes.value(2));
        platform::HandlerGuard::run([this] {
            Grava();
            colocaBalancoEmEdicao();
        });
    }
    if (ok)   // the stock work is committed; a failing save leaves the new situation in the window
        platform::HandlerGuard::run([this] { Grava(); });
    AjustaControlesSituacao(int(Balanco(QStringLiteral("SITUACAO")).asInteger()));
    if (desfazendo) {
        // undoing writes nothing into the items but their VALOR, zero in every one: the rows
        // shown are kept, not read again (a count of 200,000 items would read them all for it)
        if (ok && Q_Item_Balanco->isActive())
            Q_Item_Balanco->setColumnValue(QStringLiteral("VALOR"), 0);
    } else {
        // finalising may have merged readings into new items, and values every item
        Q_Item_Balanco->close();
        Q_Item_Balanco->open();
    }
}
void TF_Contagem_Balanco_Detalhe::B_PrintClick()
{
    TF_Imprime_Contagem_Balanco F_Imprime_Contagem_Balanco(Q_Item_Balanco, m_dsBalanco->dataset());
    F_Imprime_Contagem_Balanco.setContagem(Balanco(QStringLiteral("NUMERO_CONTAGEM")).asString());
    if (Q_Item_Balanco->isEmpty())
        return;   // nothing to print, and nothing to say
    const int linha = Q_Item_Balanco->currentRow();
    F_Imprime_Contagem_Balanco.Visualiza(this);
    Q_Item_Balanco->moveTo(linha);   // printing walked the items
}
void TF_Contagem_Balanco_Detalhe::B_ImportarClick()
{
    if (MainTable->state() == Dataset::State::Insert) {
        // the statements of the layout write items of a saved count
        Grava();
        MainTable->edit();
    }
    ImportaColetor importa(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), Edit1->text(), ProgressBar1);
    if (!importa.Executa())
        return;
    // the layout's statements may have changed the count itself (its situation)
    coletor::RelerRegistro(*MainTable, QStringLiteral("SEQUENCIAL_BALANCO"));
    AjustaControlesSituacao(int(Balanco(QStringLiteral("SITUACAO")).asInteger()));
    Q_Item_Balanco->close();
    Q_Item_Balanco->open();
}

void TF_Contagem_Balanco_Detalhe::B_ExportarClick()
{
    ExportaColetor exporta(Balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), Edit1->text(), ProgressBar1);
    if (!exporta.Executa())
        return;
    // the follow-up statement may have changed the count (its situation)
    coletor::RelerRegistro(*MainTable, QStringLiteral("SEQUENCIAL_BALANCO"));
    AjustaControlesSituacao(int(Balanco(QStringLiteral("SITUACAO")).asInteger()));
}

} // namespace korva
