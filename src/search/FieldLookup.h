#pragma once
// The field lookups' common part: the caller's statement wrapped as a derived table, a search
// panel with a column, an operator, a text and a letter-case mode, and the WHERE and ORDER BY
// lines that the search and the title click write between the statement's marker lines.

#include "SearchForm.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/widgets/DbGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

class QHBoxLayout;

namespace korva {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class FieldLookup : public SearchForm {
    Q_OBJECT
public:
    platform::Query *Query;
    platform::DataSource *DataSource1;
    platform::DbGrid *DBGrid1;
    QWidget *Panel1;
    QComboBox *ComboBox1;   // column
    QComboBox *ComboBox2;   // operator
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Pesquisar1, *OK1, *Cancela1, *Localizar1;

    static QString Predicado(const QString &operador, const QString &valor);

    // The WHERE line the search writes for the current choices.
    QString WhereLine() const;
    // Search: the WHERE line replaced, the sort kept.
    virtual void Localiza();
    // Title click: always ascending; the search kept.
    void OrdenaPorColuna(const QString &fieldName);

    void Retranslate() override;

protected:
    FieldLookup(const QStringList &operators, QWidget *parent);
    // Open's common steps; `orderLine` is the first ORDER BY line (empty for none).
    QVariant Run(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                 const QString &orderLine);
    virtual void PrepareSearchPanel(int defaultField, int defaultOperator);
    virtual void ShowSearchButton(bool on) = 0;
    QHBoxLayout *PanelLayout() const { return m_panel; }

    bool m_searchInUse = false;

private:
    QHBoxLayout *m_panel;
};

} // namespace korva
