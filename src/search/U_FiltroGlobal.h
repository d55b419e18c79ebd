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

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QListWidget *ListFieldWhere;
    QGroupBox *GroupBox1;
    platform::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
        *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13,
        *SpeedButton14, *SpeedButton15, *SpeedButton16;
    QPlainTextEdit *MemoWhere;
    QListWidget *ListFieldOrder;
    QPushButton *B_adiciona, *B_Remove;
    QCheckBox *ckDesc;
    QListWidget *ListFieldOrderSelect;
    platform::Query *Query1;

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

    QString Expressao(const QString &titulo, const QString &operador);
    QString ExpressaoLike(int opcao);
    QString FormataValor(const QString &valor);
    void Periodo();
    void B_adicionaClick();
    void B_RemoveClick();
    void B_OKClick() override;
    void Retranslate() override;
    // Test statement of the last OK (for the record; the browse window never runs it).
    QString TestCommand() const { return m_test; }

private:
    void Append(const QString &fragment);
    QString SelectedField() const;
    // The connection the statement runs on, whose quoting its literals take.
    platform::Database &Banco() const;
    QString StrWhere;
    platform::Query *MTable = nullptr;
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
