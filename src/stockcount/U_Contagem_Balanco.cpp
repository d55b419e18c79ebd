/*
 * Lists the stock counts in a grid and passes creating, changing and deleting them to a detail
 * window that works on the same query through DS_Balanco. The query reads a view, while its update
 * object writes the table behind it. The constructor builds query, data source and grid before
 * FormCreate, which hands them on. Reloads close and open the query, then look up the former count
 * by its key, so that the user keeps the place.
 */
#include "U_Contagem_Balanco.h"

#include "stockcount/regras/FinalizacaoBalanco.h"
#include "stockcount/regras/SituacaoBalanco.h"
#include "U_Contagem_Balanco_Detalhe.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/SqlParams.h"
#include "platform/widgets/Named.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"

#include <QDate>
#include <QScopeGuard>

namespace korva {

namespace {

// DECODE gives NAO for 0 and SIM for any other value, null included. Both texts are parameters, so
// they must be set before the query opens, and a change of language needs a new read.
const QStringList SqlBalanco = platform::sqlLines(uR"(
SELECT /*PRG #1561*/
       V.*,
       DECODE(ATUALIZA_ESTOQUE, 0, :NAO, :SIM) DESCRICAO_ATUALIZA_ESTOQUE,
       v.CODIGO_ALMOXARIFADO || ' - ' || V.NOME_ALMOXARIFADO CODIGO_NOME_ALMOXARIFADO
  FROM KORVA_MAT.V_Balanco V
order by v.data desc ,  v.numero_contagem desc)");

// Lists the table's own columns. Names and descriptions in the list come from the view or the
// SELECT and are not written.
const QStringList InsertBalanco = platform::sqlLines(uR"(
insert into KORVA_MAT.Balanco
  (SEQUENCIAL_BALANCO, NUMERO_CONTAGEM, DATA, CODIGO_USUARIO, CODIGO_ALMOXARIFADO, ATUALIZA_ESTOQUE, 
   SITUACAO)
values
  (:SEQUENCIAL_BALANCO, :NUMERO_CONTAGEM, :DATA, :CODIGO_USUARIO, :CODIGO_ALMOXARIFADO, 
   :ATUALIZA_ESTOQUE, :SITUACAO))");

// The row is found by the key it had before the edit, the OLD_ parameter, because the statement
// also sets the key.
const QStringList ModifyBalanco = platform::sqlLines(uR"(
update KORVA_MAT.Balanco
set
  SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO,
  NUMERO_CONTAGEM = :NUMERO_CONTAGEM,
  DATA = :DATA,
  CODIGO_USUARIO = :CODIGO_USUARIO,
  CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,
  ATUALIZA_ESTOQUE = :ATUALIZA_ESTOQUE,
  SITUACAO = :SITUACAO
where
  SEQUENCIAL_BALANCO = :OLD_SEQUENCIAL_BALANCO)");

const QStringList DeleteBalanco = platform::sqlLines(uR"(
delete from KORVA_MAT.Balanco
where
  SEQUENCIAL_BALANCO = :OLD_SEQUENCIAL_BALANCO)");

// "Sim" and "Não" of the column "Estoque", in the user's language.
const char *const TextoNao = QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco", "Não");
// The macro only marks the text for translation under this class's context; tr translates it at
// each use, so a later change of language takes effect.
const char *const TextoSim = QT_TRANSLATE_NOOP("korva::TF_Contagem_Balanco", "Sim");

} // namespace

TF_Contagem_Balanco::TF_Contagem_Balanco(QWidget *parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Contagem_Balanco"));

    // DBSync closes every dataset of the connection before it takes the host's session over
    // again: once it is done, the list reads its counts again and stays on the count it was on.
    // (Connected before the query exists, so that it runs before the query closes.)
    connect(&Data_Base(), &platform::Database::closingDatasets, this, [this] { releAposSincronizar(); });

    Q_Balanco = platform::named<platform::Query>("Q_Balanco", &Data_Base(), this);
    Q_Balanco->setSql(SqlBalanco);
    // Retranslate compares these values with the current language. As they are set here, its call
    // at the end of the constructor finds them equal and does not read the list.
    Q_Balanco->param(QStringLiteral("NAO")).setAsString(tr(TextoNao));
    Q_Balanco->param(QStringLiteral("SIM")).setAsString(tr(TextoSim));
    Q_Balanco->setCachedUpdates(true);
    Upd_Balanco = platform::named<platform::UpdateSql>("Upd_Balanco", this);
    Upd_Balanco->setInsertSql(InsertBalanco);
    Upd_Balanco->setModifySql(ModifyBalanco);
    Upd_Balanco->setDeleteSql(DeleteBalanco);
    Q_Balanco->setUpdateObject(Upd_Balanco);
    Q_Balanco->events.afterInsert = [this](platform::Dataset &ds) { Q_BalancoAfterInsert(ds); };
    Q_Balanco->events.beforePost = [this](platform::Dataset &ds) { Q_BalancoBeforePost(ds); };
    Q_Balanco->events.beforeDelete = [this](platform::Dataset &ds) { Q_BalancoBeforeDelete(ds); };

    DS_Balanco = platform::named<platform::DataSource>("DS_Balanco", Q_Balanco, this);

    DBGrid1 = platform::named<platform::DbGrid>("DBGrid1", this);
    DBGrid1->setDataset(Q_Balanco);
    DBGrid1->setColumns(Colunas());
    DBGrid1->setTitleAlignment(Qt::AlignCenter);
    Body()->addWidget(DBGrid1);
    LigaCliqueTitulo(DBGrid1);
    connect(DBGrid1, &platform::DbGrid::dblClick, this,
            [this] { platform::HandlerGuard::run([this] { DBGrid1DblClick(); }); });

    B_Print->setEnabled(true);
    resize(852, 415);
    // Needs Q_Balanco and DS_Balanco to exist, as it makes one the main table and gives the other
    // to the detail window.
    FormCreate();
    Retranslate();
}

// Serves both the first set-up and Retranslate: each call translates the titles anew, so the
// columns are described in one place.
QList<platform::GridColumn> TF_Contagem_Balanco::Colunas()
{
    return {
        {QStringLiteral("NUMERO_CONTAGEM"), tr("Nº Contagem"), 76},
        {QStringLiteral("DATA"), tr("Data"), 72},
        {QStringLiteral("CODIGO_ALMOXARIFADO"), tr("Almoxarifado"), 68},
        {QStringLiteral("NOME_ALMOXARIFADO"), tr("Nome"), 247},
        {QStringLiteral("DESCRICAO_SITUACAO"), tr("Situação"), 96},
        {QStringLiteral("NOME_USUARIO"), tr("Usuário"), 159},
        {QStringLiteral("DESCRICAO_ATUALIZA_ESTOQUE"), tr("Estoque"), 47},
    };
}

void TF_Contagem_Balanco::Retranslate()
{
    TF_EntryGrid2::Retranslate();
    setWindowTitle(tr("Balanço de Materiais"));
    DBGrid1->setColumnTitles(Colunas());
    // "Sim" and "Não" come from the statement: read the list again in the new language
    platform::Param *nao = Q_Balanco->params().find(QStringLiteral("NAO"));
    platform::Param *sim = Q_Balanco->params().find(QStringLiteral("SIM"));
    // Equal texts mean the rows already hold the right words, which spares a trip to the database.
    if (!nao || !sim || (nao->value().toString() == tr(TextoNao) && sim->value().toString() == tr(TextoSim)))
        return;
    nao->setAsString(tr(TextoNao));
    sim->setAsString(tr(TextoSim));
    // Only a list at rest is read again. Closing it during an edit would disturb the row being
    // edited, and a closed list gets the new texts when it opens.
    if (Q_Balanco->state() == platform::Dataset::State::Browse)
        platform::HandlerGuard::run([this] { releNaMesmaContagem(); });
}

void TF_Contagem_Balanco::releAposSincronizar()
{
    if (!Q_Balanco || Q_Balanco->state() != platform::Dataset::State::Browse)
        return;
    // The key is read now because the query will be closed by the time the queued call runs. An
    // empty list gives an invalid value, and then no count is looked up.
    const QVariant contagem = Q_Balanco->isEmpty() ? QVariant() : Q_Balanco->fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).value();
    // after DBSync has attached the connection again, from the event loop
    QMetaObject::invokeMethod(
        this,
        [this, contagem] {
            // Skipped if something else has opened the list in the meantime. Since the call is
            // queued on this window, Qt drops it if the window is destroyed first.
            if (!Q_Balanco->isActive())
                platform::HandlerGuard::run([&] { releNaMesmaContagem(contagem); });
        },
        Qt::QueuedConnection);
}

// Uses the key passed in or, without one, that of the current row. It must be taken before close,
// after which there is no row to read.
void TF_Contagem_Balanco::releNaMesmaContagem(QVariant contagem)
{
    if (!contagem.isValid() && Q_Balanco->isActive() && !Q_Balanco->isEmpty())
        contagem = Q_Balanco->fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).value();
    Q_Balanco->close();
    Q_Balanco->open();
    if (contagem.isValid())
        Q_Balanco->locate(QStringLiteral("SEQUENCIAL_BALANCO"), {contagem});
}

TF_Contagem_Balanco::~TF_Contagem_Balanco()
{
    FormDestroy();
}

void TF_Contagem_Balanco::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Balanco;
    F_Contagem_Balanco_Detalhe = new TF_Contagem_Balanco_Detalhe(DS_Balanco, this);
}

// Deletes the detail window while the data source it was given still exists; left to Qt's own
// clean-up of children, the data source could go first. The pointer is cleared so that a second
// call deletes nothing.
void TF_Contagem_Balanco::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    delete F_Contagem_Balanco_Detalhe;
    F_Contagem_Balanco_Detalhe = nullptr;
}

void TF_Contagem_Balanco::B_NovoClick()
{
    F_Contagem_Balanco_Detalhe->NovoRegistro(*Q_Balanco);
}

void TF_Contagem_Balanco::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    F_Contagem_Balanco_Detalhe->AlteraRegistro(*Q_Balanco);
}

void TF_Contagem_Balanco::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    excluiContagem();
}

void TF_Contagem_Balanco::excluiContagem()
{
    // a count that is not finalised and still holds items or readings: one question that names
    // them, and they go with it in the same transaction (a finalised one is refused as before)
    if (Q_Balanco->isActive() && !Q_Balanco->isEmpty()
        && Q_Balanco->fieldByName(QStringLiteral("SITUACAO")).asInteger() != CodigoSituacao(SituacaoBalanco::Finalizado)) {
        // Counts what hangs on this count before asking. With nothing there, or with a finalised
        // count, control falls through to the ordinary deletion at the end.
        const ConteudoDoBalanco conteudo =
            Conteudo(Data_Base(), Q_Balanco->fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
        if (!conteudo.vazio()) {
            if (platform::dialogs::messageDlg(tr("O inventário %1 tem %2 item(ns) e %3 leitura(s) por código de barras. "
                                                 "Excluir o inventário com todos eles?")
                                                  .arg(Q_Balanco->fieldByName(QStringLiteral("NUMERO_CONTAGEM")).asString())
                                                  .arg(conteudo.itens)
                                                  .arg(conteudo.leituras),
                                              platform::DialogKind::Confirmation, platform::Yes | platform::No)
                != platform::Yes)
                return;
            // Tells excluiConteudoDaContagem that the user agreed to lose the contents. The scope
            // guard clears it even if the deletion throws, so the consent cannot carry over to
            // another count.
            m_excluiConteudo = true;
            const auto fim = qScopeGuard([this] { m_excluiConteudo = false; });
            // The extra false is passed on this path alone, where the user has already answered
            // the question above.
            F_Contagem_Balanco_Detalhe->ExcluiRegistro(*Q_Balanco, false);
            return;
        }
    }
    F_Contagem_Balanco_Detalhe->ExcluiRegistro(*Q_Balanco);
}

// Removes items and readings only during a deletion confirmed in excluiContagem; for any other
// deletion it does nothing. It needs the row's key, so it must run while the row can still be
// read.
void TF_Contagem_Balanco::excluiConteudoDaContagem(platform::Dataset &balanco)
{
    if (m_excluiConteudo)
        ExcluiConteudo(Data_Base(), balanco.fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat());
}

void TF_Contagem_Balanco::B_PrintClick()
{
    // Set before the inherited handler runs, so that it finds this grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}


// Fills the columns of the insert statement except CODIGO_ALMOXARIFADO, which is left to be
// entered. The date comes from this computer's clock, not from the database.
void TF_Contagem_Balanco::preencheContagemNova(platform::Dataset &balanco)
{
    balanco.fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).setValue(ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_BALANCO")));
    PoeSituacao(balanco, SituacaoBalanco::Pendente);
    balanco.fieldByName(QStringLiteral("NUMERO_CONTAGEM"))
        .setValue(ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_NUMERO_CONTAGEM")));
    balanco.fieldByName(QStringLiteral("DATA")).setValue(QDate::currentDate());
    const QString usuario = UsuarioBanco();
    balanco.fieldByName(QStringLiteral("CODIGO_USUARIO")).setValue(usuario);
    // The name normally comes from the view, so a new row has none yet; the user code stands in
    // for it.
    balanco.fieldByName(QStringLiteral("NOME_USUARIO")).setValue(usuario);
    balanco.fieldByName(QStringLiteral("ATUALIZA_ESTOQUE")).setValue(1);
}

// The description is computed by the SELECT, so a changed ATUALIZA_ESTOQUE would keep its old word
// until the next read. This writes the matching word into the row: 0 gives "Não", 1 gives "Sim",
// and another value leaves it as it was.
void TF_Contagem_Balanco::descreveAtualizaEstoque(platform::Dataset &balanco)
{
    const qlonglong atualiza = balanco.fieldByName(QStringLiteral("ATUALIZA_ESTOQUE")).asInteger();
    platform::Field &descricao = balanco.fieldByName(QStringLiteral("DESCRICAO_ATUALIZA_ESTOQUE"));
    if (atualiza == 0)
        descricao.setValue(tr(TextoNao));
    else if (atualiza == 1)
        descricao.setValue(tr(TextoSim));
}

} // namespace korva
