#pragma once
// Field lookup over any statement: the user searches a column of his choice with one of nine
// operators; Open hands back column ResultField of the chosen row, or null.
//
//   QVariant id = F_PesquisaGlobal2->Open(
//       "select descricao \"Descrição\", id_layout_imp \"Código\" from korva_ven.layout_imp ...",
//       2, 1, 1, pgWordSearch);

#include "FieldLookup.h"

namespace korva {

class TF_PesquisaGlobal2 : public FieldLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    // Search panel (FieldLookup's), then:
    platform::SpeedButton *B_Pesquisa;   // "&Pesquisar": runs the search

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    void Retranslate() override;

protected:
    void ShowSearchButton(bool on) override { B_Pesquisa->setVisible(on); }
    void showEvent(QShowEvent *event) override;

private:
    void B_PesquisaClick() { Localiza(); }
};

} // namespace korva
