/*
 * Runs the record check behind a wait cursor and turns its report into a message box. A passing
 * job gets a summary, and a failing one gets a capped list of failures. Before printing, a failing
 * job instead gets a yes/no question whose answer becomes the return value. FailureList builds the
 * text shared by both failure paths.
 */
#include "app/scan_check_dialog.h"

#include <QApplication>
#include <QCursor>

#include "app/scan_check_run.h"
#include "platform/qt/qt_text.h"

namespace tagpress {

namespace {

// The message box shows this many failures; the rest are counted.
constexpr size_t kListedFailures = 30;

// The summary comes first, then at most kListedFailures lines; with 45 failures, 30 are listed and
// the last line counts the other 15.
QString FailureList(const ScanCheckReport& report) {
  QString text = QStringFromGbk(ScanSummaryText(report));
  text += QStringLiteral("\n");
  for (size_t i = 0; i < report.Failures.size() && i < kListedFailures; ++i)
    text += QStringLiteral("\n") + QStringFromGbk(ScanFailureText(report.Failures[i]));
  if (report.Failures.size() > kListedFailures)
    text += QStringLiteral("\n……另有 %1 个").arg(report.Failures.size() - kListedFailures);
  return text;
}

}  // namespace

bool ShowScanCheck(QWidget* parent, WindowDialogs& dialogs, const TBarcodeFile& tpl,
                   const TLabelRecordList& records, const ScanCheckOptions& options, bool before_printing,
                   const std::optional<PrintedSheet>& sheet) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ScanCheckReport report;
  // The cursor is restored before rethrowing, so a throwing check does not leave the application
  // showing the wait cursor.
  try {
    report = CheckRecordLabels(tpl, records, options, sheet);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  const QString caption = QStringLiteral("检查条码");
  if (report.Passed()) {
    if (!before_printing) dialogs.Information(parent, caption, QStringFromGbk(ScanSummaryText(report)));
    return true;
  }
  if (!before_printing) {
    dialogs.Information(parent, caption, FailureList(report));
    return false;
  }
  return dialogs.AskYesNo(parent, caption,
                          FailureList(report) +
                              QStringLiteral("\n\n这些标签扫描不出应有的内容，仍要打印吗？")) == Answer::Yes;
}

}  // namespace tagpress
