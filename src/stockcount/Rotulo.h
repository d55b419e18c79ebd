#pragma once
// A caption placed on a panel of a count window. Its text is set in the window's Retranslate
// (poeTexto), and its size follows the text of each language.

#include <QLabel>

namespace korva {

inline QLabel *rotulo(QWidget *parent, int x, int y)
{
    auto *l = new QLabel(parent);
    l->move(x, y);
    return l;
}

inline void poeTexto(QLabel *rotulo, const QString &texto)
{
    rotulo->setText(texto);
    rotulo->adjustSize();
}

} // namespace korva
