#include "app/scan_check_run.h"

#include "platform/text_codec.h"
#include "print/label_text_context.h"
#include "render/qt/qt_label_bitmap.h"

namespace tagpress {

namespace {

std::vector<ExportRow> RowsOf(const TBarcodeFile& tpl, const TLabelRecordList& records) {
  LabelTextContext texts;
  return BuildExportRows(records, tpl, texts);
}

}  // namespace

VerifyMode PrintVerifyMode(VerifyMode asked, const TBarcodeFile& tpl) {
  if (asked != VerifyMode::Off) return asked;
  return tpl.VerifyBeforePrint() ? VerifyMode::Refuse : VerifyMode::Off;
}

ScanCheckReport CheckRecordLabels(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                  const ScanCheckOptions& options) {
  return CheckLabels(RowsOf(tpl, records), tpl, QtLabelBitmapFactory(), options);
}

bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const std::vector<ExportRow>& rows,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line,
                              std::string& error) {
  if (mode == VerifyMode::Off) return true;
  const ScanCheckReport report = CheckLabels(rows, tpl, QtLabelBitmapFactory(), options);
  if (report_line) {
    for (const ScanFinding& failure : report.Failures) report_line(ScanFailureText(failure));
    report_line(ScanSummaryText(report));
  }
  if (report.Passed() || mode == VerifyMode::Report) return true;
  error = std::to_string(report.Failures.size()) + GBK(" 个标签没有通过扫描检查，什么都没有输出。");
  return false;
}

bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const TLabelRecordList& records,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line,
                              std::string& error) {
  if (mode == VerifyMode::Off) return true;
  return RunScanCheckBeforeOutput(tpl, RowsOf(tpl, records), options, mode, report_line, error);
}

}  // namespace tagpress
