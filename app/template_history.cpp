/*
 * Turns the store's changes into undo steps. NoteChange queues one CommitPending per event, which
 * compares a fresh snapshot with current_ and pushes a step holding both. Steps made while focus
 * stays in a typing field carry a merge key built from the focus session and the changed keys, so
 * the stack can merge them. Restore puts a state back and moves current_ to it, so the next
 * comparison starts from the restored state.
 */
#include "app/template_history.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <set>

#include "platform/qt/snapshot_step.h"

namespace tagpress {

namespace {

// A step keeps at most this many states of the template (a few kilobytes each).
constexpr int kUndoLimit = 200;

// The keys whose lines differ between two key lists.
std::set<std::string> ChangedKeys(const std::vector<std::string>& before,
                                  const std::vector<std::string>& after) {
  // A line's key is the text before its first '='; a line without '=' is its own key. For example,
  // "Rows=3" becoming "Rows=4" yields the key Rows only once, though it is found on both sides.
  const auto name = [](const std::string& line) { return line.substr(0, line.find('=')); };
  std::set<std::string> lines_before(before.begin(), before.end());
  std::set<std::string> lines_after(after.begin(), after.end());
  std::set<std::string> keys;
  for (const std::string& line : before)
    if (!lines_after.count(line)) keys.insert(name(line));
  for (const std::string& line : after)
    if (!lines_before.count(line)) keys.insert(name(line));
  return keys;
}

bool IsTypingField(const QWidget* widget) {
  // Walks up through the parents, so any widget inside a line edit, text box or spin box also
  // counts as a typing field.
  for (; widget; widget = widget->parentWidget())
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget))
      return true;
  return false;
}

}  // namespace

TemplateHistory::TemplateHistory(TBarcodeFile& store, std::function<void()> restored, QObject* parent)
    : QObject(parent), store_(store), restored_(std::move(restored)), current_(store.TakeSnapshot()) {
  stack_.setUndoLimit(kUndoLimit);
  connect(qApp, &QApplication::focusChanged, this, [this] { ++focus_session_; });
}

void TemplateHistory::NoteChange() {
  if (pending_) return;
  pending_ = true;
  // Queued, so it runs once control returns to the event loop, and every change made while
  // handling the current event lands in a single step.
  QMetaObject::invokeMethod(this, &TemplateHistory::CommitPending, Qt::QueuedConnection);
}

void TemplateHistory::CommitPending() {
  if (!pending_) return;
  pending_ = false;
  TBarcodeFile::Snapshot after = store_.TakeSnapshot();
  if (after.Lines == current_.Lines) return;  // written back as it was
  const QString merge_key = MergeKeyOf(current_, after);
  stack_.push(new SnapshotStep<TBarcodeFile::Snapshot>(
      QStringLiteral("修改设计"), std::move(current_), after,
      [this](const TBarcodeFile::Snapshot& state) { Restore(state); }, merge_key));
  current_ = std::move(after);
}

void TemplateHistory::Restart() {
  pending_ = false;
  stack_.clear();
  current_ = store_.TakeSnapshot();
}

QString TemplateHistory::MergeKeyOf(const TBarcodeFile::Snapshot& before,
                                    const TBarcodeFile::Snapshot& after) const {
  if (!IsTypingField(QApplication::focusWidget())) return {};
  QString merge_key = QString::number(focus_session_);
  for (const std::string& key : ChangedKeys(before.Lines, after.Lines))
    merge_key += QLatin1Char(' ') + QString::fromStdString(key);
  return merge_key;
}

void TemplateHistory::Restore(const TBarcodeFile::Snapshot& state) {
  store_.Restore(state);
  current_ = state;
  if (restored_) restored_();
}

}  // namespace tagpress
