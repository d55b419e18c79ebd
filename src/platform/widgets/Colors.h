#pragma once
// The two system colours windows give their edits: the window colour while an edit is open for
// input, the button-face colour while it is closed.

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace platform::colors {

inline QColor window() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
inline QColor buttonFace() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }
inline const QColor navy = QColor(0x00, 0x00, 0x80);

} // namespace platform::colors
