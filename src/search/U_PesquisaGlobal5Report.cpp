/*
 * Runs a modal lookup over a statement the caller supplies and returns the chosen values as text.
 * Open wraps the statement, binds its fields to the fixed columns of ReportGridModel, fills the
 * search lists and shows the dialog; showEvent then runs the first search. Localiza starts each
 * search from the bare wrapper, so conditions do not pile up. Model, view and search share one
 * Query: its current row drives the colours and the grid position, and the marks are values in its
 * rows. parametrosPesquisa must be filled before Open and is back at its defaults when Open
 * returns.
 */
#include "U_PesquisaGlobal5Report.h"

#include "SearchSql.h"
#include "U_PesquisaGlobal5.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlParams.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/widgets/Named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace korva {

namespace {

// The caller's statement (%1) as the derived table T, then the marker lines after which the
// search writes its WHERE line and the active flag its test. The blank after "T" belongs to
// the text.
const QStringList SqlPesquisa = platform::sqlLines(uR"(
SELECT T.*  FROM (
%1
) T 
/* Clausula WHERE */
/* Clausula ORDER BY */)");

// The active flag's test (%1 the flag's column), after the search's WHERE line.
const QString SqlSoAtivos = QStringLiteral(" AND %1 = 1 ");
// The leading AND continues the condition of the WHERE line. The test is appended as the last
// line, below the ORDER BY marker, which the database reads as a comment.
const QString SqlSoInativos = QStringLiteral(" AND %1 = 0 ");

} // namespace

// The same colour as the number in the header, with red in the low byte: 10 + 36 * 256 + 106 *
// 65536 = 6956042.
const QColor ReportGridModel::SelectedBackground = QColor(10, 36, 106);

ReportGridModel::ReportGridModel(platform::Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent), m_ds(dataset)
{
    // m_field has no initial values, so it is set to "no field" before a view can ask for data.
    // The headers are sized next because headerData indexes them without a check.
    Unbind();
    headers.resize(ColumnCount);
    connect(m_ds, &platform::Dataset::rowsReset, this, [this] { beginResetModel(); endResetModel(); });
    connect(m_ds, &platform::Dataset::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
    // The current row is drawn apart: every row may change colour.
    connect(m_ds, &platform::Dataset::scrolled, this, [this] {
        // With no rows the last index would be row -1, which is no valid cell, so nothing is
        // announced.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    });
}

// Puts -1, meaning "no field", in each column. The model reset makes views drop what they read
// through the old bindings.
void ReportGridModel::Unbind()
{
    beginResetModel();
    for (int &f : m_field)
        f = -1;
    endResetModel();
}

// A column outside 0 to 10 throws. This also limits the width of a statement: in single mode field
// 10 would go to column 11, so Open fails and returns nothing.
void ReportGridModel::Bind(int column, int field)
{
    if (column < 0 || column >= ColumnCount)
        throw platform::DatasetError(QStringLiteral("Índice de coluna fora do limite: %1").arg(column));
    m_field[column] = field;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// A table cell has no children, hence 0 under a valid parent. A closed query also counts as 0
// rows, so views do not ask it for values.
int ReportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds->isActive() ? 0 : m_ds->recordCount();
}

int ReportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Compares the flag's display text with "1": 0, null or another text counts as inactive. If the
// flag is in use but bound to no field, each row counts as inactive.
bool ReportGridModel::IsInactive(int row) const
{
    if (!m_activeInUse)
        return false;
    const int f = m_field[ActiveColumn];
    return f < 0 || m_ds->displayTextAt(row, f) != QLatin1String("1");
}

QVariant ReportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_ds->isActive())
        return {};
    const int f = m_field[index.column()];
    // The highlighted row is the query's current row, not the view's selection; the two agree
    // through FollowDataset and FollowGrid.
    const bool current = index.row() == m_ds->currentRow();
    switch (role) {
    case Qt::DisplayRole:
        // The check box stands for the value here; returning text as well would print 1 or 0
        // beside it.
        if (index.column() == 0 && m_check)
            return {};
        return f < 0 ? QVariant() : QVariant(m_ds->displayTextAt(index.row(), f));
    case Qt::CheckStateRole:
        // A value of 1 is ticked; anything else, null included, converts to a number other than 1
        // and shows an empty box.
        if (index.column() == 0 && m_check && f >= 0)
            return m_ds->valueAt(index.row(), f).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return current ? QVariant(SelectedBackground) : QVariant(QColor(Qt::white));
    case Qt::ForegroundRole:
        if (current)
            return QColor(Qt::white);
        return IsInactive(index.row()) ? QColor(Qt::red) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

// Accepts a click on the check box and nothing else. The row is made current first, because edit
// and post work on the current row. Qt sends 2 for a ticked box, which is stored as 1; the other
// states are stored as 0.
bool ReportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int f = index.isValid() ? m_field[index.column()] : -1;
    if (role != Qt::CheckStateRole || index.column() != 0 || !m_check || f < 0)
        return false;
    return platform::HandlerGuard::run([&] {
        m_ds->moveTo(index.row());
        m_ds->edit();
        m_ds->field(f).setValue(value.toInt() == Qt::Checked ? 1 : 0);
        m_ds->post();
    });
}

Qt::ItemFlags ReportGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // This flag lets the view's delegate turn a click into a setData call, even though the view's
    // edit triggers are switched off.
    if (index.column() == 0 && m_check)
        fl |= Qt::ItemIsUserCheckable;
    return fl;
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The check column is bound to a field too, so without this case its heading would be that
    // field's title.
    if (section == 0 && m_check)
        return headers[0];
    const int f = m_field[section];
    // The bound index is checked against the field count because a binding may outlast the
    // statement it was made for. An unbound column falls back to its text in headers.
    return f >= 0 && m_ds->isActive() && f < m_ds->fieldCount() ? SearchForm::TituloColuna(m_ds->field(f).name())
                                                                : headers[section];
}

// One name for each grid column: the first, nine from the loop (2 to 10) and the last make 11,
// equal to ReportGridModel::ColumnCount.
const QStringList TF_PesquisaGlobal5Report::ColumnNames = [] {
    QStringList names{QStringLiteral("grdColunSelecionado")};
    for (int i = 2; i <= 10; ++i)
        names << QStringLiteral("cxGrid1DBTableView1Column%1").arg(i);
    names << QStringLiteral("grdAtivo");
    return names;
}();

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : SearchForm(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QString());
    B_Localiza->setEnabled(false);
    B_Localiza->onClick([this] { B_LocalizaClick(); });

    Query = platform::named<platform::Query>("Query", nullptr, this);
    UPD_Query = platform::named<platform::UpdateSql>("UPD_Query", this);
    // With cached updates, post keeps a mark in memory, so ticking rows can use the ordinary edit
    // and post.
    Query->setCachedUpdates(true);
    Query->setUpdateObject(UPD_Query);

    Panel1 = platform::named<QWidget>("Panel1", this);
    auto *panel = new QHBoxLayout(Panel1);
    AddFieldSearch(Panel1, panel,
                   {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                    QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                    QStringLiteral(">="), QStringLiteral("<>")},
                   ComboBox1, ComboBox2, Word_Search);
    // This governs the button alone: F3 and Enter run the search with an empty text as well.
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    AddCaseButtons(Panel1, panel, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    pnlAtivo = platform::named<QWidget>("pnlAtivo", Panel1);
    auto *ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(0, 0, 0, 0);
    chkAtivos = platform::named<QCheckBox>("chkAtivos", pnlAtivo);
    chkAtivos->setChecked(true);
    chkInativos = platform::named<QCheckBox>("chkInativos", pnlAtivo);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    panel->addWidget(pnlAtivo);
    // Toggling a box searches at once. Localiza returns early while the window is hidden, so a
    // change made before it is shown does not query.
    for (QCheckBox *c : {chkAtivos, chkInativos})
        connect(c, &QCheckBox::toggled, this, platform::HandlerGuard::wrap([this] { Localiza(false); }));
    Body()->addWidget(Panel1);

    cxGrid1 = platform::named<QWidget>("cxGrid1", this);
    auto *gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = platform::named<QTableView>("cxGrid1DBTableView1", cxGrid1);
    GridModel = new ReportGridModel(Query, this);
    cxGrid1DBTableView1->setModel(GridModel);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setTabKeyNavigation(false);
    // The header has sections only once the model is set, so the width cannot be given earlier.
    cxGrid1DBTableView1->horizontalHeader()->resizeSection(0, 41);
    cxGrid1DBTableView1->horizontalHeader()->setMinimumSectionSize(20);
    gridLayout->addWidget(cxGrid1DBTableView1);
    Body()->addWidget(cxGrid1, 1);
    // setModel creates the selection model, so this connection must come after it.
    connect(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_PesquisaGlobal5Report::FollowGrid);
    connect(Query, &platform::Dataset::scrolled, this, &TF_PesquisaGlobal5Report::FollowDataset);
    // A model reset clears the view's current cell without moving the query, so the grid must be
    // put back on the query's row here too.
    connect(GridModel, &QAbstractItemModel::modelReset, this, &TF_PesquisaGlobal5Report::FollowDataset);
    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
            platform::HandlerGuard::wrap([this] { cxGrid1DBTableView1DblClick(); }));

    pnlMultiplasSelecao = platform::named<QWidget>("pnlMultiplasSelecao", this);
    auto *marks = new QHBoxLayout(pnlMultiplasSelecao);
    auto markButton = [&](const char *name, QStyle::StandardPixmap icon) {
        auto *b = new platform::SpeedButton(QLatin1String(name), QString(), QString(), pnlMultiplasSelecao);
        b->setGlyph(style()->standardIcon(icon));
        marks->addWidget(b);
        return b;
    };
    b_SelecionarTodos = markButton("b_SelecionarTodos", QStyle::SP_DialogApplyButton);
    b_DesmarcarTodos = markButton("b_DesmarcarTodos", QStyle::SP_DialogResetButton);
    b_InverterSelecao = markButton("b_InverterSelecao", QStyle::SP_BrowserReload);
    marks->addStretch(1);
    b_SelecionarTodos->onClick([this] { b_SelecionarTodosClick(); });
    b_DesmarcarTodos->onClick([this] { b_DesmarcarTodosClick(); });
    b_InverterSelecao->onClick([this] { b_InverterSelecaoClick(); });
    Body()->addWidget(pnlMultiplasSelecao);

    PopupMenu1 = NewMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddItem(PopupMenu1, QStringLiteral("Pesquisar1"), QString(), Qt::Key_F3, [this] { B_LocalizaClick(); });
    OK1 = AddItem(PopupMenu1, QStringLiteral("OK1"), QString(), Qt::Key_Return, [this] { B_OKClick(); });
    Cancela1 = AddItem(PopupMenu1, QStringLiteral("Cancela1"), QString(), Qt::Key_Escape, [this] { B_CancelaClick(); });
    PopupMenu2 = NewMenu(Word_Search, QStringLiteral("PopupMenu2"));
    Localizar1 = AddItem(PopupMenu2, QStringLiteral("Localizar1"), QString(), Qt::Key_Return, [this] { LocalizaNaGrade(); });

    LimpaParametros();
    Center(526, 380);
    // Comes last because it writes texts to controls created throughout the constructor.
    Retranslate();
}

void TF_PesquisaGlobal5Report::Retranslate()
{
    SearchForm::Retranslate();
    RetranslateOperators(ComboBox2);
    RetranslateFields(ComboBox1);
    // Bound headings are worked out when asked for, so the view only needs telling to read columns
    // 0 to 10 again.
    if (GridModel)
        emit GridModel->headerDataChanged(Qt::Horizontal, 0, ReportGridModel::ColumnCount - 1);
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setHint(tr("Localiza um registro"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setHint(tr("Selecionar Todos"));
    b_DesmarcarTodos->setHint(tr("Desmarcar Todos"));
    b_InverterSelecao->setHint(tr("Inverter Seleção"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
}

void TF_PesquisaGlobal5Report::FollowDataset()
{
    const int row = Query->isActive() ? Query->currentRow() : -1;
    if (row < 0 || row >= GridModel->rowCount())
        return;
    // Column 1 is the target because column 0 is hidden in single mode. The test below leaves the
    // user's cell alone when the row already matches, and stops the two follow methods from
    // calling each other endlessly.
    const QModelIndex target = GridModel->index(row, 1);
    if (cxGrid1DBTableView1->currentIndex().row() != row)
        cxGrid1DBTableView1->setCurrentIndex(target);
}

void TF_PesquisaGlobal5Report::FollowGrid(const QModelIndex &current)
{
    // Moves the query only when the rows differ, which ends the echo from FollowDataset. The guard
    // keeps a failed move from throwing through Qt's signal.
    if (current.isValid() && Query->isActive() && current.row() != Query->currentRow())
        platform::HandlerGuard::run([&] { Query->moveTo(current.row()); });
}

// Gives the field behind the check column, or -1 in single mode. Open binds field 0 there in
// multi-select, so the mark must be the statement's first column, whatever its name.
int TF_PesquisaGlobal5Report::SelField() const
{
    return GridModel->FieldOf(0);
}

// Opens the wrapped statement with its markers still plain SQL comments, so no search condition
// applies. This gives Open the field list and gives Localiza fresh lines to put its conditions in.
void TF_PesquisaGlobal5Report::AbreConsultaBase()
{
    Query->setDatabase(&Data_Base());
    Query->close();
    Query->setSql(AroundStatement(SqlPesquisa, parametrosPesquisa.Sql));
    Query->open();
}

// Returns nothing when the user cancels or something fails, and an empty list when the user
// accepts several rows with none marked; callers must tell the two apart.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        // Kept in a local because done resets the parameters on a cancel, before exec returns, and
        // the reference p would then show the defaults.
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        GridModel->SetCheckColumn(multi);
        cxGrid1DBTableView1->setColumnHidden(0, !multi);
        // The text ATIVO anywhere names the flag; a column must then carry that name too.
        const bool guessed = p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO"));
        if (guessed)
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        // The old bindings are field numbers of the previous statement, so they go before the new
        // one opens and the grid reads it.
        GridModel->Unbind();
        AbreConsultaBase();
        // The text may have matched inside a longer name or in a condition. Without a field of
        // that name, the flag is dropped and the search adds no test for it.
        if (guessed && !Query->findField(p.nomeCampoAtivo))
            p.nomeCampoAtivo.clear();
        const bool ativo = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(ativo);
        GridModel->SetActiveFilterInUse(ativo);
        if (ativo) {
            const platform::Field *flag = Query->findField(p.nomeCampoAtivo);
            GridModel->Bind(ReportGridModel::ActiveColumn, flag ? flag->index() : -1);
            chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
            chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
        }
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);

        ComboBox1->clear();
        int activeAt = -1, selAt = -1;
        const QStringList names = Query->fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            // The list shows the title and carries the field name as item data, since a title is
            // no column name for SQL.
            ComboBox1->addItem(TituloColuna(names[i]), names[i]);
            if (ativo && names[i].toUpper() == p.nomeCampoAtivo)
                activeAt = i;
            if (multi) {
                if (names[i].toUpper() == QLatin1String("SEL"))
                    selAt = i;
                GridModel->Bind(i, i);
            } else {
                // Column 0 is kept for the check box, so field 0 goes to column 1, field 1 to
                // column 2, and so on.
                GridModel->Bind(i + 1, i);
            }
        }
        if (activeAt >= 0)
            ComboBox1->removeItem(activeAt);
        // First grid column to hide, taken once the flag has left the list. For "sel,
        // codigo_material, nome, ativo" in multi-select, 3 entries remain, so k is 3: columns 1
        // and 2 show, and ativo in column 3 is hidden. Single mode adds 1 for the shift. This
        // counts on the flag being the statement's last column.
        const int k = ComboBox1->count() + (multi ? 0 : 1);
        for (int c = 1; c < ReportGridModel::ActiveColumn; ++c)
            cxGrid1DBTableView1->setColumnHidden(c, c >= k);
        cxGrid1DBTableView1->setColumnHidden(ReportGridModel::ActiveColumn, true);
        GridModel->headers[0] = multi ? QString() : ColumnNames[0];
        QHeaderView *header = cxGrid1DBTableView1->horizontalHeader();
        if (ComboBox1->count() > 3) {
            header->setSectionResizeMode(QHeaderView::Interactive);
            cxGrid1DBTableView1->resizeColumnsToContents();
            header->resizeSection(1, qMax(50, header->sectionSize(1)));
        } else {
            header->setSectionResizeMode(QHeaderView::Stretch);
        }
        // resizeColumnsToContents has also changed the check column, so its width is set again.
        header->resizeSection(0, 41);
        // SEL leaves the list after k is computed, because k counts its column. selAt is still the
        // right index as long as SEL stands before the flag, which was removed first.
        if (multi && selAt >= 0)
            ComboBox1->removeItem(selAt);
        // The defaults count from 1 over the list without the flag and SEL: DefaultField 2 picks
        // index 1, the second searchable column. A statement with one searchable column therefore
        // needs DefaultField 1; the default 2 throws below.
        const int field = p.DefaultField.toInt() - 1;
        const int op = p.DefaultOperator.toInt() - 1;
        if (field < 0 || field >= ComboBox1->count() || op < 0 || op >= ComboBox2->count())
            throw platform::DatasetError(QStringLiteral("Índice fora do limite"));
        ComboBox1->setCurrentIndex(field);
        ComboBox2->setCurrentIndex(op);

        if (exec() == QDialog::Accepted) {
            QStringList list;
            if (!multi || Query->recordCount() == 1) {
                if (multi)
                    Query->first();
                list = RowValues();
            } else {
                const int sel = SelField();
                // The caller's parameters are still there on this path, as done clears them only
                // when the dialog is not accepted.
                const int column = parametrosPesquisa.ResultField.toInt();
                Query->first();
                while (!Query->eof()) {
                    if (sel >= 0 && Query->field(sel).asInteger() == 1)
                        list << Query->field(column).asString();
                    Query->next();
                }
            }
            result = list;
            LimpaParametros();
        }
        Query->close();
        return result;
    } catch (...) {
        // Any exception ends like a cancel for the caller: it is not passed on, and the parameters
        // and query are left ready for the next use.
        LimpaParametros();
        Query->close();
        return result;
    }
}

// Takes the fields in statement order, including the mark and the flag that the grid hides. An
// empty query gives an empty list.
QStringList TF_PesquisaGlobal5Report::RowValues() const
{
    QStringList values;
    if (Query->isEmpty())
        return values;
    for (int i = 0; i < Query->fieldCount(); ++i)
        values << Query->field(i).asString();
    return values;
}

void TF_PesquisaGlobal5Report::done(int result)
{
    if (result != QDialog::Accepted)
        LimpaParametros();
    SearchForm::done(result);
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event)
{
    SearchForm::showEvent(event);
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Both boxes at once: one at a time could pass through "neither" and complain.
    {
        const QSignalBlocker a(chkAtivos), i(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    // Open has loaded the rows without conditions. This search applies the boxes just set and any
    // text still in the search field.
    platform::HandlerGuard::run([this] { Localiza(true); });
}

// Reopens the plain statement, writes the conditions into its lines and opens it again. With
// atShow it stops there, so the dialog stays open even for a single row; otherwise exactly one row
// is accepted at once.
void TF_PesquisaGlobal5Report::Localiza(bool atShow)
{
    if (!isVisible() && !atShow)
        return;
    // isVisibleTo asks whether the panel would show within this window, so it reflects what Open
    // chose even if the window itself is not on screen yet.
    const bool ativo = pnlAtivo->isVisibleTo(this);
    if (ativo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        platform::dialogs::messageDlg(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                                      platform::DialogKind::Information, platform::Ok);
        return;
    }
    AbreConsultaBase();
    platform::HourglassGuard hourglass;
    QStringList lines = Query->sql();
    ReplaceWhereLine(lines, SearchWhereLine(*Query, ItemValue(ComboBox1), ItemValue(ComboBox2),
                                            Word_Search->text(), CaseMode(RadioMaiuscula, RadioMinuscula)));
    // With Ativos alone and the flag ATIVO, the added line is " AND ATIVO = 1 ". With both boxes
    // ticked no test is added, which is also how rows with a null flag are found, since null
    // equals neither 1 nor 0.
    if (ativo) {
        const QString &flag = parametrosPesquisa.nomeCampoAtivo;
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            lines << SqlSoAtivos.arg(flag);
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            lines << SqlSoInativos.arg(flag);
        else
            lines << QString();
    }
    Query->setSql(lines);
    Query->open();
    if (atShow) {
        if (!Query->isEmpty())
            Query->first();
        return;
    }
    if (ExactlyOneRow(*Query))
        B_OKClick();
}

void TF_PesquisaGlobal5Report::LocalizaNaGrade()
{
    B_LocalizaClick();
    cxGrid1DBTableView1->setFocus();
}

void TF_PesquisaGlobal5Report::Marca(Mark mark)
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    const int sel = SelField();
    if (sel < 0)
        return;
    // Writing a mark needs its row to be current, so the loop moves the query through the rows and
    // then returns it to where the user was.
    const int remembered = Query->currentRow();
    for (int row = 0; row < Query->recordCount(); ++row) {
        Query->moveTo(row);
        platform::Field &f = Query->field(sel);
        const int now = f.value().toInt();
        // Inverting turns 0 or null into 1 and any other value into 0.
        const int next = mark == Mark::All ? 1 : mark == Mark::None ? 0 : (now == 0 ? 1 : 0);
        Query->edit();
        f.setValue(next);
        Query->post();
    }
    Query->moveTo(remembered);
}

// Marks the current row so that Open finds it among the marked ones; rows marked earlier stay
// marked and are returned with it.
void TF_PesquisaGlobal5Report::MarcaEAceita()
{
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->isActive() && !Query->isEmpty()) {
        const int sel = SelField();
        if (sel >= 0) {
            Query->edit();
            Query->field(sel).setValue(1);
            Query->post();
        }
    }
    B_OKClick();
}

} // namespace korva
