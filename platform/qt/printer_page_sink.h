#pragma once
// A page sink that prints onto a printer (or PDF writer) page by page,
// keeping only the page being drawn: printing a long run without a preview
// needs no memory for the pages already printed. A page goes to the printer
// once it is complete, so a run that fails on its first page prints nothing.

#include <memory>
#include <string>

#include "print/page_sink.h"

class QPainter;
class QPrinter;

namespace tagpress {

class CalibratedPage;
class QtSurface;
class RecordingPicture;

// When pages reach the printer.
enum class PageDelivery {
  // Each page is recorded and printed once complete: a run that fails on
  // its first page prints nothing. For printers.
  WhenComplete,
  // Drawn straight onto the printer: for a PDF file whose output is thrown
  // away unless the whole job was written (PdfOutputFile), where recording
  // would only cost time.
  AsDrawn,
};

class PrinterPageSink : public PageSink {
 public:
  // Takes the printer's resolution, paper and printable area and draws from
  // the paper's corner; the printer must stay alive while the sink is used.
  explicit PrinterPageSink(QPrinter& printer, PageDelivery delivery = PageDelivery::WhenComplete);
  ~PrinterPageSink() override;

  int DpiX() const override { return dpi_x_; }
  int DpiY() const override { return dpi_y_; }
  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  Rect PrintableArea() const override { return printable_; }
  void SetTitle(const std::string& title) override;
  void BeginDocument() override;
  Surface& Canvas() override;
  // Prints the page drawn so far (starting the job with the first page);
  // throws EPrintError when the printer cannot be opened or refuses a page.
  void NewPage() override;
  // Prints the last page and ends the job; throws EPrintError when it could
  // not be completed.
  void EndDocument() override;
  // Drops the page being drawn and ends the job without it.
  void AbortDocument() override;
  int PageCount() const override { return pages_; }

 private:
  void StartPage();
  void BeginPrinting();
  // Ends the recording of the page being drawn.
  void EndPage();
  void PrintDrawnPage();

  QPrinter& printer_;
  PageDelivery delivery_;
  int dpi_x_, dpi_y_, width_, height_;
  Rect printable_;
  // The page being drawn, recorded as it is and played onto the printer
  // once complete; nothing is kept after that.
  std::unique_ptr<RecordingPicture> page_;
  std::unique_ptr<CalibratedPage> calibrated_;  // drawing on the printer: the page's calibration
  std::unique_ptr<QtSurface> canvas_;          // on page_, or on the printer's painter
  int pages_ = 0;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace tagpress
