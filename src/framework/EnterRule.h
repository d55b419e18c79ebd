#pragma once
// The Enter key of the framework windows: Enter moves to the next control as Tab does, with
// exceptions by the kind of control that has the focus, which differ between windows:
//
//   window          data grid               memo        grid view (GridViews.h)   other
//   plain (Single)  next column, wraps;     left alone  left alone                moves on
//                   the grid gets the key
//   browse          moves on                moves on    moves on                  moves on
//   editor          next column, wraps      left alone  moves on                  moves on

class QKeyEvent;
class QWidget;

namespace korva {

enum class EnterRule { Single, Browse, Editor };

bool IsEnterKey(const QKeyEvent *key);

enum class EnterAction { None, MoveOn, NextColumn };
// What an Enter does in `focused` under the rule; NextColumn has already moved the column.
EnterAction ApplyEnterRule(EnterRule rule, QWidget *focused);

} // namespace korva
