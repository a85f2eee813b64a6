#pragma once
// The printers of the system (CUPS, as Qt lists them), the current printer,
// and the ways of printing a page document: all pages directly, through the
// print dialog with a page range, or into a PDF file.

#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;
class QWidget;

namespace tagpress {

class PageDocument;
class PdfOutputFile;

class PrinterService {
 public:
  // Starts with the system's default printer, if any is installed.
  PrinterService();
  ~PrinterService();

  // The installed printers, as listed when the service was made.
  const QStringList& PrinterNames() const { return printer_names_; }
  bool HasPrinter() const { return !printer_names_.isEmpty() || pdf_output_; }
  QString CurrentPrinterName() const;
  // Selects the installed printer of that name, letter case ignored; false
  // (and the current printer kept) when none matches.
  bool SelectPrinter(const QString& name);
  // Prints into a PDF file instead of a printer; the printable area is then
  // the whole page.
  void SetPdfOutput(const QString& path);
  // For one print job into the PDF file: the checked output that the job
  // writes through (commit it after the job ended); null when printing goes
  // to a printer. Throws EFileError when the file cannot be opened.
  std::unique_ptr<PdfOutputFile> BeginPdfOutput();

  // Resolution, paper and printable area of the current printer in dots;
  // 300 dpi and the whole of an A4 sheet when no printer is installed. Every
  // path (preview, printer, print dialog, PDF) draws with its origin at the
  // paper's corner, so margins are measured from the paper's edge.
  int DpiX() const;
  int DpiY() const;
  int PaperWidth() const;
  int PaperHeight() const;
  // The part of the paper the printer can mark, on the paper's dots.
  QRect PrintableArea() const;
  int PrintableWidth() const { return PrintableArea().width(); }
  int PrintableHeight() const { return PrintableArea().height(); }
  // Prepares a document for composition on the current printer.
  void ConfigureDocument(PageDocument& document) const;

  // Prints every page as one job. Returns false with `error` set when there is
  // no page, no printer, the job cannot be started, or its PDF file cannot
  // be written (then no file is left).
  bool PrintAll(const PageDocument& document, QString* error = nullptr);
  // The print dialog with the page range 1..page count; false when cancelled
  // or when there is no page. Throws EFileError when the PDF file cannot be
  // written.
  bool PrintWithDialog(const PageDocument& document, QWidget* parent);
  // The printer setup dialog; true when the user confirmed it.
  bool ShowPrinterSetup(QWidget* parent);

  QPrinter& Printer() { return *printer_; }

 private:
  // Draw from the paper's corner again: Qt's dialogs and printer changes
  // may bring back the printer's own margins.
  void UsePaperCoordinates();

  std::unique_ptr<QPrinter> printer_;
  QStringList printer_names_;
  bool pdf_output_ = false;
  QString pdf_path_;
};

}  // namespace tagpress
