#pragma once
// A click on a grid's column title, as the user makes it: press and release on the section.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

inline void clickTitle(QHeaderView *h, int column)
{
    const QPoint at(h->sectionViewportPosition(column) + 5, h->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(h->viewport(), &press);
    QApplication::sendEvent(h->viewport(), &release);
}
