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

    platform::Query *Query;
    platform::DataSource *DataSource1;
    platform::DbGrid *DBGrid1;
    QWidget *Panel1;
    QLabel *Label1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *Word_Search;
    platform::SpeedButton *B_Pesquisa;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Pesquisar1, *OK1, *Cancela1, *Pesquisar2;

    QVariant Open();
    // 1-based column of the row last accepted; DatasetError outside the columns kept.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    // Title click: ascending, then descending on the next click of the same column.
    void OrdenaPorColuna(const QString &fieldName);
    // The parameter "wordsearch" from the search text and the match mode.
    void SetWordSearchParam();

    void Retranslate() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    QVariantList Results;
};

} // namespace korva
