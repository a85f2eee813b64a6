/*
 * Records each label through a QtSurface into a RecordingPicture and writes it either as vectors
 * or, for other formats, as pixels. Canvas starts a recording when none is open, and EndRecording
 * closes it. For SVG or PDF, Encode plays the picture onto a QSvgGenerator or QPdfWriter that
 * writes into memory. Any other format, and Mono, play it onto the bitmap behind once per
 * recording and reuse that raster until Canvas opens the next one.
 */
#include "render/qt/qt_vector_label.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/bmp_file.h"
#include "platform/errors.h"

namespace tagpress {

namespace {

// Plays `picture` onto a new painter on `device`; false when it cannot paint.
bool PaintOnto(QPaintDevice& device, const QPicture& picture) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  PlayPicture(picture, painter);
  // Success needs both begin and end to succeed, since the output is completed when the painter
  // ends.
  return painter.end();
}

}  // namespace

std::unique_ptr<QtVectorLabel> QtVectorLabel::Create(int width, int height, int dpi_x, int dpi_y) {
  // The bitmap is created first, so a failed allocation yields nullptr before anything else is
  // made.
  std::unique_ptr<QtLabelBitmap> bitmap = QtLabelBitmap::Create(width, height, dpi_x, dpi_y);
  if (!bitmap) return nullptr;
  return std::unique_ptr<QtVectorLabel>(new QtVectorLabel(std::move(bitmap), width, height, dpi_x, dpi_y));
}

QtVectorLabel::QtVectorLabel(std::unique_ptr<QtLabelBitmap> bitmap, int width, int height, int dpi_x, int dpi_y)
    : bitmap_(std::move(bitmap)), width_(width), height_(height), dpi_x_(dpi_x), dpi_y_(dpi_y) {}

QtVectorLabel::~QtVectorLabel() { surface_.reset(); }

Surface& QtVectorLabel::Canvas() {
  // Each new recording replaces the previous picture, and clearing rasterised_ makes the bitmap be
  // redrawn from it.
  if (!surface_) {
    picture_ = std::make_unique<RecordingPicture>(dpi_x_, dpi_y_, width_, height_);
    surface_ = std::make_unique<QtSurface>(*picture_);
    rasterised_ = false;
  }
  return *surface_;
}

void QtVectorLabel::EndRecording() {
  surface_.reset();  // ends the painter: the picture is complete
  // When nothing was drawn, an empty picture stands in, so encoding yields a blank label.
  if (!picture_) picture_ = std::make_unique<RecordingPicture>(dpi_x_, dpi_y_, width_, height_);
}

QtLabelBitmap& QtVectorLabel::Rasterised() {
  EndRecording();
  if (!rasterised_) {
    QPainter& painter = bitmap_->Painter();
    // The white fill comes first because the bitmap still holds the previous label and the picture
    // need not cover every pixel.
    painter.fillRect(0, 0, width_, height_, Qt::white);
    PlayPicture(*picture_, painter);
    rasterised_ = true;
  }
  return *bitmap_;
}

// The const_cast is needed because rasterising ends the recording and updates the cached raster.
TMonoImage QtVectorLabel::Mono() const { return const_cast<QtVectorLabel*>(this)->Rasterised().Mono(); }

void QtVectorLabel::Encode(ExportFormat format, std::string& out) {
  // Bitmap formats and printer languages go through the raster, which throws for formats it cannot
  // write.
  if (format != ExportFormat::Svg && format != ExportFormat::Pdf) return Rasterised().Encode(format, out);
  EndRecording();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool painted = false;
  if (format == ExportFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(dpi_x_);  // the width and height attributes in mm follow from it
    svg.setSize(QSize(width_, height_));
    svg.setViewBox(QRect(0, 0, width_, height_));
    painted = PaintOnto(svg, *picture_);
  } else {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(dpi_x_);
    pdf.setCreator(QStringLiteral("tagpress"));
    // The page size in mm is dots * 25.4 / dpi on each axis; for example, 800 dots at 203 dpi give
    // about 100.1 mm.
    const QSizeF millimetres(width_ * 25.4 / dpi_x_, height_ * 25.4 / dpi_y_);
    pdf.setPageLayout(QPageLayout(QPageSize(millimetres, QPageSize::Millimeter), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    painted = PaintOnto(pdf, *picture_);
  }
  if (!painted) throw ETagpressError("Qt cannot write " + std::string(InfoOf(format).Name));
  // Copies the finished bytes out of the buffer, replacing the contents of `out`.
  out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tagpress
