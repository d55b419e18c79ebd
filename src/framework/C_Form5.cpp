/*
 * Adds a close command to TF_Global_Form5: the button, the Escape menu item and Sair1Click all
 * lead to B_SairClick, and Enter moves the focus where the rule allows it.
 */
#include "C_Form5.h"

#include "EnterRule.h"

#include <QKeyEvent>

namespace korva {

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeGripEnabled(true);
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint
                   | Qt::WindowSystemMenuHint);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QString());
    B_Sair->onClick([this] { B_SairClick(); });
    PopupMenu3 = new platform::PopupMenu(this, QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addButtonItem(QStringLiteral("Sair1"), QString(), Qt::Key_Escape, B_Sair);
    // Needed although the base constructor has already run: virtual calls made there cannot reach
    // this class's version. B_Sair and Sair1 must exist first.
    Retranslate();
    FormCreate();
}

void TF_Single_Form5::Retranslate()
{
    TF_Global_Form5::Retranslate();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setHint(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

void TF_Single_Form5::FormCreate()
{
    ProcessPendingMessages();
}

bool TF_Single_Form5::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    if (!IsEnterKey(key))
        return false;
    // Only MoveOn consumes Enter; the other answers return false, so the key goes on to the
    // focused control.
    switch (ApplyEnterRule(EnterRule::Single, focused)) {
    case EnterAction::MoveOn:
        MoveToNextControl();
        return true;
    case EnterAction::NextColumn:   // the grid still receives the key
    case EnterAction::None:
        return false;
    }
    return false;
}

} // namespace korva
