#include "EnterRule.h"

#include "GridViews.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace korva {

bool IsEnterKey(const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Alt+Enter and Ctrl+Enter are shortcuts, not the character Enter.
    return !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
}

namespace {

// The control itself or, for the inner area of a scroll area, its owner.
template <class T>
T *kindOf(QWidget *w)
{
    for (int depth = 0; w && depth < 2; ++depth, w = w->parentWidget())
        if (auto *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}

bool isMemo(QWidget *w)
{
    return kindOf<QTextEdit>(w) || kindOf<QPlainTextEdit>(w);
}

bool isGridView(QWidget *w)
{
    return kindOf<GridTableView>(w) || kindOf<GridBandedTableView>(w);
}

} // namespace

EnterAction ApplyEnterRule(EnterRule rule, QWidget *focused)
{
    if (!focused || rule == EnterRule::Browse)
        return EnterAction::MoveOn;
    if (isMemo(focused))
        return EnterAction::None;
    if (isGridView(focused))
        return rule == EnterRule::Single ? EnterAction::None : EnterAction::MoveOn;
    if (auto *grid = kindOf<platform::DbGrid>(focused)) {
        grid->selectNextColumn();
        return EnterAction::NextColumn;
    }
    return EnterAction::MoveOn;
}

} // namespace korva
