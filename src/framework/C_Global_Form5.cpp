#include "C_Global_Form5.h"

namespace korva {

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new platform::ToolBarStrip(this);
    layout->addWidget(Panel_ToolBar);
    Panel_TopToolBar = Panel_ToolBar->topPanel();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();
    Panel_Separator_1 = Panel_ToolBar->leftMargin();
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    // Single-line fixed border: no size grip, no maximise.
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    Retranslate();
}

void TF_Global_Form5::Retranslate()
{
    FormBase::Retranslate();
    // The placeholder only while no derived window has given its own caption.
    if (windowTitle().isEmpty() || windowTitle() == m_tituloProvisorio) {
        m_tituloProvisorio = tr("<Inserir um Título>");
        setWindowTitle(m_tituloProvisorio);
    }
}

} // namespace korva
