/*
 * Records the pages of a composition as QPictures, through a QtSurface drawing on a
 * RecordingPicture, and stores each finished page compressed. BeginDocument clears the document
 * and opens the first page, NewPage finishes the current recording and opens another, and
 * EndDocument finishes the last. PrintPages then decompresses each page and replays it through a
 * calibrated, rescaled painter.
 */
#include "platform/qt/page_document.h"

#include <QPainter>
#include <QPrinter>

#include "platform/qt/page_calibration.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/recording_picture.h"
#include "platform/qt/qt_text.h"

namespace tagpress {

// A finished page: its picture's commands, compressed. Label pages repeat
// the same commands over and over, so they shrink many times over.
class PageDocument::Page {
 public:
  explicit Page(const QPicture& picture)
      : data_(qCompress(QByteArray(picture.data(), static_cast<qsizetype>(picture.size())), 1)) {}
  QPicture Picture() const {
    const QByteArray data = qUncompress(data_);
    QPicture picture;
    picture.setData(data.constData(), static_cast<uint>(data.size()));
    return picture;
  }
  size_t Bytes() const { return static_cast<size_t>(data_.size()); }

 private:
  QByteArray data_;
};

PageDocument::PageDocument() = default;
PageDocument::~PageDocument() = default;

void PageDocument::SetPageGeometry(int dpi_x, int dpi_y, int width, int height) {
  // A non-positive resolution falls back to 300 dpi, so the scale factors in PrintPages never
  // divide by zero.
  dpi_x_ = dpi_x > 0 ? dpi_x : 300;
  dpi_y_ = dpi_y > 0 ? dpi_y : 300;
  width_ = width;
  height_ = height;
  // Resets the printable area to the whole paper, so SetPrintableArea must come after this call.
  printable_ = {0, 0, width, height};
}

void PageDocument::BeginDocument() {
  canvas_.reset();
  recording_.reset();
  pages_.clear();
  NewPage();
}

Surface& PageDocument::Canvas() {
  // Drawing before BeginDocument, or after EndDocument, starts a new page.
  if (!canvas_) NewPage();
  return *canvas_;
}

void PageDocument::FinishPage() {
  canvas_.reset();  // ends the painter: the picture is complete
  // Without a recording, for example on a second call, no empty page is stored.
  if (recording_) pages_.push_back(std::make_unique<Page>(*recording_));
  recording_.reset();
}

void PageDocument::NewPage() {
  FinishPage();
  recording_ = std::make_unique<RecordingPicture>(dpi_x_, dpi_y_, width_, height_);
  canvas_ = std::make_unique<QtSurface>(*recording_);
}

size_t PageDocument::RecordedBytes() const {
  size_t bytes = 0;
  for (const auto& page : pages_) bytes += page->Bytes();
  return bytes;
}

void PageDocument::EndDocument() { FinishPage(); }

void PageDocument::PaintPage(int index, QPainter& painter) const {
  // An out-of-range index draws nothing.
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  PlayPicture(pages_[index]->Picture(), painter);
}

bool PageDocument::PrintPages(QPrinter& printer, int from, int to) const {
  if (from < 1) from = 1;
  // Clipping example: from 0 to 9 on 5 pages prints pages 1 to 5; from 6 to 5 returns false before
  // the printer is opened.
  if (to > PageCount()) to = PageCount();
  if (from > to) return false;
  printer.setDocName(QStringFromGbk(title_));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The pages were recorded at the printer's resolution; scale only if the
  // printer reports another one (a PDF writer does).
  const double sx = static_cast<double>(printer.logicalDpiX()) / dpi_x_;
  const double sy = static_cast<double>(printer.logicalDpiY()) / dpi_y_;
  for (int page = from; page <= to; ++page) {
    // The first page needs no newPage: begin already started it.
    if (page > from && !printer.newPage()) return false;
    // The calibration is set before the resolution scale, so its offsets stay in printer dots.
    const CalibratedPage calibrated(painter, printer);
    painter.save();
    painter.scale(sx, sy);
    PaintPage(page - 1, painter);
    // Restores only the scale; the calibration is undone when `calibrated` goes out of scope at
    // the end of each pass.
    painter.restore();
  }
  // The result of end() tells whether the job was completed.
  return painter.end();
}

}  // namespace tagpress
