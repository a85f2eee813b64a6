#pragma once
// A page sink that prints onto a printer (or PDF writer) page by page,
// keeping only the page being drawn: printing a long run without a preview
// needs no memory for the pages already printed. A page goes to the printer
// once it is complete, so a run that fails on its first page prints nothing.

#include <memory>
#include <string>

#include "platform/qt/page_document.h"
#include "print/page_sink.h"

class QPainter;
class QPrinter;

namespace tagpress {

class PrinterPageSink : public PageSink {
 public:
  // Takes the printer's resolution, paper and printable area and draws from
  // the paper's corner; the printer must stay alive while the sink is used.
  explicit PrinterPageSink(QPrinter& printer);
  ~PrinterPageSink() override;

  int DpiX() const override { return page_.DpiX(); }
  int DpiY() const override { return page_.DpiY(); }
  int PageWidth() const override { return page_.PageWidth(); }
  int PageHeight() const override { return page_.PageHeight(); }
  Rect PrintableArea() const override { return page_.PrintableArea(); }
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
  void PrintDrawnPage();

  QPrinter& printer_;
  PageDocument page_;  // the page being drawn
  int pages_ = 0;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace tagpress
