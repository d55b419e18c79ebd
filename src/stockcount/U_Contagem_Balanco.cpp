#include "U_Contagem_Balanco.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korva {

// Stands in until the list of counts is built on the browse window.
TF_Contagem_Balanco::TF_Contagem_Balanco(QWidget *parent) : QDialog(parent)
{
    setObjectName("F_Contagem_Balanco");
    setWindowTitle("Balanço de Materiais");
    resize(760, 480);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Balanço de Materiais", this));
}

} // namespace korva
