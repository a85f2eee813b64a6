#include "app/unattended_print.h"

#include "platform/qt/printer_page_sink.h"
#include "platform/qt/printer_service.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"
#include "print/compose_pages.h"
#include "render/label_renderer.h"

namespace tagpress {

UnattendedPrintResult PrintUnattended(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                      LabelTextExpander& expander, TBarcode& barcode,
                                      PrinterService& printers, const UnattendedPrintOptions& options,
                                      const std::function<void(const std::string&)>& status) {
  UnattendedPrintResult result;
  if (!printers.HasPrinter()) {
    result.Error = GBK("没有安装打印机，无法打印。");
    return result;
  }

  const auto warn = [&](int record, const TEncodeReport& report) {
    if (report.Warns() && options.Warn) options.Warn(EncodeReportText(record, report));
  };
  if (options.Strict) {
    int refused = 0;
    TLabelRecord record;
    for (int k = 1; k <= records.RecordCount(); ++k) {
      records.GetRecord(k, record);
      const TEncodeReport report = EncodeLabelDigits(barcode, tpl, record.Digits);
      warn(k, report);
      if (report.Warns()) ++refused;
    }
    if (refused > 0) {
      result.Error = std::to_string(refused) + GBK(" 条记录的条码数字不能按原样编码，没有打印任何标签。");
      return result;
    }
  }

  // Straight onto the printer: a long run keeps no recorded pages.
  PrinterPageSink sink(printers.Printer());
  ComposeJob job;
  job.Template = &tpl;
  job.Records = &records;
  job.Sink = &sink;
  job.Expander = &expander;
  job.Title = options.Title;
  TEncodeReport last_label;
  std::string failed_records;
  job.DrawLabel = [&](Surface& surface, const TtgpDrawRec& rec) {
    last_label = DrawLabel(barcode, tpl, surface, rec, false);
  };
  job.LabelDrawn = [&](int record) {
    warn(record, last_label);
    if (last_label.Failed) failed_records += (failed_records.empty() ? "" : ", ") + std::to_string(record);
  };
  job.SetStatusText = status;
  try {
    result.Pages = ComposePages(job, ComposeStart{}).PageCount;
  } catch (const ETagpressError& error) {
    result.Error = error.what();
    return result;
  }
  result.Printed = true;
  if (!failed_records.empty())
    result.Error = GBK("这些记录的条码数字不符合规范，打印出的是错误提示：") + failed_records;
  return result;
}

}  // namespace tagpress
