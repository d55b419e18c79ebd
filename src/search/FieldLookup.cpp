/*
 * Runs a modal lookup over a caller's SELECT and returns one field of the chosen row. Run() wraps
 * the statement, opens the query and shows the dialog; meanwhile Localiza() and OrdenaPorColuna()
 * each replace one line of the SQL and open the query again. Both start from the lines held in
 * Query, which is how a search and a sort survive each other.
 */
#include "FieldLookup.h"

#include "SearchSql.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/SqlParams.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/widgets/Named.h"

#include <QHBoxLayout>
#include <QHeaderView>

namespace korva {

namespace {

// The caller's statement (%1) as the derived table X (the database wants a name for it), then
// the marker lines after which the search and the sort write theirs.
const QStringList SqlPesquisa = platform::sqlLines(uR"(
SELECT * FROM (
%1
) X
/* Clausula WHERE */
/* Clausula ORDER BY */)");

} // namespace

// Builds the query, the search panel and the grid, but no menus. The derived dialog must create
// Pesquisar1 before Run(), which uses it without a check.
FieldLookup::FieldLookup(const QStringList &operators, QWidget *parent) : SearchForm(parent)
{
    Query = platform::named<platform::Query>("Query", nullptr, this);
    DataSource1 = platform::named<platform::DataSource>("DataSource1", Query, this);

    Panel1 = platform::named<QWidget>("Panel1", this);
    m_panel = new QHBoxLayout(Panel1);
    AddFieldSearch(Panel1, m_panel, operators, ComboBox1, ComboBox2, Word_Search);
    AddCaseButtons(Panel1, m_panel, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    Body()->addWidget(Panel1);

    // Made after the panel was added to the body, so the grid stands below it.
    DBGrid1 = NewResultGrid(Query, [this](const QString &field) { OrdenaPorColuna(field); });
}

void FieldLookup::Retranslate()
{
    SearchForm::Retranslate();
    // Only captions change here: WhereLine() reads the untranslated values kept as item data, so
    // the current choices stay valid.
    RetranslateOperators(ComboBox2);
    RetranslateFields(ComboBox1);
}

QString FieldLookup::WhereLine() const
{
    return SearchWhereLine(*Query, ItemValue(ComboBox1), ItemValue(ComboBox2), Word_Search->text(),
                           CaseMode(RadioMaiuscula, RadioMinuscula));
}

void FieldLookup::Localiza()
{
    platform::HourglassGuard hourglass;
    QStringList lines = Query->sql();
    ReplaceWhereLine(lines, WhereLine());
    Query->setSql(lines);
    Query->open();
}

void FieldLookup::LocalizaNaGrade()
{
    Localiza();
    DBGrid1->setFocus();
}

void FieldLookup::OrdenaPorColuna(const QString &fieldName)
{
    platform::HourglassGuard hourglass;
    QStringList lines = Query->sql();
    ReplaceOrderLine(lines, OrderByLine(fieldName));
    Query->setSql(lines);
    Query->open();
}

void FieldLookup::PrepareSearchPanel(int defaultField, int defaultOperator)
{
    // The column list comes from the open query. The defaults count from 1, so 1 selects the first
    // entry, and 0 becomes -1, which selects none.
    SetFields(ComboBox1, Query->fieldNames());
    ComboBox1->setCurrentIndex(defaultField - 1);
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

QVariant FieldLookup::Run(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                          const QString &orderLine)
{
    Query->setDatabase(&Data_Base());
    Query->close();
    QStringList lines = AroundStatement(SqlPesquisa, sql);
    // The template ends with the ORDER BY marker, so a line appended here stands right after it.
    if (!orderLine.isEmpty())
        lines << orderLine;
    Query->setSql(lines);
    Query->open();
    // Set anew on each run, so nothing is left over from an earlier call with the other style.
    // While Pesquisar1 is disabled its key is still consumed, without a search.
    m_searchInUse = style == pgWordSearch;
    ShowSearchButton(m_searchInUse);
    Panel1->setVisible(m_searchInUse);
    Pesquisar1->setEnabled(m_searchInUse);
    if (m_searchInUse)
        PrepareSearchPanel(defaultField, defaultOperator);

    // Stays an invalid QVariant when the dialog is cancelled or there is no row to take.
    // resultField counts from 1, and its value is read before the query is closed.
    QVariant result;
    if (exec() == QDialog::Accepted && Query->isActive() && !Query->isEmpty())
        result = Query->field(resultField - 1).value();
    Query->close();
    return result;
}

} // namespace korva
