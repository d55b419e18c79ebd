/*
 * Edits one item of a stock count in the current row of MainTable. Exit handlers wired in the
 * constructor drive the work: leaving the material runs propoeMaterial, which fills the row from
 * the rules; leaving a quantity checks its sign and then settles the unit value; leaving the unit
 * value can save the item and start another. Between these steps m_material tells a new material
 * from a revisited one, and m_custoMedio keeps the cost to fall back on. FormShow loads both from
 * the row, so it has to run before editing starts. The lookup buttons and F3 write the same fields
 * through the shared F_PesquisaGlobal.
 */
#include "U_Contagem_Balanco_Detalhe_Item.h"

#include "stockcount/regras/FinalizacaoBalanco.h"
#include "stockcount/regras/PropostaItemBalanco.h"
#include "stockcount/regras/VerificacaoItemBalanco.h"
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

// Offers the units a material can be counted in: its own, those of its products and its equivalent
// units. The union already merges repeated codes, and the join drops a null code. The code is the
// second column, which pesquisaUnidade relies on when it sets ResultField to 2.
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

// The layout of the typed quantities, in the order of QuantidadesDoItem: the names of each
// row's quantity, unit, unit lookup and unit description, and the row's top.
struct NomesDaLinha {
    const char *quantidade, *unidade, *lupa, *descricao;
    int y;
};
// Indexed by ordinal - 1, so the order here must stay that of the ordinals; a swapped row would
// bind a quantity to controls carrying another one's names.
const NomesDaLinha Linhas[] = {
    {"DBEdit2", "DBEdit11", "b_unidade", "DBText8", 72},
    {"DBEdit3", "DBEdit4", "b_unidade2", "DBText2", 102},
    {"DBEdit5", "DBEdit6", "b_unidade3", "DBText3", 132},
};
// The constructor reads Linhas[q.ordinal - 1] for each quantity, so a missing row would be read
// past the end of the array.
static_assert(std::size(Linhas) == NumeroDeQuantidades, "a row of the layout for each typed quantity");

// Enabled state and colour change together, so a closed field also looks closed; calling
// setEnabled alone would leave the old colour.
void abre(platform::DbEdit *e, bool aberto)
{
    e->setEnabled(aberto);
    e->setColor(aberto ? platform::colors::window() : platform::colors::buttonFace());
}

} // namespace

const QStringList &SqlPesquisaMaterial()
{
    return SqlLookupMaterial;
}

TF_Contagem_Balanco_Detalhe_Item::TF_Contagem_Balanco_Detalhe_Item(ContagemDoItem &contagem, QWidget *parent)
    : TF_DetailGrid2(parent), m_contagem(contagem)
{
    setObjectName(QStringLiteral("F_Contagem_Balanco_Detalhe_Item"));
    platform::DataSource *ds = contagem.FonteDosItens();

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

    // Ordinal 2, for example, takes Linhas[1]: its edits and lookup button sit at y 102, the
    // captions at 106 and the unit description at 104.
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        const NomesDaLinha &n = Linhas[q.ordinal - 1];
        lblQuantidade[q.ordinal - 1] = rotulo(pnlGeral, 12, n.y + 4);
        lblUnidade[q.ordinal - 1] = rotulo(pnlGeral, 222, n.y + 4);
        m_linhas[q.ordinal - 1] = {edit(n.quantidade, q.campo, 100, n.y, 110), edit(n.unidade, q.unidade, 258, n.y, 50),
                                   lupa(n.lupa, 310, n.y), texto(n.descricao, q.descricao, 338, n.y + 2, 200)};
    }
    // These members are second names for the controls just created in m_linhas, not further
    // controls, so they can only be assigned after the loop.
    DBEdit2 = m_linhas[0].quantidade;
    DBEdit3 = m_linhas[1].quantidade;
    DBEdit5 = m_linhas[2].quantidade;
    DBEdit11 = m_linhas[0].unidade;
    DBEdit4 = m_linhas[1].unidade;
    DBEdit6 = m_linhas[2].unidade;
    b_unidade = m_linhas[0].lupa;
    b_unidade2 = m_linhas[1].lupa;
    b_unidade3 = m_linhas[2].lupa;
    DBText8 = m_linhas[0].descricao;
    DBText2 = m_linhas[1].descricao;
    DBText3 = m_linhas[2].descricao;

    lblValorUnitario = rotulo(pnlGeral, 12, 166);
    DBEdit7 = edit("DBEdit7", "VALOR_UNITARIO", 100, 162, 110);

    // Chains the tab order as DBEdit1, DBEdit2, DBEdit3, DBEdit5, DBEdit7. The unit edits are left
    // out, so a count can be typed from the keyboard without stopping at each unit.
    QWidget *anterior = DBEdit1;
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        const LinhaQuantidade &linha = m_linhas[q.ordinal - 1];
        linha.unidade->setCharCase(platform::DbEdit::CharCase::Upper);
        linha.unidade->setFocusPolicy(Qt::ClickFocus);   // reached with the mouse or the lookup buttons
        setTabOrder(anterior, linha.quantidade);
        anterior = linha.quantidade;
        // The sign check comes first because it throws on a negative quantity, and DBEdit2Exit is
        // then skipped: the unit value is not settled from a refused number.
        linha.quantidade->setExitHandler([this](platform::DbEdit &quantidade) {
            QuantidadeExit(quantidade);
            DBEdit2Exit();
        });
        // The ordinal is copied into the handler because the loop reference q no longer exists
        // when the handler runs.
        linha.unidade->setExitHandler([this, o = q.ordinal](platform::DbEdit &) { UnidadeExit(o); });
        linha.lupa->onClick([this, o = q.ordinal] { b_unidadeClick(o); });
    }
    setTabOrder(anterior, DBEdit7);

    DBEdit1->setExitHandler([this](platform::DbEdit &) { DBEdit1Exit(); });
    DBEdit7->setExitHandler([this](platform::DbEdit &) { DBEdit7Exit(); });
    b_material->onClick([this] { b_materialClick(); });

    resize(560, 240);
    FirstTabField = DBEdit1;
    // Both calls come after the controls are built: Retranslate writes to the labels and lookup
    // buttons, which must already exist.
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
    // q.rotulo holds the untranslated source text and is passed through tr on each call, so the
    // captions follow the language in force at that moment.
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        poeTexto(lblQuantidade[q.ordinal - 1], tr(q.rotulo));
        poeTexto(lblUnidade[q.ordinal - 1], tr("Unid."));
        m_linhas[q.ordinal - 1].lupa->setHint(tr("Pesquisa unidades (F3)"));
    }
    poeTexto(lblValorUnitario, tr("Valor Unitário"));
}

TF_Contagem_Balanco_Detalhe_Item::~TF_Contagem_Balanco_Detalhe_Item() = default;

// Goes through MainTable on each call instead of keeping field pointers, so MainTable must be set
// before any method that uses it runs.
platform::Field &TF_Contagem_Balanco_Detalhe_Item::item(const QString &field) const
{
    return MainTable->fieldByName(field);
}

// Walks the direct children of pnlGeral, so the material edit, its lookup and the unit value are
// switched as well. A control placed inside a nested container would not be reached.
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
    // Set again on each showing, because an earlier one may have moved the first field to DBEdit2.
    FirstTabField = DBEdit1;
    // Remembering the stored material makes propoeMaterial treat it as already proposed: passing
    // through the field of an existing item does not replace its counted quantities.
    m_material = item(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    m_custoMedio = item(QStringLiteral("VALOR_UNITARIO")).asFloat();
    if (item(QStringLiteral("ORIGEM")).asString() == QLatin1String("C")) {
        HabilitaCampos(false);
    } else {
        // the material keeps the state the count detail window gave it
        const bool material = DBEdit1->isEnabled();
        // This also opens DBEdit1 and b_material, which is why their state is read before it and
        // put back after it. In the other order an existing item's material would become editable.
        HabilitaCampos(true);
        HabilitaMaterial(material);
    }
    // an item being modified keeps its material: the cursor starts in the first quantity
    if (!DBEdit1->isEnabled())
        FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
}

// Plain F3 clicks the lookup belonging to the focused edit. The key counts as handled even if that
// button is disabled; in a field without a lookup, such as a quantity, it goes on to the base
// class.
bool TF_Contagem_Balanco_Detalhe_Item::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
        platform::SpeedButton *lookup = nullptr;
        if (focused == DBEdit1)
            lookup = b_material;
        for (const LinhaQuantidade &linha : m_linhas)
            if (focused == linha.unidade)
                lookup = linha.lupa;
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
    // The code below writes to the row, so it runs only while the row is being edited or inserted;
    // merely leaving the field of a row that is not open changes nothing.
    if (!MainTable || (MainTable->state() != Dataset::State::Edit && MainTable->state() != Dataset::State::Insert))
        return;
    platform::Field &codigo = item(QStringLiteral("CODIGO_MATERIAL"));

    if (m_contagem.CodigoBarrasAtivo() && !DBEdit1->text().trimmed().isEmpty()) {
        // Asked before anything is proposed, and only when the count has barcodes active and a
        // code was typed; an empty field skips the check.
        if (VerificacaoItemBalanco(Data_Base()).ObrigaCodigoBarras(EmpresaAtual().toDouble(), codigo.asFloat())) {
            codigo.clear();
            if (DBEdit1->isEnabled() && DBEdit1->isVisible())
                DBEdit1->setFocus();
            platform::dialogs::messageDlg(tr(MsgObrigaCodBar), platform::DialogKind::Warning, platform::Ok);
            // Leaves before the name, stock or quantities are written and before m_material
            // changes, and also stops whatever the caller would have done next.
            throw platform::SilentAbort();
        }
    }

    const ChaveBalanco contagem = m_contagem.Contagem();
    const PropostaItemBalanco proposta(Data_Base());
    const MaterialDoItem m = proposta.Material(codigo.asFloat(), contagem.almoxarifado, contagem.data);
    // Name, unit and stock are refreshed even when the material is the same as before, which is
    // why these writes stand ahead of the comparison with m_material.
    item(QStringLiteral("UNIDADE_MEDIDA_MATERIAL")).setValue(m.unidade);
    item(QStringLiteral("NOME_MATERIAL")).setValue(m.nome);
    item(QStringLiteral("QUANTIDADE_ESTOQUE")).setValue(m.estoque);

    const double material = codigo.asFloat();
    // Protects what was typed. With 120 remembered, leaving the field still at 120 keeps the
    // quantities; typing 121 replaces them with a proposal, and going back to 120 proposes afresh.
    if (material == m_material)
        return;
    m_material = material;
    const ItemProposto p = proposta.Propoe(material, contagem, item(QStringLiteral("SEQUENCIAL_ITEM_BALANCO")).asFloat());
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        const QuantidadeProposta &u = p.quantidades[q.ordinal - 1];
        item(q.Unidade()).setValue(u.unidade);
        item(q.Descricao()).setValue(u.descricao);
        item(q.Campo()).setValue(u.quantidade);
    }
    // a material the count already holds: the book stock is in the count once already, so
    // nothing is proposed; a second row is for what is counted in another place
    if (p.jaContado.isValid())
        platform::dialogs::messageDlg(
            tr("O material %1 já está neste inventário, com %2 %3 contados. As quantidades propostas são zero: "
               "informe só o que for contado a mais (em outro local, por exemplo).")
                .arg(QString::number(qint64(material)), platform::display::formatFloat(QStringLiteral(",0.000"), p.jaContado.toDouble()),
                     item(QStringLiteral("UNIDADE_MEDIDA_MATERIAL")).asString()),
            platform::DialogKind::Information, platform::Ok);

    // A proposed cost of 0 is still a proposal and is written; only an absent one skips this step.
    if (p.custoMedio) {
        m_custoMedio = *p.custoMedio;
        item(QStringLiteral("VALOR_UNITARIO")).setValue(m_custoMedio);
    }
    item(QStringLiteral("ENDERECO_ALMOXARIFADO")).setValue(p.endereco);
}

void TF_Contagem_Balanco_Detalhe_Item::Grava()
{
    try {
        TF_DetailGrid2::Grava();
    } catch (const std::exception &e) {
        // Only a change made by another user is handled here; any other failure is rethrown
        // unchanged, with the item still open for correction.
        if (!m_contagem.MudouPorOutroUsuario(e))
            throw;
        const std::exception_ptr erro = std::current_exception();
        if (MainTable) {
            // The open edit is cancelled first, then cancelUpdates discards the changes still
            // pending, so the rejected item is not left waiting to be sent again.
            if (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert)
                MainTable->cancel();
            MainTable->cancelUpdates();
        }
        // The window closes before the owner is told, so this editor is no longer open on a row
        // the owner may replace.
        close();
        m_contagem.ContagemMudou(erro);
    }
}

// Zero is accepted and an edit without a field passes; -0.001 is already refused. Throwing instead
// of returning is what lets the exit handler stop there.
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
    if (SomaDigitada(*MainTable) <= 0) {
        abre(DBEdit7, false);
        // m_custoMedio is left alone here. In a new item with a cost of 12.50, clearing the
        // quantities writes 0, and typing 3 afterwards brings 12.50 back.
        item(QStringLiteral("VALOR_UNITARIO")).setValue(0);
        return;
    }
    abre(DBEdit7, true);
    // Outside the Edit state, as for a row being inserted, the remembered cost is written each
    // time a quantity is left; this is why gravaPeloTabDoValor has to remember a typed price.
    if (MainTable->state() != Dataset::State::Edit) {
        item(QStringLiteral("VALOR_UNITARIO")).setValue(m_custoMedio);
        return;
    }
    const std::optional<double> custo = PropostaItemBalanco(Data_Base())
                                            .CustoMedio(m_contagem.Contagem().sequencial,
                                                        item(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    if (!custo)
        return;
    // Compares each quantity with its value before the edit. Going from 10 to 12 fetches the
    // average cost into the item, while tabbing through an unchanged 10 keeps the unit value it
    // has. An empty old value converts to 0, so entering 0 there is no change.
    bool mudou = false;
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        const platform::Field &f = item(q.Campo());
        mudou = mudou || f.asFloat() != f.oldValue().toDouble();
    }
    if (mudou)
        item(QStringLiteral("VALOR_UNITARIO")).setValue(*custo);
}

// By the time this runs the focus has already moved, so focusWidget gives the destination. Only
// the destination is tested, not the key used. For an existing item DBEdit1 is disabled and cannot
// take the focus, so leaving the unit value does not save it.
void TF_Contagem_Balanco_Detalhe_Item::gravaPeloTabDoValor()
{
    // Tab or Enter past the last field: the focus is on its way to the material code.
    if (QApplication::focusWidget() == DBEdit1 && !item(QStringLiteral("CODIGO_MATERIAL")).isNull()) {
        // Saving must come before Novo: an exception that leaves Grava skips Novo, and the item
        // stays on screen instead of being replaced by an empty row.
        Grava();
        Novo();
        // the remembered material and cost stay those of the saved item: the new, empty row's
        // unit value of 0 would price the same material typed again at 0
        return;
    }
    const double valor = item(QStringLiteral("VALOR_UNITARIO")).asFloat();
    // Keeps a typed price for the next pass of propoeValorUnitario. If 12.50 was proposed and 13
    // typed, leaving a quantity of a new item later writes 13, not 12.50.
    if (valor != m_custoMedio)
        m_custoMedio = valor;
}

// ---- units ----------------------------------------------------------------------------------

void TF_Contagem_Balanco_Detalhe_Item::descreveUnidade(int unidade)
{
    // An empty code skips the search and leaves descricao invalid, so the description of the
    // previous unit is cleared.
    const QString codigo = item(quantidade(unidade).Unidade()).asString();
    QVariant descricao;
    if (!codigo.isEmpty())
        descricao = BuscaValor(QStringLiteral("Korva_Mat.Unidade_Medida"), QStringLiteral("descricao"),
                               QStringLiteral("codigo_unidade_medida"), codigo, QString());
    item(quantidade(unidade).Descricao()).setValue(descricao);
}

void TF_Contagem_Balanco_Detalhe_Item::pesquisaMaterial()
{
    // The focus goes to the material before the dialog opens. Leaving the field later runs
    // propoeMaterial again, which finds the same material and keeps the quantities.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
    // The search dialog is shared with pesquisaUnidade, so statement, result column and word
    // search are all set on each use; one left out would keep the other search's setting. The
    // material code is column 1 here.
    F_PesquisaGlobal->Query->setSql(SqlLookupMaterial);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull() || !codigo.isValid())
        return;
    item(QStringLiteral("CODIGO_MATERIAL")).setValue(codigo.toDouble());
    // Called directly so that the proposal appears as soon as a material is chosen, without
    // waiting for the field to be left.
    propoeMaterial();
}

void TF_Contagem_Balanco_Detalhe_Item::pesquisaUnidade(int unidade)
{
    platform::DbEdit *edit = m_linhas[unidade - 1].unidade;
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    F_PesquisaGlobal->Query->setSql(SqlLookupUnidade);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    // The parameter belongs to the statement just set, so it is filled after setSql and before
    // Open. It limits the list to units of the item's current material.
    F_PesquisaGlobal->Query->param(QStringLiteral("CODIGO_MATERIAL"))
        .setAsFloat(item(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    const QVariant codigo = F_PesquisaGlobal->Open();
    // Closing the dialog without a choice leaves both the unit and its description as they were.
    if (codigo.isNull() || !codigo.isValid())
        return;
    item(quantidade(unidade).Unidade()).setValue(codigo);
    descreveUnidade(unidade);
}

} // namespace korva
