#pragma once
// The plain lookup: the caller writes the statement into Query and sets its parameters; the
// user searches through the statement's parameter "wordsearch" and picks a row. Open hands back
// column ResultField of that row, GetResults any column of it.
//
//   F_PesquisaGlobal->Query->setSql({"select nome \"Nome\", codigo \"Código\" from ...",
//                                    "where upper(nome) like :wordsearch"});
//   F_PesquisaGlobal->ResultField = 2;
//   F_PesquisaGlobal->WordSearch = true;
//   QVariant codigo = F_PesquisaGlobal->Open();   // null: cancelled or nothing chosen

#include "SearchForm.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/widgets/DbGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace korva {

class TF_PesquisaGlobal : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;        // 1-based column handed back
    bool WordSearch = false;    // offer the search panel

    platform::Query *Query;     // the caller's statement; its parameter "wordsearch" is searched

    // Search panel, shown when WordSearch.
    QWidget *Panel1;
    QLabel *Label1;                     // "Modo de Pesquisa:"
    QRadioButton *RadioButton1;         // "Conteúdo": the text anywhere (checked at first)
    QRadioButton *RadioButton2;         // "Iniciado por": the text at the start
    QRadioButton *RadioButton3;         // "Finalizado por": the text at the end
    QLineEdit *Word_Search;             // the search text, upper case into "wordsearch"
    platform::SpeedButton *B_Pesquisa;  // "&Pesquisar": runs the statement again

    // Result grid: Query's rows; a title click sorts, a double click accepts.
    platform::DbGrid *DBGrid1;

    // The grid's menu: Pesquisar1 (F3) searches, OK1 (Enter) accepts, Cancela1 (Esc) cancels.
    QMenu *PopupMenu1;
    QAction *Pesquisar1, *OK1, *Cancela1;

    QVariant Open();
    // 1-based column of the row last accepted; DatasetError outside the columns kept.
    QVariant GetResults(int index) const;

    void Retranslate() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void B_PesquisaClick() { Pesquisa(); }

    platform::DataSource *DataSource1;  // Query for the grid
    // The search panel's menu: Pesquisar2 (Enter) searches and goes to the grid.
    QMenu *PopupMenu2;
    QAction *Pesquisar2;

    void FormShow() { PreparaEAbre(); }
    // The search panel shown or not, the rows read.
    void PreparaEAbre();
    // The parameter "wordsearch" from the search text and the match mode, then the rows again.
    void Pesquisa();
    // Search, then the focus to the grid (the search panel's Enter).
    void PesquisaNaGrade();
    // Title click: ascending, then descending on the next click of the same column.
    void OrdenaPorColuna(const QString &fieldName);
    void SetWordSearchParam();

    QVariantList m_results;
};

} // namespace korva
