/*
 * Adds a search button, menus and focus handling to FieldLookup, which runs the lookup itself.
 * Open only hands its arguments to Run, and the button and F3 both end in Localiza.
 */
#include "U_PesquisaGlobal2.h"

#include <QHBoxLayout>

namespace korva {

// TF_PesquisaGlobal5 offers the same nine operators in another order: "Contendo" is first here and
// third there, so a position in one list does not fit the other.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : FieldLookup({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                   QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                   QStringLiteral(">="), QStringLiteral("<>")},
                  parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    B_Pesquisa = new platform::SpeedButton(QStringLiteral("B_Pesquisa"), QString(), QString(), Panel1);
    B_Pesquisa->onClick([this] { B_PesquisaClick(); });
    // Index 3 makes the button the fourth item of the panel's layout, so its place depends on what
    // FieldLookup has put there before.
    PanelLayout()->insertWidget(3, B_Pesquisa);

    PopupMenu1 = NewMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddItem(PopupMenu1, QStringLiteral("Pesquisar1"), QString(), Qt::Key_F3, [this] { B_PesquisaClick(); });
    PopupMenu1->addSeparator();
    OK1 = AddItem(PopupMenu1, QStringLiteral("OK1"), QString(), Qt::Key_Return, [this] { B_OKClick(); });
    Cancela1 = AddItem(PopupMenu1, QStringLiteral("Cancela1"), QString(), Qt::Key_Escape, [this] { B_CancelaClick(); });
    PopupMenu2 = NewMenu(Panel1, QStringLiteral("PopupMenu2"));
    Localizar1 = AddItem(PopupMenu2, QStringLiteral("Localizar1"), QString(), Qt::Key_Return, [this] { LocalizaNaGrade(); });

    Center(705, 440);
    Retranslate();
}

void TF_PesquisaGlobal2::Retranslate()
{
    FieldLookup::Retranslate();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("&Localizar"));
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // The empty last argument means no sort line is added; TF_PesquisaGlobal5 passes one there.
    return Run(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    FieldLookup::showEvent(event);
    // The box takes the focus only if it can be typed in; with the search hidden or disabled the
    // arrow keys go straight to the rows.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

} // namespace korva
