#pragma once
// The count list window.

#include <QDialog>

namespace korva {

class TF_Contagem_Balanco : public QDialog {
    Q_OBJECT
public:
    explicit TF_Contagem_Balanco(QWidget *parent = nullptr);
};

} // namespace korva
