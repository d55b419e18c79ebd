/*
 * Runs a list window over a query whose SQL text it rewrites while the window is open. Showing the
 * window records the query's statement, applies the user's rights to the buttons and opens the
 * list. Later filters (filtra) and title sorts (OnCliqueTitulo) put a new statement into the query
 * and open it again, while AtualizaValueFields rereads a single row and leaves the list open.
 * SQL_INICIAL_Filtro links these steps: filters start from it and the row refresh wraps it, so
 * both need the window to have been shown first. The ULTIMO_ and ULTIMA_ fields carry criterion,
 * order and extra condition from one filter run to the next.
 */
#include "C_EntryGrid2.h"

#include "Direitos.h"
#include "EnterRule.h"
#include "FiltroProtocol.h"
#include "Listagens.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/SqlLexer.h"
#include "platform/dataset/SqlParams.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace korva {

using platform::Query;

namespace {
// These texts are written into statements and searched for again by OnCliqueTitulo, so both uses
// must keep the same spelling or a second click no longer recognises the first one's sort.
const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString Ascendente = QStringLiteral(" ASC /* ORDER ASC */");
const QString Descendente = QStringLiteral(" DESC /* ORDER DESC */");
const QString OrdemPor = QStringLiteral("ORDER BY ");

// The browse statement (%1) as a derived table, so that a sort can follow it whatever it ends
// with; the closing parenthesis on a line of its own: the statement may end in a "--" comment.
const QString SqlTabelaDerivada = QStringLiteral(R"(SELECT * FROM (%1
) X)");

// The row of the browse statement (%1) whose key column (%2) has the key :pChaveUnica. The
// derived table needs its alias on this server; the closing parenthesis stands on a line of its
// own for the same reason as above.
const QString SqlRegistroAtual = QStringLiteral(R"(SELECT * FROM ( %1
 ) X
 WHERE %2 = :pChaveUnica)");

// Posts the row's new values to the dataset without writing anything to the database.
const QStringList SqlModificaNada = platform::sqlLines(uR"(
UPDATE DUAL SET DUMMY = DUMMY)");

QStringList linhas(const QString &text)
{
    // Text ending in a line break yields a last empty piece, which is dropped: "a\n" becomes one
    // line, not two. An empty text stays one empty line.
    QStringList l = text.split(QLatin1Char('\n'));
    if (l.size() > 1 && l.last().isEmpty())
        l.removeLast();
    return l;
}
} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new platform::ToolBarStrip(this);
    Panel_ToolBar->setButtonWidth(67);
    layout->addWidget(Panel_ToolBar);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);

    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), QString());
    B_Altera = Panel_ToolBar->addButton(QStringLiteral("B_Altera"), QString());
    B_Exclui = Panel_ToolBar->addButton(QStringLiteral("B_Exclui"), QString());
    ToolButton5 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton5"));
    B_Filtro = Panel_ToolBar->addButton(QStringLiteral("B_Filtro"), QString());
    B_Print = Panel_ToolBar->addButton(QStringLiteral("B_Print"), QString());
    ToolButton6 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton6"));
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QString());
    B_Print->setEnabled(false);

    B_Novo->onClick([this] { B_NovoClick(); });
    B_Altera->onClick([this] { B_AlteraClick(); });
    B_Exclui->onClick([this] { B_ExcluiClick(); });
    B_Filtro->onClick([this] { B_FiltroClick(); });
    B_Print->onClick([this] { B_PrintClick(); });
    B_Sair->onClick([this] { B_SairClick(); });

    PopupMenu1 = new platform::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addButtonItem(QStringLiteral("Novo1"), QString(), Qt::Key_Insert, B_Novo);
    Altera1 = PopupMenu1->addButtonItem(QStringLiteral("Altera1"), QString(), Qt::ALT | Qt::Key_Return, B_Altera);
    Exclui1 = PopupMenu1->addButtonItem(QStringLiteral("Exclui1"), QString(), Qt::CTRL | Qt::Key_Delete, B_Exclui);
    PopupMenu1->addSeparator();
    Filtro1 = PopupMenu1->addButtonItem(QStringLiteral("Filtro1"), QString(), Qt::CTRL | Qt::Key_F, B_Filtro);
    Imprime1 = PopupMenu1->addButtonItem(QStringLiteral("Imprime1"), QString(), Qt::CTRL | Qt::Key_P, B_Print);
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addButtonItem(QStringLiteral("Sair1"), QString(), Qt::ALT | Qt::Key_F4, B_Sair);
    PopupMenu1->addSeparator();
    Permisses1 = PopupMenu1->addItem(QStringLiteral("Permisses1"), QString());

    // Every button and menu item must exist by now, since Retranslate writes to all of them. Both
    // virtual calls reach this class's versions here, because the derived part is not built yet.
    Retranslate();
    FormCreate();
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    FormDestroy();
}

void TF_EntryGrid2::Retranslate()
{
    FormBase::Retranslate();
    B_Novo->setText(tr("&Novo"));
    B_Novo->setHint(tr("Cria um novo registro"));
    B_Altera->setText(TextoAltera());
    B_Altera->setHint(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setHint(tr("Exclui o registro corrente"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setHint(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setHint(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setHint(tr("Fechar a tela"));

    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
    Permisses1->setText(tr("Permissões"));
}

QString TF_EntryGrid2::TextoAltera() const
{
    return NO_Update ? tr("&Visualiza") : tr("&Altera");
}

void TF_EntryGrid2::FormDestroy()
{
    // MainTable is a QPointer, so it reads null when a derived window has already destroyed its
    // query.
    if (MainTable)
        MainTable->close();
}

void TF_EntryGrid2::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps FormShow from recording the statement again and reopening the
    // list.
    if (!event->spontaneous())
        platform::HandlerGuard::run([this] { FormShow(); });
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    // Recorded before a filter or sort of this showing can change the text; filtra and
    // AtualizaValueFields build on this copy.
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    ProcessPendingMessages();

    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    // The menu items follow their buttons.
    B_Novo->setEnabled(!NO_Insert);
    B_Exclui->setEnabled(!NO_Delete);
    // Without the update right the command stays enabled and only its caption changes, to
    // "&Visualiza".
    B_Altera->setText(TextoAltera());

    if (MainTable)
        MainTable->open();
}

bool TF_EntryGrid2::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    if (!IsEnterKey(key))
        return false;
    // Enter is consumed here whatever the rule answers, unlike in TF_Single_Form5.
    ApplyEnterRule(EnterRule::Browse, focused);
    MoveToNextControl();
    return true;
}

void TF_EntryGrid2::B_SairClick()
{
    close();
}

// Call this before the window is shown, so that FormShow records this query's statement. With
// null, FormShow and filtra fall back to MainTable.
void TF_EntryGrid2::SetMaintableFiltro(Query *query)
{
    MainTableFiltro = query;
}

QString TF_EntryGrid2::GetCriterioFiltro() const
{
    return ULTIMO_CRITERIO_Filtro;
}

QString TF_EntryGrid2::GetSQLPrincipal() const
{
    return SQL_INICIAL_Filtro;
}

void TF_EntryGrid2::B_FiltroClick()
{
    filtra(false, nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    filtra(true, &Condicao);
}

// Common path of the filter button and AplicaFiltro. A null condicao means that the caller brings
// no extra condition of its own.
void TF_EntryGrid2::filtra(bool oculto, const QString *condicao)
{
    Query *q = MainTableFiltro ? MainTableFiltro.data() : MainTable.data();
    if (!q)
        return;
    const QString antes = q->sqlText();

    QString novo, criterio, ordem, extra;
    QList<ParametroFiltro> parametros;
    {
        std::unique_ptr<FiltroGlobal> dlg = CriaFiltroGlobal();
        if (!dlg)
            return;
        // The builder gets the recorded statement, not the current one, so a new filter replaces
        // the previous one instead of being stacked on it.
        dlg->SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dlg->setCriterio(ULTIMO_CRITERIO_Filtro);
        // A filter started from the button keeps the condition last set through AplicaFiltro.
        dlg->CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
        dlg->setOrdem(ULTIMO_ORDER_BY_Filtro);
        novo = dlg->Filtro(*q, oculto);
        // Copied out because the dialog is gone before the parameters are bound below; only the
        // first ParametersCount entries are taken.
        parametros = dlg->ParametersValues.mid(0, dlg->ParametersCount);
        criterio = dlg->criterio();
        ordem = dlg->ordem();
        extra = dlg->CONDICAO_EXTRA;
    }   // the dialog is released here, also when Filtro failed

    // An unchanged statement ends the run before anything is stored, so the remembered criterion
    // and order stay as they were and the query is not reopened.
    if (novo.compare(antes, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = extra;

    platform::HourglassGuard hourglass;
    q->setSql(linhas(novo));
    // Parameters are looked up by name in the new statement, so this has to follow setSql and
    // precede open.
    for (const ParametroFiltro &p : parametros) {
        platform::Param &param = q->param(p.nome);
        param.setDataType(p.tipo);
        param.setValue(p.valor);
    }
    q->open();
}

QString TF_EntryGrid2::OrderBy(const QString &quotedName, bool descending)
{
    return OrdemPor + quotedName + (descending ? Descendente : Ascendente);
}

// Call once per grid: each call adds a connection, and with two of them one click would sort twice
// and flip the direction back.
void TF_EntryGrid2::LigaCliqueTitulo(platform::DbGrid *grid)
{
    connect(grid, &platform::DbGrid::titleClicked, this, [this, grid](const platform::GridColumn &column) {
        platform::HandlerGuard::run([&] { OnCliqueTitulo(grid, column); });
    });
}

// Sorts by the clicked column, and flips the direction when that column is already sorted
// ascending. The first click on "nome" wraps the statement and adds ORDER BY "nome" ASC; the
// second finds that line after the marker, cuts there and writes DESC; the third finds no ASC line
// and writes ASC again. Another column starts ascending.
void TF_EntryGrid2::OnCliqueTitulo(platform::DbGrid *grid, const platform::GridColumn &Column)
{
    platform::HourglassGuard hourglass;
    auto *q = grid ? qobject_cast<Query *>(grid->dataset()) : nullptr;
    if (!q || Column.field.isEmpty())
        return;
    // The name the database gives the column: unquoted names come back in lower case.
    QString nome = Column.field;
    if (const platform::Field *f = q->findField(Column.field))
        nome = f->name();
    // A double quote inside the name is doubled, as SQL requires in a quoted identifier: a"b
    // becomes "a""b".
    const QString quoted = QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                         + QLatin1Char('"');

    QString text = q->sqlText();
    // The marker the filter or an earlier sort wrote, not the same words inside a value or a
    // condition the user typed; an earlier sort's direction stands after it.
    const int marker = platform::sql::lastTopLevelComment(text, MarcadorOrderBy);
    const bool descending = marker >= 0 && text.mid(marker).contains(OrderBy(quoted, false));
    // With a marker present only the tail is replaced, so repeated sorts do not nest one derived
    // table in another.
    if (marker >= 0)
        text = text.left(marker);
    else
        text = SqlTabelaDerivada.arg(text);
    QStringList sql = linhas(text);
    sql << MarcadorOrderBy << OrderBy(quoted, descending);
    q->setSql(sql);
    q->open();
    // Hands the sort column to the next filter run as its order; the direction is not kept.
    if (q == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = quoted;
}

// Prints the first view that is set, in the order Grid, cxGridTV, cxGridBandTV. If that view's
// listing function is not set nothing is printed, and the later views are not tried.
void TF_EntryGrid2::B_PrintClick()
{
    const QString titulo = tr("Listagem %1").arg(windowTitle());
    const Listagens &l = ListagensAtuais();
    if (Grid) {
        if (l.dataGrid)
            l.dataGrid(*Grid, titulo);
    } else if (cxGridTV) {
        if (l.tableView)
            l.tableView(*cxGridTV, titulo);
    } else if (cxGridBandTV) {
        if (l.bandedView)
            l.bandedView(*cxGridBandTV, titulo);
    }
}

// Rereads the current row from the database and copies it into MainTable. pChaveUnica is the name
// of the key column, which MainTable must have as a field; its value is bound as a parameter.
void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    if (!MainTable)
        return;
    Query fresh(&Data_Base());
    // The two-argument arg fills both places in one pass, so a "%2" inside the browse statement,
    // as in LIKE '%2%', is not taken for a placeholder.
    fresh.setSql({SqlRegistroAtual.arg(SQL_INICIAL_Filtro, pChaveUnica)});
    for (int i = 0; i < fresh.params().count(); ++i) {
        // The other parameters are matched by position: the browse statement stands before the key
        // condition, so its parameters come first and in their own order.
        platform::Param &p = fresh.params().at(i);
        if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const platform::Field &key = MainTable->fieldByName(pChaveUnica);
            p.setNull(key.type());
            p.setValue(key.value());
        } else if (i < MainTable->params().count()) {
            const platform::Param &src = MainTable->params().at(i);
            p.setNull(src.dataType());
            p.setValue(src.value());
        }
    }
    fresh.open();
    // If the row is no longer found, MainTable keeps its present values.
    if (fresh.isEmpty())
        return;

    platform::UpdateSql *upd = MainTable->updateObject();
    if (!upd)
        return;
    const QStringList modify = upd->sql(platform::UpdateSql::Kind::Modify);
    // Puts the real modify statement back on every way out, exceptions included; otherwise later
    // edits would keep running the statement that changes nothing.
    struct Restore {
        platform::UpdateSql *u;
        QStringList sql;
        ~Restore() { u->setModifySql(sql); }
    } restore{upd, modify};
    upd->setModifySql(SqlModificaNada);
    MainTable->edit();
    // Fields are paired by position, up to the shorter of the two lists.
    const int n = qMin(fresh.fieldCount(), MainTable->fieldCount());
    for (int i = 0; i < n; ++i)
        MainTable->field(i).setValue(fresh.field(i).value());
    // Applying runs the harmless statement in place of the real update, and the commit then ends
    // the cached change, so the copied values are not left pending.
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

} // namespace korva
