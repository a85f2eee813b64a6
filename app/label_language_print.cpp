/*
 * Prints records in a label printer's language instead of through a driver. LabelLanguagePrintOf
 * reads which language and target the command line asks for. PrintInLabelLanguage draws each row,
 * encodes it and passes the bytes to a LabelSink: a file built up in memory, a network socket or a
 * CUPS raw job. A failure becomes a GBK error text naming the printer, the record and how many
 * labels went out. A pending stop signal is rethrown to the caller.
 */
#include "app/label_language_print.h"

#include <memory>

#include "platform/cups_raw_queue.h"
#include "platform/raw_socket.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "print/label_language.h"
#include "print/label_language_run.h"
#include "render/export_rows.h"
#include "render/qt/qt_label_bitmap.h"

namespace tagpress {

namespace {

// Where the labels go, one after the other.
class LabelSink {
 public:
  virtual ~LabelSink() = default;
  // Called once per label, in row order. Finish is called only after the last label.
  virtual void Send(std::string_view label) = 0;
  // After the last label: the job is complete.
  virtual void Finish() = 0;
};

class FileSink : public LabelSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  // Every label is held in memory, so a run that fails before Finish writes nothing to disk.
  void Send(std::string_view label) override { content_ += label; }
  void Finish() override { ReplaceFileAtomically(path_, content_); }

 private:
  std::string path_;
  std::string content_;
};

class SocketSink : public LabelSink {
 public:
  // The connection is made when the sink is constructed, before the first label is sent.
  explicit SocketSink(const SocketPrinterAddress& address) : connection_(address, kSocketConnectTimeoutMs) {}
  void Send(std::string_view label) override { connection_.Send(label, kSocketWriteTimeoutMs); }
  // There is nothing to complete, because each label went out as it was sent.
  void Finish() override {}

 private:
  RawSocketConnection connection_;
};

class CupsSink : public LabelSink {
 public:
  CupsSink(const std::string& queue, const std::string& title) : job_(queue, title) {}
  void Send(std::string_view label) override { job_.Write(label); }
  void Finish() override { job_.Finish(); }

 private:
  CupsRawJob job_;
};

std::unique_ptr<LabelSink> OpenSink(const LabelLanguageTarget& target, const std::string& title) {
  // CupsQueue breaks out to the CUPS sink below, and so does any value the cases do not name.
  switch (target.Where) {
    case LabelLanguageTarget::Kind::File:
      return std::make_unique<FileSink>(target.Name);
    case LabelLanguageTarget::Kind::Socket: {
      const std::optional<SocketPrinterAddress> address = SocketPrinterAddressOf(target.Name);
      // An address that does not parse is thrown and then reported like any other failure of the
      // print.
      if (!address) throw ERawSocketError(GBK("不是打印机地址 socket://主机[:端口]"));
      return std::make_unique<SocketSink>(*address);
    }
    case LabelLanguageTarget::Kind::CupsQueue:
      break;
  }
  return std::make_unique<CupsSink>(target.Name, title);
}

std::string PrinterText(const LabelLanguageTarget& target) {
  // An empty name means the default CUPS queue.
  if (target.Name.empty()) return GBK("默认打印机");
  // Names come from the command line in UTF-8, but messages are GBK.
  return Utf8ToGbk(target.Name);
}

}  // namespace

std::optional<LabelLanguagePrint> LabelLanguagePrintOf(const CommandLine& line, std::string& error) {
  const std::optional<std::string> named = OptionValue(line, "language");
  const std::optional<std::string> output = OptionValue(line, "output");
  const std::optional<std::string> printer = OptionValue(line, "printer");
  const std::optional<PrinterLanguage> of_output = output ? LanguageOfFileName(*output) : std::nullopt;
  const bool socket = printer && printer->starts_with("socket://");
  std::optional<PrinterLanguage> language = named ? PrinterLanguageNamed(*named) : of_output;
  if (!language && socket) language = PrinterLanguage::Zpl;
  if (!language) return std::nullopt;
  // --language=zpl --output=a.tspl is refused, and so is a --language with an output name of no
  // language.
  if (output && of_output != language) {
    error = "--output in a printer language needs a file named *" +
            std::string(LanguageFileExtension(*language)) + ": " + *output;
    return std::nullopt;
  }
  LabelLanguagePrint print;
  print.Settings.Language = *language;
  // Without --dpi, the settings keep their default language resolution.
  if (const std::optional<std::string> dpi = OptionValue(line, "dpi")) {
    int dpi_x = 0, dpi_y = 0;
    if (!ReadResolution(*dpi, dpi_x, dpi_y) || dpi_x != dpi_y) {
      error = "--dpi of a label printer is one number (203, 300 or 600): " + *dpi;
      return std::nullopt;
    }
    print.Settings.LanguageDpi = dpi_x;
  }
  // The target is chosen in order: an output file first, then a socket printer, then a CUPS queue.
  if (output) {
    print.Target = {LabelLanguageTarget::Kind::File, *output};
  } else if (socket) {
    print.Target = {LabelLanguageTarget::Kind::Socket, *printer};
  } else {
    print.Target = {LabelLanguageTarget::Kind::CupsQueue, printer.value_or("")};
  }
  return print;
}

UnattendedPrintResult PrintInLabelLanguage(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                           LabelTextExpander& expander, TBarcode& barcode,
                                           const TPrinterSettings& settings, const LabelLanguageTarget& target,
                                           const UnattendedPrintOptions& options,
                                           const std::function<void(const std::string&)>& status) {
  UnattendedPrintResult result;
  // A refusal here returns before any sink is opened, so nothing is sent.
  if (result.Error = RefuseChangedDigits(tpl, records, barcode, options); !result.Error.empty()) return result;
  const std::string printer = PrinterText(target);
  int sent = 0;
  // The row being worked on, named in an error. It is set to 0 after writing so that a failure in
  // Finish is not blamed on a record.
  int record = 1;
  // Labels sent to a network printer before a failure are printed; a file
  // or a CUPS job keeps none of them.
  const bool keeps_sent = target.Where == LabelLanguageTarget::Kind::Socket;
  std::string failed_records;
  try {
    LabelLanguageRun run;
    run.Template = &tpl;
    run.Barcode = &barcode;
    run.Job = LabelLanguageJobOf(tpl, settings, printer);
    run.CreateBitmap = QtLabelBitmapFactory(ExportFormat::Bmp1);  // the drawing of the 1-bit export
    const std::vector<ExportRow> rows = BuildExportRows(records, tpl, expander);
    // The sink is opened only after the rows are built, so an error in the data leaves no CUPS job
    // or connection behind.
    const std::unique_ptr<LabelSink> sink = OpenSink(target, options.Title);
    run.Jobs = options.Jobs;
    run.BarWidthReduction = settings.BarWidthReduction;
    // The pending signal is checked before each label, so a stop takes effect between labels.
    run.BeforeLabel = [&](int row) {
      record = row;
      if (const int signal_number = options.PendingSignal ? options.PendingSignal() : 0)
        throw ERunStopped(signal_number);
      if (status)
        status(GBK("正在发送第 ") + std::to_string(row) + GBK(" 个标签，共 ") + std::to_string(rows.size()) +
               GBK(" 个..."));
    };
    // A label whose digits failed is still sent, carrying the error notice, and its row is listed.
    run.Send = [&](int row, std::string_view bytes, const TEncodeReport& report) {
      sink->Send(bytes);
      ++sent;
      WarnOfRecord(options, row, report);
      if (report.Failed) failed_records += (failed_records.empty() ? "" : ", ") + std::to_string(row);
    };
    WriteLabelsInLanguage(rows, run);
    record = 0;
    sink->Finish();
    if (status) status("");
  } catch (const ERunStopped&) {
    // A stop is passed to the caller untouched rather than turned into an error text.
    throw;
  } catch (const std::exception& error) {
    if (status) status("");
    result.Error = GBK("打印机 ") + printer;
    if (record > 0) result.Error += GBK("，第 ") + std::to_string(record) + GBK(" 条记录");
    result.Error += GBK("：") + std::string(error.what()) + GBK("。");
    result.Error += keeps_sent ? GBK("此前已发送 ") + std::to_string(sent) + GBK(" 个标签。")
                               : GBK("没有打印任何标签。");
    // Only labels sent to a socket count as printed, since a file or CUPS job keeps none.
    result.Pages = keeps_sent ? sent : 0;
    return result;
  }
  // A run counts as printed even with failed records; Error then lists those records, such as "3,
  // 7".
  result.Printed = true;
  result.Pages = sent;
  if (!failed_records.empty())
    result.Error = GBK("这些记录的条码数字不符合规范，打印出的是错误提示：") + failed_records;
  return result;
}

}  // namespace tagpress
