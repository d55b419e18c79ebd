#pragma once
// The browse window's filter builder. The user composes an SQL condition (the operator buttons
// append fragments; the text may be edited freely) and a sort order over several columns; OK
// checks the statement against the database and hands back the browse statement wrapped with
// them. Made fresh for every filter command; hidden mode (Oculto) builds without showing.
//
// The browse window reaches it through FiltroGlobal (framework/FiltroProtocol.h); the factory
// is registered with the shared search dialogs at start-up (SearchDialogs.h).
//
// The condition runs with the user's own database rights; a value typed into a prompt for a
// text column still cannot end its literal (SqlLiteral). "Contendo", "Iniciado por" and
// "Finalizado por" on a number or a date match the text the user reads of it (SearchSql.h).

#include "SearchForm.h"

#include "framework/FiltroProtocol.h"

#include "platform/dataset/FieldType.h"
#include "platform/dataset/Query.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace korva {

class TF_FiltroGlobal : public SearchForm, public FiltroGlobal {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *parent = nullptr);

    QString ResultCommand;            // the statement of the last successful OK

    QTabWidget *PageControl1;         // the two pages below

    // Page TabSheet1, "Critério de Seleção": the condition.
    QLabel *Label1;                   // "Campos disponíveis"
    QListWidget *ListFieldWhere;      // the statement's fields; the operators apply to the chosen one
    QGroupBox *GroupBox1;             // "Operadores": each button appends to the criterion
    platform::SpeedButton *SpeedButton3;    // "=": asks a value
    platform::SpeedButton *SpeedButton6;    // "<>"
    platform::SpeedButton *SpeedButton14;   // "<"
    platform::SpeedButton *SpeedButton16;   // ">"
    platform::SpeedButton *SpeedButton13;   // "<="
    platform::SpeedButton *SpeedButton15;   // ">="
    platform::SpeedButton *SpeedButton7;    // "Iniciado por": like 'value%'
    platform::SpeedButton *SpeedButton11;   // "Contendo": like '%value%'
    platform::SpeedButton *SpeedButton10;   // "Finalizado por": like '%value'
    platform::SpeedButton *SpeedButton12;   // "Período": between two values asked
    platform::SpeedButton *SpeedButton9;    // "E": AND
    platform::SpeedButton *SpeedButton8;    // "OU": OR
    platform::SpeedButton *SpeedButton4;    // "(": opens a parenthesis
    platform::SpeedButton *SpeedButton5;    // ")": closes it
    QLabel *Label2;                   // "Critério"
    platform::SpeedButton *SpeedButton1;    // "&Limpar": empties the criterion
    platform::SpeedButton *SpeedButton2;    // "&Restaurar": the criterion as the filter came in
    QPlainTextEdit *MemoWhere;        // the criterion, free to edit

    // Page TabSheet2, "Classificação": the sort order.
    QLabel *Label3;                   // "Campos disponíveis"
    QListWidget *ListFieldOrder;      // fields not yet in the order
    QPushButton *B_adiciona;          // "&Adiciona >>" (or a double click): the field to the order
    QPushButton *B_Remove;            // "<< &Remove" (or a double click): the field back
    QCheckBox *ckDesc;                // "Decrescente": the field added descending
    QLabel *Label4;                   // "Classificar por"
    QListWidget *ListFieldOrderSelect;   // the order, "name" or "name desc" per entry

    // The statement to run: ResultCommand on OK (or, hidden, when the test passed), else the
    // query's own text. Hidden, a failed test shows its message and throws SilentAbort.
    QString Filtro(platform::Query &MainTable, bool Oculto) override;

    // The criterion and the sort order (comma text), as the browse window keeps them.
    QString criterio() const override { return MemoWhere->toPlainText(); }
    void setCriterio(const QString &text) override { MemoWhere->setPlainText(text); }
    QString ordem() const override { return OrderCommaText(); }
    void setOrdem(const QString &commaText) override { SetOrderCommaText(commaText); }
    QString OrderCommaText() const;
    void SetOrderCommaText(const QString &text);

    void B_OKClick() override { TestaEAceita(); }
    void Retranslate() override;
    // Test statement of the last OK (for the record; the browse window never runs it).
    QString TestCommand() const { return m_test; }

private:
    void B_adicionaClick() { AdicionaNaOrdem(); }
    void B_RemoveClick() { RemoveDaOrdem(); }

    QWidget *TabSheet1, *TabSheet2;
    platform::Query *Query1;          // runs the test statement

    // The fragments the operator buttons append; empty when nothing is to be appended.
    QString Expressao(const QString &titulo, const QString &operador);
    QString ExpressaoLike(int opcao);
    QString FormataValor(const QString &valor);
    void Periodo();
    void AdicionaNaOrdem();
    void RemoveDaOrdem();
    // The test statement run (no row read); on success the dialog accepts with ResultCommand.
    void TestaEAceita();
    void Append(const QString &fragment);
    QString SelectedField() const;
    // The connection the statement runs on, whose quoting its literals take.
    platform::Database &Banco() const;

    QString m_criterioInicial;        // the criterion as the filter came in ("&Restaurar")
    platform::Query *m_mainTable = nullptr;
    QString m_test;
};

// Delphi-style comma text of a string list: items joined by commas, an item in double quotes
// (inner ones doubled) when it holds a blank, a comma, a double quote or a control character.
QString CommaText(const QStringList &items);
QStringList FromCommaText(const QString &text);
// The sort clause from the comma text of the sort order: "name" desc for descending entries,
// bare names for ascending ones (quoted when the database would not find them bare).
QString AjustaOrdem(const QString &commaText);

} // namespace korva
