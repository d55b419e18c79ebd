#pragma once
// Base of the windows that only show something and close: "&Sair", Esc, and Enter moving on
// (in a data grid: to the next column, wrapping; a memo and a grid view keep their Enter).

#include "C_Global_Form5.h"

#include "platform/widgets/PopupMenu.h"

namespace korva {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    platform::SpeedButton *B_Sair;
    platform::PopupMenu *PopupMenu3;
    QAction *Sair1;

    virtual void B_SairClick();
    // Esc: the same as the button.
    void Sair1Click();

    void Retranslate() override;

protected:
    virtual void FormCreate();
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;
};

} // namespace korva
