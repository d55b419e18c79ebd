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
    platform::Query *Query;     // the caller's statement, wrapped as the derived table X

    // Search panel, shown for pgWordSearch.
    QWidget *Panel1;
    QComboBox *ComboBox1;       // the column searched: its title shown, its name kept
    QComboBox *ComboBox2;       // the operator: "Contendo", "=", ... in the dialog's order
    QLineEdit *Word_Search;     // the value searched for
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;   // letter case of the search

    // Result grid: Query's rows; a title click sorts, a double click accepts.
    platform::DbGrid *DBGrid1;

    void Retranslate() override;

protected:
    FieldLookup(const QStringList &operators, QWidget *parent);
    // Open's common steps; `orderLine` is the first ORDER BY line (empty for none).
    QVariant Run(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                 const QString &orderLine);
    virtual void PrepareSearchPanel(int defaultField, int defaultOperator);
    virtual void ShowSearchButton(bool on) = 0;
    QHBoxLayout *PanelLayout() const { return m_panel; }
    // Search: the WHERE line replaced, the sort kept.
    virtual void Localiza();
    // Search, then the focus to the grid (the search panel's Enter).
    void LocalizaNaGrade();

    // Built by each dialog: the window's menu, PopupMenu1 with Pesquisar1 (F3, search), OK1
    // (Enter), Cancela1 (Esc); the search panel's menu, PopupMenu2 with Localizar1 (Enter).
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Pesquisar1, *OK1, *Cancela1, *Localizar1;

    bool m_searchInUse = false;

private:
    platform::DataSource *DataSource1;   // Query for the grid

    // The WHERE line the search writes for the current choices.
    QString WhereLine() const;
    // Title click: always ascending; the search kept.
    void OrdenaPorColuna(const QString &fieldName);

    QHBoxLayout *m_panel;
};

} // namespace korva
