/*
 * Builds the undo and redo actions over a QUndoGroup and the edit menu that holds them, and keeps
 * those keys away from a page's fields. Each action runs `before`, then the group, and follows the
 * group's canUndo and canRedo signals. RouteUndoKeysToWindow only filters the children that exist
 * when it is called.
 */
#include "app/undo_actions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QUndoGroup>
#include <QWidget>

namespace tagpress {

namespace {

const QList<QKeySequence> kUndoKeys = {QKeySequence(Qt::CTRL | Qt::Key_Z)};
const QList<QKeySequence> kRedoKeys = {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};

bool IsUndoKey(const QKeyEvent& key) {
  const QKeySequence typed(key.keyCombination());
  return kUndoKeys.contains(typed) || kRedoKeys.contains(typed);
}

// Leaves the undo keys to the window's shortcuts.
class UndoKeyRouter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Swallowing ShortcutOverride stops the field from claiming the key, so the key reaches the
    // window's action instead of the field's own undo.
    if (event->type() == QEvent::ShortcutOverride && IsUndoKey(*static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
  }
};

QAction* NewAction(const char* name, const char* caption, const QList<QKeySequence>& keys, QObject* owner) {
  auto* action = new QAction(QString::fromUtf8(caption), owner);
  action->setObjectName(QString::fromUtf8(name));
  action->setShortcuts(keys);
  // Stays disabled until the group reports a step it can undo or redo.
  action->setEnabled(false);
  return action;
}

}  // namespace

UndoActions CreateUndoActions(QUndoGroup& group, QObject* owner, std::function<void()> before) {
  UndoActions actions;
  actions.ActionUndo = NewAction("ActionUndo", "撤销", kUndoKeys, owner);
  actions.ActionRedo = NewAction("ActionRedo", "重做", kRedoKeys, owner);
  // `before` runs first, so a change still pending is closed into its own step before the group
  // undoes it.
  QObject::connect(actions.ActionUndo, &QAction::triggered, &group, [&group, before] {
    if (before) before();
    group.undo();
  });
  QObject::connect(actions.ActionRedo, &QAction::triggered, &group, [&group, before] {
    if (before) before();
    group.redo();
  });
  QObject::connect(&group, &QUndoGroup::canUndoChanged, actions.ActionUndo, &QAction::setEnabled);
  QObject::connect(&group, &QUndoGroup::canRedoChanged, actions.ActionRedo, &QAction::setEnabled);
  return actions;
}

void AddEditMenu(QMenuBar& menu_bar, const UndoActions& actions) {
  auto* edit = new QMenu(QStringLiteral("编辑(&E)"), &menu_bar);
  edit->setObjectName(QStringLiteral("MenuEdit"));
  edit->addActions({actions.ActionUndo, actions.ActionRedo});
  const QList<QAction*> menus = menu_bar.actions();
  // After the file menu, before the others.
  if (menus.size() > 1)
    menu_bar.insertMenu(menus.at(1), edit);
  else
    menu_bar.addMenu(edit);
}

void RouteUndoKeysToWindow(QWidget& page) {
  auto* router = new UndoKeyRouter(&page);
  page.installEventFilter(router);
  for (QWidget* child : page.findChildren<QWidget*>()) child->installEventFilter(router);
}

}  // namespace tagpress
