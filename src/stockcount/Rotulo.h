#pragma once
// A caption placed on a panel of a count window, sized to its text.

#include <QLabel>

namespace korva {

inline QLabel *rotulo(const QString &texto, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(texto, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace korva
