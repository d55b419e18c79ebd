#include "U_Contagem_Balanco_Detalhe_Item.h"

#include "U_Contagem_Balanco_Detalhe.h"
#include "VerificacaoItemBalanco.h"
#include "Rotulo.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/dataset/SqlParams.h"
#include "platform/widgets/Named.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/widgets/Colors.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace korva {

using platform::Dataset;
using platform::Query;

namespace {

const QStringList SqlValorItem = platform::sqlLines(uR"(
SELECT /*PRG #1563*/
       korva_mat.custo_medio(:codigo_material, b.data, a.codigo_empresa) custo_medio
  FROM korva_mat.almoxarifado a,
       korva_mat.balanco b
 WHERE a.codigo_almoxarifado = b.codigo_almoxarifado
   AND b.sequencial_balanco  = :sequencial_balanco)");

const QStringList SqlMaterial = platform::sqlLines(uR"(
select /*PRG #1563*/ nome,
       codigo_unidade_medida,
       korva_mat.estoque_atual_almoxarifado(:codigo_material, :codigo_almoxarifado, :data) estoque
  from korva_mat.material  
 where codigo_material = :codigo_material  )");

// Accepted units with their factors, smallest factor first.
const QStringList SqlUnidades = platform::sqlLines(uR"(
select /*PRG #1563*/ distinct u.descricao, 
       v.codigo_unidade_medida Codigo, 
       v.fator 
  from (select codigo_unidade_medida, 1 fator 
          from korva_mat.material 
         where codigo_material = :codigo_material 
        union all 
        select codigo_unidade_medida, quantidade_caixa fator 
          from korva_ven.produto 
         where codigo_material = :codigo_material 
        union all 
        select codigo_unidade_medida, fator_conversao fator 
          from korva_mat.unidade_equivalente 
         where codigo_material = :codigo_material) v, 
       korva_mat.unidade_medida u 
 where u.codigo_unidade_medida = v.codigo_unidade_medida 
 order by v.fator, v.codigo_unidade_medida )");

// The packaging split. Products are coded as the material in four digits followed by 1, 2
// or 0. Integer literals divide as decimals (1.0/3), and a MOD by zero gives its dividend, as
// the original arithmetic does.
const QStringList SqlEmbalagens = platform::sqlLines(uR"(
SELECT /*PRG #1563*/
       EMB_1,
       EMB_2,
       DECODE(EMB_3, FATOR3/FATOR2, 0, EMB_3) EMB_3,
       UNIDADE_1, UNIDADE_2, UNIDADE_3
  FROM (SELECT TRUNC(ROUND(X.ESTOQUE * X.FATOR1, 13)) EMB_1,
               TRUNC(ROUND(MOD(ROUND(X.ESTOQUE, 13), X.FATOR1) * X.FATOR2 + 0.0000000000005, 12)) EMB_2,
               ROUND(MOD(ROUND(X.ESTOQUE, 13),
                         CASE WHEN X.FATOR2 = 6 THEN ROUND(1.0/3, 13) / 2
                              WHEN X.FATOR2 = 18 THEN ROUND(1.0/3, 13) / 6
                              WHEN X.FATOR2 = 24 THEN ROUND(1.0/3, 13) / 8
                              WHEN X.FATOR2 IS NULL THEN X.FATOR1
                              ELSE ROUND(X.FATOR1 / X.FATOR2, 13) END) * X.FATOR3) EMB_3,
               X.FATOR2, X.FATOR3, X.UNIDADE_1, X.UNIDADE_2, X.UNIDADE_3
          FROM (SELECT P.QUANTIDADE_CAIXA FATOR1,
                       P.CODIGO_UNIDADE_MEDIDA UNIDADE_1,
                       P1.CODIGO_UNIDADE_MEDIDA UNIDADE_2,
                       P2.CODIGO_UNIDADE_MEDIDA UNIDADE_3,
                       P1.QUANTIDADE_CAIXA FATOR2,
                       P2.QUANTIDADE_CAIXA FATOR3,
                       KORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL, :ALMOXARIFADO, :DATA_BASE) ESTOQUE
                  FROM KORVA_MAT.MATERIAL M
                  JOIN KORVA_VEN.PRODUTO P ON (TO_CHAR(M.CODIGO_MATERIAL,'FM0000')||1) = P.CODIGO_PRODUTO
                  LEFT JOIN KORVA_VEN.PRODUTO P1 ON (TO_CHAR(M.CODIGO_MATERIAL,'FM0000')||2) = P1.CODIGO_PRODUTO
                  LEFT JOIN KORVA_VEN.PRODUTO P2 ON (TO_CHAR(M.CODIGO_MATERIAL,'FM0000')||0) = P2.CODIGO_PRODUTO
                 WHERE M.CODIGO_MATERIAL = :MATERIAL) X) Y)");

const QStringList SqlEndereco = platform::sqlLines(uR"(
         SELECT EA.DESCRICAO  
           FROM KORVA_MAT.ESTOQUE E,
                KORVA_MAT.ENDERECO_ALMOXARIFADO EA
          WHERE EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO 
            AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL
            AND E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO)");

// Names are citext, whose LIKE the planner always guesses at 0.5% of the rows: it then sorts
// every name of a broad search in citext order (a lowering per comparison) instead of reading the
// name index. The name as text in upper case against the search text, which the lookup sends in
// upper case, is the same case-insensitive match; it maps each name's case once (ILIKE maps the
// name and the pattern again for every row, half as much again), and the database keeps
// statistics of that expression (material_nome_maiusculo), so a search is estimated from the
// names. The empty search ("%%" or "%": every name, none is null) folds to no name filter at all
// when the statement is planned with its value, so it costs what the list without a search costs.
const QStringList SqlLookupMaterial = platform::sqlLines(uR"(
 Select /*PRG #1563*/ Codigo_Material "Código", Nome "Material"
   FROM KORVA_MAT.Material   
 WHERE (:wordsearch IN ('%', '%%') OR upper(Nome::text) LIKE :wordsearch) 
   AND tipo_material = 'M' 
 ORDER BY nome )");

const QStringList SqlLookupUnidade = platform::sqlLines(uR"(
select /*PRG #1563*/ distinct u.descricao "Descrição", v.codigo_unidade_medida "Código" 
  from (select codigo_unidade_medida 
          from korva_mat.material 
       where codigo_material = :codigo_material  
        union 
        select codigo_unidade_medida 
          from korva_ven.produto 
       where codigo_material = :codigo_material  
        union 
        select codigo_unidade_medida 
          from korva_mat.unidade_equivalente 
       where codigo_material = :codigo_material  
       ) v, 
       korva_mat.unidade_medida u 
 where u.codigo_unidade_medida = v.codigo_unidade_medida  )");

const char *const MsgQuantidadeNegativa = QT_TRANSLATE_NOOP(
    "korva::TF_Contagem_Balanco_Detalhe_Item", "A quantidade contada não pode ser negativa. Informe zero ou mais.");
const char *const MsgObrigaCodBar = QT_TRANSLATE_NOOP(
    "korva::TF_Contagem_Balanco_Detalhe_Item", "Atenção! Para este material é obrigatório a contagem por Código de Barras!");

const char *const CampoUnidade[] = {"", "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA2", "CODIGO_UNIDADE_MEDIDA3"};
const char *const CampoDescricao[] = {"", "DESCRICAO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA2",
                                      "DESCRICAO_UNIDADE_MEDIDA3"};

void abre(platform::DbEdit *e, bool aberto)
{
    e->setEnabled(aberto);
    e->setColor(aberto ? platform::colors::window() : platform::colors::buttonFace());
}

} // namespace

const QStringList &SqlPropostaEmbalagens()
{
    return SqlEmbalagens;
}

const QStringList &SqlPesquisaMaterial()
{
    return SqlLookupMaterial;
}

EmbalagemProposta PropoeEmbalagens(double material, double almoxarifado, const QDate &data)
{
    Query q(&Data_Base());
    q.setSql(SqlEmbalagens);
    q.param(QStringLiteral("MATERIAL")).setAsFloat(material);
    q.param(QStringLiteral("ALMOXARIFADO")).setAsFloat(almoxarifado);
    q.param(QStringLiteral("DATA_BASE")).setAsDate(data);
    q.open();
    EmbalagemProposta p;
    if (q.isEmpty())
        return p;
    p.encontrada = true;
    p.emb1 = q.fieldByName(QStringLiteral("EMB_1")).asFloat();
    p.emb2 = q.fieldByName(QStringLiteral("EMB_2")).asFloat();
    p.emb3 = q.fieldByName(QStringLiteral("EMB_3")).asFloat();
    p.unidade1 = q.fieldByName(QStringLiteral("UNIDADE_1")).asString();
    p.unidade2 = q.fieldByName(QStringLiteral("UNIDADE_2")).asString();
    p.unidade3 = q.fieldByName(QStringLiteral("UNIDADE_3")).asString();
    return p;
}

TF_Contagem_Balanco_Detalhe_Item::TF_Contagem_Balanco_Detalhe_Item(TF_Contagem_Balanco_Detalhe *detalhe)
    : TF_DetailGrid2(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Contagem_Balanco_Detalhe_Item"));
    platform::DataSource *ds = detalhe->DS_Item_Balanco;

    Q_ValorItem = platform::named<Query>("Q_ValorItem", &Data_Base(), this);
    Q_ValorItem->setSql(SqlValorItem);

    pnlGeral = platform::named<QWidget>("pnlGeral", this);
    Body()->addWidget(pnlGeral, 1);

    auto edit = [&](const char *nome, const char *campo, int x, int y, int w) {
        auto *e = platform::named<platform::DbEdit>(nome, ds, QLatin1String(campo), pnlGeral);
        e->setGeometry(x, y, w, 23);
        return e;
    };
    auto texto = [&](const char *nome, const char *campo, int x, int y, int w) {
        auto *t = platform::named<platform::DbLabel>(nome, ds, QLatin1String(campo), pnlGeral);
        t->setGeometry(x, y, w, 19);
        return t;
    };
    auto lupa = [&](const char *nome, int x, int y) {
        auto *b = new platform::SpeedButton(QLatin1String(nome), QStringLiteral("..."), QString(), pnlGeral);
        b->setGeometry(x, y, 23, 23);
        return b;
    };

    lblMaterial = rotulo(pnlGeral, 12, 16);
    DBEdit1 = edit("DBEdit1", "CODIGO_MATERIAL", 100, 12, 80);
    b_material = lupa("b_material", 182, 12);
    DBText1 = texto("DBText1", "NOME_MATERIAL", 210, 14, 330);
    QFont negrito = DBText1->font();
    negrito.setBold(true);
    DBText1->setFont(negrito);
    QPalette navy = DBText1->palette();
    navy.setColor(QPalette::WindowText, platform::colors::navy);
    DBText1->setPalette(navy);

    lblEndereco = rotulo(pnlGeral, 12, 44);
    DBText6 = texto("DBText6", "ENDERECO_ALMOXARIFADO", 100, 44, 200);
    lblEstoque = rotulo(pnlGeral, 310, 44);
    DBText4 = texto("DBText4", "QUANTIDADE_ESTOQUE", 370, 44, 110);
    DBText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText5 = texto("DBText5", "UNIDADE_MEDIDA_MATERIAL", 486, 44, 50);

    lblQuantidade[0] = rotulo(pnlGeral, 12, 76);
    DBEdit2 = edit("DBEdit2", "QUANTIDADE_DIGITADA", 100, 72, 110);
    lblUnidade[0] = rotulo(pnlGeral, 222, 76);
    DBEdit11 = edit("DBEdit11", "CODIGO_UNIDADE_MEDIDA", 258, 72, 50);
    b_unidade = lupa("b_unidade", 310, 72);
    DBText8 = texto("DBText8", "DESCRICAO_UNIDADE_MEDIDA", 338, 74, 200);

    lblQuantidade[1] = rotulo(pnlGeral, 12, 106);
    DBEdit3 = edit("DBEdit3", "QUANTIDADE_DIGITADA2", 100, 102, 110);
    lblUnidade[1] = rotulo(pnlGeral, 222, 106);
    DBEdit4 = edit("DBEdit4", "CODIGO_UNIDADE_MEDIDA2", 258, 102, 50);
    b_unidade2 = lupa("b_unidade2", 310, 102);
    DBText2 = texto("DBText2", "DESCRICAO_UNIDADE_MEDIDA2", 338, 104, 200);

    lblQuantidade[2] = rotulo(pnlGeral, 12, 136);
    DBEdit5 = edit("DBEdit5", "QUANTIDADE_DIGITADA3", 100, 132, 110);
    lblUnidade[2] = rotulo(pnlGeral, 222, 136);
    DBEdit6 = edit("DBEdit6", "CODIGO_UNIDADE_MEDIDA3", 258, 132, 50);
    b_unidade3 = lupa("b_unidade3", 310, 132);
    DBText3 = texto("DBText3", "DESCRICAO_UNIDADE_MEDIDA3", 338, 134, 200);

    lblValorUnitario = rotulo(pnlGeral, 12, 166);
    DBEdit7 = edit("DBEdit7", "VALOR_UNITARIO", 100, 162, 110);

    for (platform::DbEdit *u : {DBEdit11, DBEdit4, DBEdit6}) {
        u->setCharCase(platform::DbEdit::CharCase::Upper);
        u->setFocusPolicy(Qt::ClickFocus);   // reached with the mouse or the lookup buttons
    }
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBEdit5);
    setTabOrder(DBEdit5, DBEdit7);

    DBEdit1->setExitHandler([this](platform::DbEdit &) { DBEdit1Exit(); });
    for (platform::DbEdit *q : {DBEdit2, DBEdit3, DBEdit5})
        q->setExitHandler([this](platform::DbEdit &quantidade) {
            QuantidadeExit(quantidade);
            DBEdit2Exit();
        });
    DBEdit7->setExitHandler([this](platform::DbEdit &) { DBEdit7Exit(); });
    DBEdit11->setExitHandler([this](platform::DbEdit &) { UnidadeExit(1); });
    DBEdit4->setExitHandler([this](platform::DbEdit &) { UnidadeExit(2); });
    DBEdit6->setExitHandler([this](platform::DbEdit &) { UnidadeExit(3); });
    b_material->onClick([this] { b_materialClick(); });
    b_unidade->onClick([this] { b_unidadeClick(1); });
    b_unidade2->onClick([this] { b_unidadeClick(2); });
    b_unidade3->onClick([this] { b_unidadeClick(3); });

    resize(560, 240);
    FirstTabField = DBEdit1;
    FormCreate();
    Retranslate();
}

void TF_Contagem_Balanco_Detalhe_Item::Retranslate()
{
    TF_DetailGrid2::Retranslate();
    setWindowTitle(tr("Detalhes Item Balanço"));
    poeTexto(lblMaterial, tr("Material"));
    b_material->setHint(tr("Pesquisa materiais (F3)"));
    poeTexto(lblEndereco, tr("Endereço"));
    poeTexto(lblEstoque, tr("Estoque"));
    poeTexto(lblQuantidade[0], tr("Quantidade1"));
    poeTexto(lblQuantidade[1], tr("Quantidade2"));
    poeTexto(lblQuantidade[2], tr("Quantidade3"));
    for (QLabel *l : lblUnidade)
        poeTexto(l, tr("Unid."));
    for (platform::SpeedButton *b : {b_unidade, b_unidade2, b_unidade3})
        b->setHint(tr("Pesquisa unidades (F3)"));
    poeTexto(lblValorUnitario, tr("Valor Unitário"));
}

TF_Contagem_Balanco_Detalhe_Item::~TF_Contagem_Balanco_Detalhe_Item() = default;

platform::Field &TF_Contagem_Balanco_Detalhe_Item::item(const QString &field) const
{
    return m_detalhe->Q_Item_Balanco->fieldByName(field);
}

platform::Field &TF_Contagem_Balanco_Detalhe_Item::balanco(const QString &field) const
{
    return m_detalhe->Balanco(field);
}

void TF_Contagem_Balanco_Detalhe_Item::HabilitaCampos(bool Enabled)
{
    for (QObject *o : pnlGeral->children()) {
        if (auto *e = qobject_cast<platform::DbEdit *>(o))
            abre(e, Enabled);
        else if (auto *b = qobject_cast<platform::SpeedButton *>(o))
            b->setEnabled(Enabled);
    }
}

void TF_Contagem_Balanco_Detalhe_Item::HabilitaMaterial(bool Enabled)
{
    abre(DBEdit1, Enabled);
    b_material->setEnabled(Enabled);
}

void TF_Contagem_Balanco_Detalhe_Item::FormShow()
{
    FirstTabField = DBEdit1;
    m_material = item(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    m_custoMedio = item(QStringLiteral("VALOR_UNITARIO")).asFloat();
    if (item(QStringLiteral("ORIGEM")).asString() == QLatin1String("C")) {
        HabilitaCampos(false);
    } else {
        // the material keeps the state the count detail window gave it
        const bool material = DBEdit1->isEnabled();
        HabilitaCampos(true);
        HabilitaMaterial(material);
    }
    // an item being modified keeps its material: the cursor starts in the first quantity
    if (!DBEdit1->isEnabled())
        FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
}

bool TF_Contagem_Balanco_Detalhe_Item::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
        platform::SpeedButton *lookup = nullptr;
        if (focused == DBEdit1)
            lookup = b_material;
        else if (focused == DBEdit11)
            lookup = b_unidade;
        else if (focused == DBEdit4)
            lookup = b_unidade2;
        else if (focused == DBEdit6)
            lookup = b_unidade3;
        if (lookup) {
            lookup->click();   // nothing while the button is disabled
            return true;
        }
    }
    return TF_DetailGrid2::FormKeyPress(focused, key);
}

// ---- material -------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe_Item::propoeMaterial()
{
    Query *Q_Item = m_detalhe->Q_Item_Balanco;
    if (Q_Item->state() != Dataset::State::Edit && Q_Item->state() != Dataset::State::Insert)
        return;
    platform::Field &codigo = item(QStringLiteral("CODIGO_MATERIAL"));

    if (m_detalhe->CodigoBarrasAtivo() && !DBEdit1->text().trimmed().isEmpty()) {
        if (VerificacaoItemBalanco(Data_Base()).ObrigaCodigoBarras(EmpresaAtual().toDouble(), codigo.asFloat())) {
            codigo.clear();
            if (DBEdit1->isEnabled() && DBEdit1->isVisible())
                DBEdit1->setFocus();
            platform::dialogs::messageDlg(tr(MsgObrigaCodBar), platform::DialogKind::Warning, platform::Ok);
            throw platform::SilentAbort();
        }
    }

    const double almoxarifado = balanco(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat();
    const QDate data = balanco(QStringLiteral("DATA")).asDate();
    {
        Query q(&Data_Base());
        q.setSql(SqlMaterial);
        q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigo.asFloat());
        q.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(almoxarifado);
        q.param(QStringLiteral("DATA")).setAsDate(data);
        q.open();
        if (!q.isEmpty()) {
            item(QStringLiteral("UNIDADE_MEDIDA_MATERIAL")).setValue(q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).value());
            item(QStringLiteral("NOME_MATERIAL")).setValue(q.fieldByName(QStringLiteral("NOME")).value());
            item(QStringLiteral("QUANTIDADE_ESTOQUE")).setValue(q.fieldByName(QStringLiteral("ESTOQUE")).value());
        } else {
            item(QStringLiteral("UNIDADE_MEDIDA_MATERIAL")).clear();
            item(QStringLiteral("NOME_MATERIAL")).clear();
            item(QStringLiteral("QUANTIDADE_ESTOQUE")).clear();
        }
    }

    const double material = codigo.asFloat();
    if (material == m_material)
        return;
    m_material = material;
    for (int i = 1; i <= 3; ++i) {
        item(QLatin1String(CampoUnidade[i])).clear();
        item(QLatin1String(CampoDescricao[i])).clear();
    }

    {
        Query q(&Data_Base());
        q.setSql(SqlUnidades);
        q.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
        q.open();
        for (int i = 1; i <= 3 && !q.eof(); ++i, q.next()) {
            item(QLatin1String(CampoUnidade[i])).setValue(q.fieldByName(QStringLiteral("Codigo")).value());
            item(QLatin1String(CampoDescricao[i])).setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
        }
    }

    const EmbalagemProposta p = PropoeEmbalagens(material, almoxarifado, data);
    // each proposed quantity with the packaging unit it was computed for: two units of one
    // factor (a dozen and a pack of 12) must not swap places
    const QString unidades[] = {p.unidade1, p.unidade2, p.unidade3};
    for (int i = 1; i <= 3; ++i)
        if (!unidades[i - 1].isEmpty() && unidades[i - 1] != item(QLatin1String(CampoUnidade[i])).asString()) {
            item(QLatin1String(CampoUnidade[i])).setValue(unidades[i - 1]);
            descreveUnidade(i);
        }
    // a material the count already holds: the book stock is in the count once already, so
    // nothing is proposed; a second row is for what is counted in another place
    const QVariant jaContado = VerificacaoItemBalanco(Data_Base())
                                   .QuantidadeJaContada(balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), material,
                                                        item(QStringLiteral("SEQUENCIAL_ITEM_BALANCO")).asFloat());
    const bool repetido = jaContado.isValid();
    item(QStringLiteral("QUANTIDADE_DIGITADA")).setValue(repetido ? 0 : p.emb1);
    item(QStringLiteral("QUANTIDADE_DIGITADA2")).setValue(repetido ? 0 : p.emb2);
    item(QStringLiteral("QUANTIDADE_DIGITADA3")).setValue(repetido ? 0 : p.emb3);
    if (repetido)
        platform::dialogs::messageDlg(
            tr("O material %1 já está neste inventário, com %2 %3 contados. As quantidades propostas são zero: "
               "informe só o que for contado a mais (em outro local, por exemplo).")
                .arg(QString::number(qint64(material)), platform::display::formatFloat(QStringLiteral(",0.000"), jaContado.toDouble()),
                     item(QStringLiteral("UNIDADE_MEDIDA_MATERIAL")).asString()),
            platform::DialogKind::Information, platform::Ok);

    if (abreValorItem()) {
        m_custoMedio = Q_ValorItem->fieldByName(QStringLiteral("CUSTO_MEDIO")).asFloat();
        item(QStringLiteral("VALOR_UNITARIO")).setValue(m_custoMedio);
    }
    Q_ValorItem->close();

    Query endereco(&Data_Base());
    endereco.setSql(SqlEndereco);
    endereco.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    endereco.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(almoxarifado);
    endereco.open();
    item(QStringLiteral("ENDERECO_ALMOXARIFADO"))
        .setValue(endereco.isEmpty() ? QVariant() : endereco.fieldByName(QStringLiteral("DESCRICAO")).value());
}

void TF_Contagem_Balanco_Detalhe_Item::Grava()
{
    try {
        TF_DetailGrid2::Grava();
    } catch (const std::exception &e) {
        if (!TF_Contagem_Balanco_Detalhe::ContagemFinalizada(e))
            throw;
        const std::exception_ptr erro = std::current_exception();
        Query *Q_Item = m_detalhe->Q_Item_Balanco;
        if (Q_Item->state() == Dataset::State::Edit || Q_Item->state() == Dataset::State::Insert)
            Q_Item->cancel();
        Q_Item->cancelUpdates();
        close();
        m_detalhe->ContagemMudou(erro);
    }
}

bool TF_Contagem_Balanco_Detalhe_Item::abreValorItem()
{
    Q_ValorItem->close();
    Q_ValorItem->param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
    Q_ValorItem->param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(item(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    Q_ValorItem->open();
    return !Q_ValorItem->isEmpty();
}

void TF_Contagem_Balanco_Detalhe_Item::recusaQuantidadeNegativa(platform::DbEdit &quantidade)
{
    // counted goods are never fewer than none: said here, where it is typed, and not only when
    // the count is finalised
    if (quantidade.field() && quantidade.field()->asFloat() < 0) {
        platform::dialogs::messageDlg(tr(MsgQuantidadeNegativa), platform::DialogKind::Warning, platform::Ok);
        throw platform::SilentAbort();
    }
}

void TF_Contagem_Balanco_Detalhe_Item::propoeValorUnitario()
{
    Query *Q_Item = m_detalhe->Q_Item_Balanco;
    const char *quantidades[] = {"QUANTIDADE_DIGITADA", "QUANTIDADE_DIGITADA2", "QUANTIDADE_DIGITADA3"};
    double soma = 0;
    for (const char *q : quantidades)
        soma += item(QLatin1String(q)).asFloat();
    if (soma <= 0) {
        abre(DBEdit7, false);
        item(QStringLiteral("VALOR_UNITARIO")).setValue(0);
        return;
    }
    abre(DBEdit7, true);
    if (Q_Item->state() != Dataset::State::Edit) {
        item(QStringLiteral("VALOR_UNITARIO")).setValue(m_custoMedio);
        return;
    }
    if (!abreValorItem())
        return;
    bool mudou = false;
    for (const char *q : quantidades) {
        const platform::Field &f = item(QLatin1String(q));
        mudou = mudou || f.asFloat() != f.oldValue().toDouble();
    }
    if (mudou)
        item(QStringLiteral("VALOR_UNITARIO")).setValue(Q_ValorItem->fieldByName(QStringLiteral("CUSTO_MEDIO")).asFloat());
}

void TF_Contagem_Balanco_Detalhe_Item::gravaPeloTabDoValor()
{
    // Tab or Enter past the last field: the focus is on its way to the material code.
    if (QApplication::focusWidget() == DBEdit1 && !item(QStringLiteral("CODIGO_MATERIAL")).isNull()) {
        Grava();
        Novo();
        // the remembered material and cost stay those of the saved item: the new, empty row's
        // unit value of 0 would price the same material typed again at 0
        return;
    }
    const double valor = item(QStringLiteral("VALOR_UNITARIO")).asFloat();
    if (valor != m_custoMedio)
        m_custoMedio = valor;
}

// ---- units ----------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe_Item::descreveUnidade(int unidade)
{
    const QString codigo = item(QLatin1String(CampoUnidade[unidade])).asString();
    QVariant descricao;
    if (!codigo.isEmpty())
        descricao = BuscaValor(QStringLiteral("Korva_Mat.Unidade_Medida"), QStringLiteral("descricao"),
                               QStringLiteral("codigo_unidade_medida"), codigo, QString());
    item(QLatin1String(CampoDescricao[unidade])).setValue(descricao);
}

void TF_Contagem_Balanco_Detalhe_Item::pesquisaMaterial()
{
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
    F_PesquisaGlobal->Query->setSql(SqlLookupMaterial);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull() || !codigo.isValid())
        return;
    item(QStringLiteral("CODIGO_MATERIAL")).setValue(codigo.toDouble());
    propoeMaterial();
}

void TF_Contagem_Balanco_Detalhe_Item::pesquisaUnidade(int unidade)
{
    platform::DbEdit *edit = unidade == 1 ? DBEdit11 : unidade == 2 ? DBEdit4 : DBEdit6;
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    F_PesquisaGlobal->Query->setSql(SqlLookupUnidade);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->Query->param(QStringLiteral("CODIGO_MATERIAL"))
        .setAsFloat(item(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull() || !codigo.isValid())
        return;
    item(QLatin1String(CampoUnidade[unidade])).setValue(codigo);
    descreveUnidade(unidade);
}

} // namespace korva
