/*
 * Runs a FieldLookup search that can take a sort field, keeps a ROWID column out of the user's
 * sight and accepts by itself when a search finds a single row. Open turns the sort field into a
 * line for Run; PrepareSearchPanel then drops ROWID from the searchable fields and EscondeRowId
 * hides it in the grid.
 */
#include "U_PesquisaGlobal5.h"

#include "SearchSql.h"

#include "platform/dataset/SilentAbort.h"

namespace korva {

namespace {
// Matches the whole name in any case: "RowId" does, "ROWID_1" does not.
bool IsRowId(const QString &name) { return name.toUpper() == QLatin1String("ROWID"); }
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : FieldLookup({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                   QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                   QStringLiteral(">="), QStringLiteral("<>")},
                  parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QString());
    B_Localiza->setEnabled(false);
    B_Localiza->onClick([this] { B_LocalizaClick(); });
    // The button starts disabled because the box starts empty. textChanged also fires when code
    // sets the text, so the two stay in step; a lone blank counts as text.
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });

    PopupMenu1 = NewMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddItem(PopupMenu1, QStringLiteral("Pesquisar1"), QString(), Qt::Key_F3, [this] { B_LocalizaClick(); });
    PopupMenu1->addSeparator();
    OK1 = AddItem(PopupMenu1, QStringLiteral("OK1"), QString(), Qt::Key_Return, [this] { B_OKClick(); });
    Cancela1 = AddItem(PopupMenu1, QStringLiteral("Cancela1"), QString(), Qt::Key_Escape, [this] { B_CancelaClick(); });
    PopupMenu2 = NewMenu(Word_Search, QStringLiteral("PopupMenu2"));
    Localizar1 = AddItem(PopupMenu2, QStringLiteral("Localizar1"), QString(), Qt::Key_Return, [this] { LocalizaNaGrade(); });

    Query->events.afterOpen = [this](platform::Dataset &) { QueryAfterOpen(); };
    Center(540, 438);
    Retranslate();
}

void TF_PesquisaGlobal5::Retranslate()
{
    FieldLookup::Retranslate();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setHint(tr("Localiza um registro"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    // A blank OrderField counts as none, and Run gets an empty sort line.
    const QString field = OrderField.trimmed();
    return Run(SQL, ResultField, DefaultField, DefaultOperator, Style,
               field.isEmpty() ? QString() : OrderByLine(field));
}

void TF_PesquisaGlobal5::PrepareSearchPanel(int defaultField, int defaultOperator)
{
    // Must run first: the removal below needs the field list filled and the default field chosen.
    FieldLookup::PrepareSearchPanel(defaultField, defaultOperator);
    // The selection follows the column it was made on, whatever ROWID's place.
    const QString chosen = ItemValue(ComboBox1);
    // Goes backwards because removeItem moves the later entries down by one, and a forward loop
    // would skip the next.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (IsRowId(ComboBox1->itemData(i).toString()))
            ComboBox1->removeItem(i);
    // With ROWID, Nome, Código and Nome chosen, Nome moves from 1 to 0 and is found there. If
    // ROWID itself was chosen, findData gives -1 and the first remaining field is taken.
    const int at = ComboBox1->findData(chosen);
    ComboBox1->setCurrentIndex(at >= 0 ? at : 0);
}

void TF_PesquisaGlobal5::EscondeRowId()
{
    // One grid column per field, in field order, so column and field numbers stay equal; ROWID is
    // only made invisible and can still be read from Query.
    QList<platform::GridColumn> columns;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        platform::GridColumn c;
        c.field = Query->field(i).name();
        c.visible = !IsRowId(c.field);
        columns << c;
    }
    DBGrid1->setColumns(columns);
    // The current cell must not sit in the hidden column, or the arrow keys stop moving.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].visible) {
            DBGrid1->setSelectedColumn(i);
            break;
        }
}

// Gives false for no rows and true for one; two or more throw SilentAbort, which also ends the
// caller. One step past the first row tells them apart without counting, and the cursor is back on
// the first row either way.
bool ExactlyOneRow(platform::Dataset &dataset)
{
    if (dataset.isEmpty())
        return false;
    dataset.first();
    dataset.next();
    if (!dataset.eof()) {
        dataset.first();
        throw platform::SilentAbort();
    }
    dataset.first();
    return true;
}

void TF_PesquisaGlobal5::Localiza()
{
    FieldLookup::Localiza();
    // A single match is accepted at once. With none the dialog stays open, and with several the
    // exception leaves before B_OKClick.
    if (ExactlyOneRow(*Query))
        B_OKClick();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    FieldLookup::showEvent(event);
    if (m_searchInUse) {
        Word_Search->setFocus();
        // Selected so that the first key typed replaces any text already in the box.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace korva
