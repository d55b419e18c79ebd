#pragma once
// The plain base window: the framework's white tool-bar strip at the top and nothing else.
// A derived window replaces the placeholder caption and lays its body out in Body().

#include "FormBase.h"

#include "platform/widgets/ToolBarStrip.h"

#include <QVBoxLayout>

namespace korva {

class TF_Global_Form5 : public FormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    platform::ToolBarStrip *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Bevel_Panel;
    QWidget *Panel_Separator_1;

    // The window body, below the strip.
    QVBoxLayout *Body() const { return m_body; }

    void Retranslate() override;

private:
    QVBoxLayout *m_body;
    QString m_tituloProvisorio;   // the placeholder caption as last shown
};

} // namespace korva
