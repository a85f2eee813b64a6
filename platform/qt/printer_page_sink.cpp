#include "platform/qt/printer_page_sink.h"

#include <QPainter>
#include <QPrinter>

#include "platform/qt/page_calibration.h"
#include "platform/qt/paper_area.h"
#include "platform/qt/print_errors.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"

namespace tagpress {

PrinterPageSink::PrinterPageSink(QPrinter& printer) : printer_(printer) {
  UsePaperCoordinates(printer_);
  const QRect paper = PaperArea(printer_);
  page_.SetPageGeometry(printer_.logicalDpiX(), printer_.logicalDpiY(), paper.width(), paper.height());
  const QRect printable = PrintableAreaOnPaper(printer_);
  page_.SetPrintableArea({printable.left(), printable.top(), printable.right() + 1, printable.bottom() + 1});
}

PrinterPageSink::~PrinterPageSink() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void PrinterPageSink::SetTitle(const std::string& title) { printer_.setDocName(QStringFromGbk(title)); }

void PrinterPageSink::BeginDocument() {
  page_.BeginDocument();
  pages_ = 1;
}

Surface& PrinterPageSink::Canvas() {
  if (pages_ == 0) throw EPrintError(GBK("打印作业没有开始。"));
  return page_.Canvas();
}

void PrinterPageSink::PrintDrawnPage() {
  page_.EndDocument();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) throw EPrintError(GBK("无法开始打印作业。"));
  } else if (!printer_.newPage()) {
    throw EPrintError(GBK("打印机无法开始新的一页。"));
  }
  const CalibratedPage calibrated(*painter_, printer_);
  page_.PaintPage(0, *painter_);
}

void PrinterPageSink::NewPage() {
  PrintDrawnPage();
  page_.BeginDocument();
  ++pages_;
}

void PrinterPageSink::EndDocument() {
  PrintDrawnPage();
  if (painter_->isActive() && !painter_->end()) throw EPrintError(GBK("打印作业没有完成。"));
}

void PrinterPageSink::AbortDocument() {
  page_.EndDocument();
  if (painter_ && painter_->isActive()) {
    printer_.abort();
    painter_->end();
  }
}

}  // namespace tagpress
