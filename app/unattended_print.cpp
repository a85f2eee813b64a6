#include "app/unattended_print.h"

#include <unistd.h>

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/label_workers.h"
#include "app/scan_check_run.h"
#include "platform/qt/pdf_output_file.h"
#include "platform/qt/page_calibration.h"
#include "platform/qt/printer_page_sink.h"
#include "platform/qt/printer_service.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"
#include "print/compose_pages.h"
#include "render/label_renderer.h"

namespace tagpress {

namespace {

// The files this process holds open directly in the temporary folder, by path.
std::set<std::string> OpenTemporaryFiles() {
  std::set<std::string> files;
  const std::filesystem::path folder = QDir::tempPath().toStdString();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.parent_path() == folder && std::filesystem::is_regular_file(target, error))
      files.insert(target.string());
  }
  return files;
}

// Ends the process in the middle of a job on a printer: ending the job
// normally would hand the pages so far to the spooler. The spool file the
// printer driver opened in the temporary folder for this job goes with it.
[[noreturn]] void AbandonPrinterJob(const std::set<std::string>& open_before, int signal_number) {
  for (const std::string& file : OpenTemporaryFiles())
    if (!open_before.count(file)) ::unlink(file.c_str());
  std::_Exit(128 + signal_number);
}

// Passes everything to the printer's sink and tells, just before the
// document ends (the moment its pages go to the spooler), that they will.
class HandOverNoticeSink : public PageSink {
 public:
  HandOverNoticeSink(PageSink& sink, std::function<void()> notice) : sink_(sink), notice_(std::move(notice)) {}
  int DpiX() const override { return sink_.DpiX(); }
  int DpiY() const override { return sink_.DpiY(); }
  int PageWidth() const override { return sink_.PageWidth(); }
  int PageHeight() const override { return sink_.PageHeight(); }
  Rect PrintableArea() const override { return sink_.PrintableArea(); }
  void SetTitle(const std::string& title) override { sink_.SetTitle(title); }
  void BeginDocument() override { sink_.BeginDocument(); }
  Surface& Canvas() override { return sink_.Canvas(); }
  void NewPage() override { sink_.NewPage(); }
  void EndDocument() override {
    if (notice_) notice_();
    sink_.EndDocument();
  }
  void AbortDocument() override { sink_.AbortDocument(); }
  int PageCount() const override { return sink_.PageCount(); }

 private:
  PageSink& sink_;
  std::function<void()> notice_;
};

}  // namespace

void WarnOfRecord(const UnattendedPrintOptions& options, int record, const TEncodeReport& report) {
  if (report.Warns() && options.Warn) options.Warn(EncodeReportText(record, report));
}

std::string RefuseChangedDigits(const TBarcodeFile& tpl, const TLabelRecordList& records, TBarcode& barcode,
                                const UnattendedPrintOptions& options) {
  if (!options.Strict) return {};
  int refused = 0;
  TLabelRecord record;
  for (int k = 1; k <= records.RecordCount(); ++k) {
    records.GetRecord(k, record);
    const TEncodeReport report = EncodeLabelDigits(barcode, tpl, record.Digits);
    WarnOfRecord(options, k, report);
    if (report.Warns()) ++refused;
  }
  if (refused == 0) return {};
  return std::to_string(refused) + GBK(" 条记录的条码数字不能按原样编码，没有打印任何标签。");
}

ERunStopped::ERunStopped(int signal_number)
    : std::runtime_error("stopped by signal " + std::to_string(signal_number)), signal_(signal_number) {}

UnattendedPrintResult PrintUnattended(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                      LabelTextExpander& expander, TBarcode& barcode,
                                      PrinterService& printers, const UnattendedPrintOptions& options,
                                      const std::function<void(const std::string&)>& status) {
  UnattendedPrintResult result;
  if (!printers.HasPrinter()) {
    result.Error = GBK("没有安装打印机，无法打印。");
    return result;
  }

  // The printer's ink spread, as its settings hold it (for PDF output, those
  // of the printer named for calibration), unless the caller gives one.
  const int reduction =
      options.BarWidthReduction > 0 ? options.BarWidthReduction : CalibrationOf(printers.Printer()).BarWidthReduction;
  const auto warn = [&](int record, const TEncodeReport& report) { WarnOfRecord(options, record, report); };
  if (result.Error = RefuseChangedDigits(tpl, records, barcode, options); !result.Error.empty()) return result;

  if (options.Verify != VerifyMode::Off) {
    // The labels as the printer receives them: its calibration's scale too.
    TPrinterSettings printer = CalibrationOf(printers.Printer());
    printer.Language = PrinterLanguage::Driver;
    ScanCheckOptions check = PrinterScanCheckOptions(printers.DpiX(), printers.DpiY(), printer);
    check.BarWidthReduction = reduction;
    if (!RunScanCheckBeforeOutput(tpl, records, check, options.Verify, options.Warn, result.Error))
      return result;
  }

  std::string failed_records;
  try {
    // Made before the sink and freed after it: the sink ends the printer's
    // painter first, so the output sees the whole job.
    const std::unique_ptr<PdfOutputFile> output = printers.BeginPdfOutput();
    const std::set<std::string> open_before_job = OpenTemporaryFiles();
    // Straight onto the printer: a long run keeps no recorded pages. A PDF
    // file appears only once complete, so its pages need no recording.
    PrinterPageSink printer_sink(printers.Printer(),
                                 output ? PageDelivery::AsDrawn : PageDelivery::WhenComplete);
    HandOverNoticeSink sink(printer_sink, options.PagesComposed);
    ComposeJob job;
    job.Template = &tpl;
    job.Records = &records;
    job.Sink = &sink;
    job.Expander = &expander;
    job.Title = options.Title;
    // Labels drawn on the workers, in order onto the pages.
    job.Workers = MakeLabelWorkers(
        options.Jobs, barcode,
        [&tpl, reduction](TBarcode& worker_barcode, Surface& surface, const TtgpDrawRec& rec) {
          TtgpDrawRec narrowed = rec;
          narrowed.BarWidthReduction = reduction;
          return DrawLabel(worker_barcode, tpl, surface, narrowed, false);
        },
        sink.DpiX(), sink.DpiY());
    job.LabelReported = [&](int record, const TEncodeReport& report) {
      warn(record, report);
      if (report.Failed) failed_records += (failed_records.empty() ? "" : ", ") + std::to_string(record);
    };
    job.SetStatusText = [&](const std::string& text) {
      if (const int signal_number = options.PendingSignal ? options.PendingSignal() : 0) {
        if (!output) AbandonPrinterJob(open_before_job, signal_number);
        throw ERunStopped(signal_number);
      }
      if (status) status(text);
    };
    result.Pages = ComposePages(job, ComposeStart{}).PageCount;
    if (output) output->Commit();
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
