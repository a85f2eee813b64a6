#pragma once
// The undo history of the template: every user action that changes the
// template's keys (a typed value, a list choice, a font, a colour, a stock
// filling many keys) becomes one step holding the key list before and after
// it. The controls write into the store as they always did; the history only
// watches the store's changes and closes a step once the event that caused
// them has been handled.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "template/barcode_file.h"

namespace tagpress {

class TemplateHistory : public QObject {
  Q_OBJECT
 public:
  // `restored` runs after an undo or redo has put a state back into the
  // store: the window shows it.
  TemplateHistory(TBarcodeFile& store, std::function<void()> restored, QObject* parent = nullptr);

  QUndoStack& Stack() { return stack_; }

  // The store was changed (its OnAfterChange): the change joins the step
  // that is closed when the current event has been handled.
  void NoteChange();
  // Closes the pending step now (before an undo or redo).
  void CommitPending();
  // A template was loaded or reset: the history starts afresh from it.
  void Restart();

 private:
  // Steps that change the same keys while the keyboard focus stays in one
  // text or number field merge into one: typing a value is one action.
  QString MergeKeyOf(const TBarcodeFile::Snapshot& before, const TBarcodeFile::Snapshot& after) const;
  void Restore(const TBarcodeFile::Snapshot& state);

  TBarcodeFile& store_;
  std::function<void()> restored_;
  QUndoStack stack_;
  TBarcodeFile::Snapshot current_;  // the store as the last step left it
  bool pending_ = false;
  int focus_session_ = 0;  // counts focus changes: a new field starts a new step
};

}  // namespace tagpress
