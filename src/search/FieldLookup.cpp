#include "FieldLookup.h"

#include "SearchSql.h"

#include "data/U_Datamodule_Library.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>

namespace korva {

FieldLookup::FieldLookup(const QStringList &operators, QWidget *parent) : SearchForm(parent)
{
    Query = new platform::Query(nullptr, this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new platform::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    SetOperators(ComboBox2, operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    m_panel->addWidget(ComboBox1);
    m_panel->addWidget(ComboBox2);
    m_panel->addWidget(Word_Search, 1);
    AddCaseButtons(Panel1, m_panel, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    Body()->addWidget(Panel1);

    DBGrid1 = NewResultGrid(Query, [this](const QString &field) { OrdenaPorColuna(field); });
}

void FieldLookup::Retranslate()
{
    SearchForm::Retranslate();
    RetranslateOperators(ComboBox2);
    RetranslateFields(ComboBox1);
}

QString FieldLookup::Predicado(const QString &operador, const QString &valor)
{
    return korva::Predicado(Data_Base(), operador, valor);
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

void FieldLookup::OrdenaPorColuna(const QString &fieldName)
{
    platform::HourglassGuard hourglass;
    QStringList lines = Query->sql();
    ReplaceOrderLine(lines, QStringLiteral("ORDER BY ") + QuotedName(fieldName));
    Query->setSql(lines);
    Query->open();
}

void FieldLookup::PrepareSearchPanel(int defaultField, int defaultOperator)
{
    SetFields(ComboBox1, Query->fieldNames());
    ComboBox1->setCurrentIndex(defaultField - 1);
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

QVariant FieldLookup::Run(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                          const QString &orderLine)
{
    Query->setDatabase(&Data_Base());
    Query->close();
    // The database wants a name for the derived table.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X"), WhereMarker, OrderMarker};
    if (!orderLine.isEmpty())
        lines << orderLine;
    Query->setSql(lines);
    Query->open();
    m_searchInUse = style == pgWordSearch;
    ShowSearchButton(m_searchInUse);
    Panel1->setVisible(m_searchInUse);
    Pesquisar1->setEnabled(m_searchInUse);
    if (m_searchInUse)
        PrepareSearchPanel(defaultField, defaultOperator);

    QVariant result;
    if (exec() == QDialog::Accepted && Query->isActive() && !Query->isEmpty())
        result = Query->field(resultField - 1).value();
    Query->close();
    return result;
}

} // namespace korva
