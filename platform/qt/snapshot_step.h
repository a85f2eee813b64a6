#pragma once
// One undoable user action kept as the state before it and the state after
// it: undo puts the first back, redo the second. The action has been done
// when the step is pushed, so the stack's first redo does nothing.

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <utility>

namespace tagpress {

template <typename State>
class SnapshotStep : public QUndoCommand {
 public:
  using RestoreFunction = std::function<void(const State&)>;

  // Steps with the same non-empty `merge_key` that follow each other become
  // one (the keystrokes of one typed value).
  SnapshotStep(const QString& text, State before, State after, RestoreFunction restore,
               QString merge_key = {})
      : QUndoCommand(text),
        before_(std::move(before)),
        after_(std::move(after)),
        restore_(std::move(restore)),
        merge_key_(std::move(merge_key)) {}

  void undo() override { restore_(before_); }
  void redo() override {
    if (pushed_) {
      pushed_ = false;
      return;
    }
    restore_(after_);
  }
  int id() const override { return merge_key_.isEmpty() ? -1 : kMergeId; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const SnapshotStep*>(other);
    if (!next || next->merge_key_ != merge_key_) return false;
    after_ = next->after_;
    // Typed back to where it started: nothing left to undo.
    setObsolete(after_ == before_);
    return true;
  }

 private:
  static constexpr int kMergeId = 0x5E9;
  State before_;
  State after_;
  RestoreFunction restore_;
  QString merge_key_;
  bool pushed_ = true;
};

}  // namespace tagpress
