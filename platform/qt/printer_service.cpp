/*
 * Owns one high-resolution QPrinter that points either at an installed printer or, after
 * SetPdfOutput, at a PDF file, and reports the page geometry a PageDocument is built with. The
 * print calls replay a document onto that printer; for PDF output they wrap the job in a
 * PdfOutputFile made just before printing and committed only after PrintPages succeeded. Each path
 * that lets Qt change the printer ends with UsePaperCoordinates, so the geometry stays measured
 * from the paper's corner. When HasPrinter is false, the geometry falls back to A4 at 300 dpi.
 */
#include "platform/qt/printer_service.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/page_document.h"
#include "platform/qt/pdf_output_file.h"
#include "platform/qt/qt_text.h"
#include "platform/errors.h"
#include "platform/qt/paper_area.h"

namespace tagpress {

namespace {
constexpr int kFallbackDpi = 300;
// A4 is 210 by 297 mm: 210 / 25.4 * 300 ≈ 2480 dots and 297 / 25.4 * 300 ≈ 3508.
constexpr int kA4WidthAt300 = 2480;
constexpr int kA4HeightAt300 = 3508;
}  // namespace

PrinterService::PrinterService()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      printer_names_(QPrinterInfo::availablePrinterNames()) {
  // With no printer installed Qt quietly turns the printer into a PDF writer;
  // the list of installed printers is the authority.
  const QPrinterInfo default_printer = QPrinterInfo::defaultPrinter();
  if (!default_printer.isNull()) printer_->setPrinterName(default_printer.printerName());
  UsePaperCoordinates();
}

void PrinterService::UsePaperCoordinates() { tagpress::UsePaperCoordinates(*printer_); }

PrinterService::~PrinterService() = default;

QString PrinterService::CurrentPrinterName() const {
  // While PDF output is chosen, the file path stands in the printer name's place.
  if (pdf_output_) return pdf_path_;
  return PrinterNames().isEmpty() ? QString() : printer_->printerName();
}

bool PrinterService::SelectPrinter(const QString& name) {
  for (const QString& installed : PrinterNames()) {
    // Matching ignores case, but the installed spelling is the one set.
    if (installed.compare(name, Qt::CaseInsensitive) == 0) {
      pdf_output_ = false;
      // PDF mode is left before the printer is named, so the job goes to the device.
      printer_->setOutputFormat(QPrinter::NativeFormat);
      printer_->setPrinterName(installed);
      UsePaperCoordinates();
      return true;
    }
  }
  return false;
}

void PrinterService::SetPdfOutput(const QString& path) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(path);
  // A PDF file starts on A4 with the whole page drawable, whatever the last printer's paper was.
  printer_->setPageSize(QPageSize(QPageSize::A4));
  printer_->setFullPage(true);
  pdf_output_ = true;
  pdf_path_ = path;
}

std::unique_ptr<PdfOutputFile> PrinterService::BeginPdfOutput() {
  // The print dialog may have sent the job elsewhere.
  if (!pdf_output_ || printer_->outputFormat() != QPrinter::PdfFormat || printer_->outputFileName() != pdf_path_)
    return nullptr;
  return std::make_unique<PdfOutputFile>(*printer_, QFile::encodeName(pdf_path_).toStdString());
}

int PrinterService::DpiX() const { return HasPrinter() ? printer_->logicalDpiX() : kFallbackDpi; }
int PrinterService::DpiY() const { return HasPrinter() ? printer_->logicalDpiY() : kFallbackDpi; }

int PrinterService::PaperWidth() const { return HasPrinter() ? PaperArea(*printer_).width() : kA4WidthAt300; }

int PrinterService::PaperHeight() const {
  return HasPrinter() ? PaperArea(*printer_).height() : kA4HeightAt300;
}

QRect PrinterService::PrintableArea() const {
  return HasPrinter() ? PrintableAreaOnPaper(*printer_) : QRect(0, 0, kA4WidthAt300, kA4HeightAt300);
}

void PrinterService::ConfigureDocument(PageDocument& document) const {
  const QRect printable = PrintableArea();
  document.SetPageGeometry(DpiX(), DpiY(), PaperWidth(), PaperHeight());
  // The inclusive QRect corners become an exclusive end, as in the page sinks.
  document.SetPrintableArea({printable.left(), printable.top(), printable.right() + 1, printable.bottom() + 1});
}

bool PrinterService::PrintAll(const PageDocument& document, QString* error) {
  const auto fail = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (document.PageCount() == 0) return fail(QStringLiteral("没有可打印的页面"));
  if (!HasPrinter()) return fail(QStringLiteral("没有安装打印机"));
  // Drops any page range left over from an earlier dialog.
  printer_->setPrintRange(QPrinter::AllPages);
  try {
    const std::unique_ptr<PdfOutputFile> output = BeginPdfOutput();
    // The PdfOutputFile exists before PrintPages so the printer writes into its pipe; returning
    // early destroys it, which discards the partial file.
    if (!document.PrintPages(*printer_, 1, document.PageCount()))
      return fail(QStringLiteral("无法开始打印作业: ") + CurrentPrinterName());
    // Committed only after PrintPages has returned and its painter has ended, as the output file
    // requires.
    if (output) output->Commit();
  } catch (const ETagpressError& failure) {
    // what() carries GBK text, hence the conversion.
    return fail(QStringFromGbk(failure.what()));
  }
  return true;
}

bool PrinterService::PrintWithDialog(const PageDocument& document, QWidget* parent) {
  if (document.PageCount() == 0) return false;
  printer_->setFromTo(1, document.PageCount());
  QPrintDialog dialog(printer_.get(), parent);
  dialog.setMinMax(1, document.PageCount());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // Remembered before exec, since the dialog may switch the printer to an installed device.
  const bool to_pdf = pdf_output_;
  const QString pdf_path = printer_->outputFileName();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The dialog picks an installed printer when there is one; a PDF file
  // asked for stays the output.
  if (to_pdf) SetPdfOutput(pdf_path);
  // Paper coordinates are restored whether or not the dialog was accepted, since it may have
  // changed the printer's page settings.
  UsePaperCoordinates();
  if (!accepted) return false;
  int from = 1, to = document.PageCount();
  // The page numbers come from the dialog only when a range was chosen; otherwise every page is
  // printed.
  if (printer_->printRange() == QPrinter::PageRange) {
    from = printer_->fromPage();
    to = printer_->toPage();
  }
  // Unlike in PrintAll, an exception from opening or committing the file is not caught here and
  // reaches the caller.
  const std::unique_ptr<PdfOutputFile> output = BeginPdfOutput();
  if (!document.PrintPages(*printer_, from, to)) return false;
  if (output) output->Commit();
  return true;
}

bool PrinterService::ShowPrinterSetup(QWidget* parent) {
  QPageSetupDialog dialog(printer_.get(), parent);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Reapplied because the setup dialog can change the printer's page layout.
  UsePaperCoordinates();
  return accepted;
}

}  // namespace tagpress
