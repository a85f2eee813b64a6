#pragma once
// The commands "撤销" (Ctrl+Z) and "重做" (Ctrl+Y) over the undo history of
// the page in front, and the menu "编辑(&E)" that holds them.

#include <QAction>
#include <functional>

class QMenuBar;
class QUndoGroup;
class QWidget;

namespace tagpress {

struct UndoActions {
  QAction* ActionUndo = nullptr;
  QAction* ActionRedo = nullptr;
};

// Actions owned by `owner`, enabled while the group's active history has a
// step to undo or redo. `before` runs first: it closes a pending step.
UndoActions CreateUndoActions(QUndoGroup& group, QObject* owner, std::function<void()> before);

// "编辑(&E)" after "文件(&F)".
void AddEditMenu(QMenuBar& menu_bar, const UndoActions& actions);

// Ctrl+Z and Ctrl+Y typed in the page's fields undo and redo the page's
// changes instead of the field's own typing (the field's typing is part of
// those changes already).
void RouteUndoKeysToWindow(QWidget& page);

}  // namespace tagpress
