/*
 * Feeds pages to a QPrinter in one of two modes. WhenComplete records each page into a
 * RecordingPicture and opens the printer's painter only when the first page is played, in
 * PrintDrawnPage. AsDrawn opens the painter at BeginDocument and draws each page straight onto it
 * through a CalibratedPage. The calls follow the PageSink order: BeginDocument, drawing on Canvas,
 * NewPage between pages, then EndDocument or AbortDocument.
 */
#include "platform/qt/printer_page_sink.h"

#include <QPainter>
#include <QPrinter>

#include "platform/qt/page_calibration.h"
#include "platform/qt/paper_area.h"
#include "platform/qt/print_errors.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/recording_picture.h"
#include "platform/text_codec.h"

namespace tagpress {

PrinterPageSink::PrinterPageSink(QPrinter& printer, PageDelivery delivery)
    : printer_(printer), delivery_(delivery) {
  // This must come before the paper and the printable area are read, so that both are measured
  // from the paper's corner.
  UsePaperCoordinates(printer_);
  const QRect paper = PaperArea(printer_);
  dpi_x_ = printer_.logicalDpiX() > 0 ? printer_.logicalDpiX() : 300;
  dpi_y_ = printer_.logicalDpiY() > 0 ? printer_.logicalDpiY() : 300;
  width_ = paper.width();
  height_ = paper.height();
  const QRect printable = PrintableAreaOnPaper(printer_);
  // QRect's right and bottom are inclusive, so one is added: a 100-dot-wide rect at 0 has right()
  // 99 and ends at 100.
  printable_ = {printable.left(), printable.top(), printable.right() + 1, printable.bottom() + 1};
}

PrinterPageSink::~PrinterPageSink() {
  EndPage();
  // A job that was neither ended nor aborted is closed here.
  if (painter_ && painter_->isActive()) painter_->end();
}

void PrinterPageSink::StartPage() {
  EndPage();
  if (delivery_ == PageDelivery::AsDrawn) {
    calibrated_ = std::make_unique<CalibratedPage>(*painter_, printer_);
    // The surface draws on the painter after the calibration transform is set, so the page's
    // coordinates are calibrated.
    canvas_ = std::make_unique<QtSurface>(*painter_);
    return;
  }
  page_ = std::make_unique<RecordingPicture>(dpi_x_, dpi_y_, width_, height_);
  canvas_ = std::make_unique<QtSurface>(*page_);
}

void PrinterPageSink::BeginPrinting() {
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) throw EPrintError(GBK("无法开始打印作业。"));
}

// Ends the recording painter (the picture is complete), or the page's
// calibration on the printer.
void PrinterPageSink::EndPage() {
  // The surface goes before the calibration, so drawing has stopped before the painter's state is
  // restored.
  canvas_.reset();
  calibrated_.reset();
}

void PrinterPageSink::SetTitle(const std::string& title) { printer_.setDocName(QStringFromGbk(title)); }

void PrinterPageSink::BeginDocument() {
  if (delivery_ == PageDelivery::AsDrawn && !painter_) BeginPrinting();
  StartPage();
  pages_ = 1;
}

Surface& PrinterPageSink::Canvas() {
  // Drawing before BeginDocument is refused.
  if (pages_ == 0) throw EPrintError(GBK("打印作业没有开始。"));
  if (!canvas_) StartPage();
  return *canvas_;
}

void PrinterPageSink::PrintDrawnPage() {
  EndPage();
  // The painter begins with the first finished page, so a failure before that leaves no job.
  if (!painter_) {
    BeginPrinting();
  } else if (!printer_.newPage()) {
    throw EPrintError(GBK("打印机无法开始新的一页。"));
  }
  if (page_) {
    const CalibratedPage calibrated(*painter_, printer_);
    PlayPicture(*page_, *painter_);
  }
  page_.reset();
}

void PrinterPageSink::NewPage() {
  if (delivery_ == PageDelivery::AsDrawn) {
    EndPage();
    if (!printer_.newPage()) throw EPrintError(GBK("打印机无法开始新的一页。"));
  } else {
    PrintDrawnPage();
  }
  StartPage();
  ++pages_;
}

void PrinterPageSink::EndDocument() {
  if (delivery_ == PageDelivery::AsDrawn)
    EndPage();
  else
    PrintDrawnPage();
  // isActive skips a painter that has already ended; a false end() means the printer did not take
  // the job.
  if (painter_->isActive() && !painter_->end()) throw EPrintError(GBK("打印作业没有完成。"));
}

void PrinterPageSink::AbortDocument() {
  EndPage();
  page_.reset();
  if (painter_ && painter_->isActive()) {
    // The printer is aborted before the painter ends, so the run is abandoned rather than
    // completed.
    printer_.abort();
    painter_->end();
  }
}

}  // namespace tagpress
