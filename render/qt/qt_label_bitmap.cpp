/*
 * Creates raster label images and encodes them. Create allocates an RGB32 QImage that carries the
 * resolution and wraps it in a QtSurface that paints into it. Pixels exposes those pixels without
 * copying, for the BMP encoders and the 1-bit conversion, while PNG works from the QImage itself.
 * QtLabelBitmapFactory returns a factory that builds a QtVectorLabel for SVG and PDF and a
 * QtLabelBitmap for every other format.
 */
#include "render/qt/qt_label_bitmap.h"

#include "platform/bmp_file.h"
#include "platform/errors.h"
#include "render/qt/png_file.h"
#include "render/qt/qt_vector_label.h"

namespace tagpress {

std::unique_ptr<QtLabelBitmap> QtLabelBitmap::Create(int width, int height, int dpi_x, int dpi_y,
                                                     bool whole_dots) {
  // Non-positive sizes are refused before Qt is asked for an image.
  if (width <= 0 || height <= 0) return nullptr;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;  // Qt could not allocate it
  image.setDotsPerMeterX(PixelsPerMetre(dpi_x));
  image.setDotsPerMeterY(PixelsPerMetre(dpi_y));
  auto bitmap = std::unique_ptr<QtLabelBitmap>(new QtLabelBitmap(std::move(image), dpi_x, dpi_y));
  // Chosen once at creation; it holds for every label drawn on this bitmap.
  if (whole_dots) bitmap->surface_->DrawTextInWholeDots();
  return bitmap;
}

// surface_ is built after image_ because members initialise in declaration order, and it paints on
// the member, not on the moved-from argument.
QtLabelBitmap::QtLabelBitmap(QImage image, int dpi_x, int dpi_y)
    : image_(std::move(image)), surface_(std::make_unique<QtSurface>(image_)), dpi_x_(dpi_x), dpi_y_(dpi_y) {}

// Resetting first ends the surface's painting while image_ is still alive.
QtLabelBitmap::~QtLabelBitmap() { surface_.reset(); }

// The raster painter draws straight into the pixels, so they are current
// while the surface stays open.
Rgb32Pixels QtLabelBitmap::Pixels() const {
  return {reinterpret_cast<const std::uint32_t*>(image_.constBits()), image_.width(), image_.height(),
          static_cast<std::ptrdiff_t>(image_.bytesPerLine())};
}

TMonoImage QtLabelBitmap::Mono() const { return MonoFromRgb32(Pixels(), dpi_x_, dpi_y_); }

void QtLabelBitmap::Encode(ExportFormat format, std::string& out) {
  switch (format) {
    case ExportFormat::Bmp:
      EncodeBmp24(Pixels(), dpi_x_, dpi_y_, out);
      break;
    case ExportFormat::Bmp1: {
      const TMonoImage mono = Mono();
      // The 1-bit BMP is written from the packed rows of the mono image, which lives until the
      // encoder returns.
      EncodeBmp1({mono.Bits.data(), mono.Width, mono.Height, mono.RowBytes}, dpi_x_, dpi_y_, out);
      break;
    }
    case ExportFormat::Png:
      EncodePng(image_, dpi_x_, dpi_y_, out);
      break;
    case ExportFormat::Svg:
    case ExportFormat::Pdf:
      // Vector formats need QtVectorLabel; a plain bitmap refuses them.
      throw ETagpressError("a bitmap holds no vectors: " + std::string(InfoOf(format).Name));
    case ExportFormat::Zpl:
    case ExportFormat::Tspl:
      throw ETagpressError("a bitmap speaks no printer language: " + std::string(InfoOf(format).Name));
  }
}

LabelBitmapFactory QtLabelBitmapFactory(ExportFormat format) {
  const bool vectors = format == ExportFormat::Svg || format == ExportFormat::Pdf;
  // These formats end as black and white dots, so their texts avoid anti-aliased grey edges; plain
  // BMP keeps smooth text.
  const bool whole_dots = format == ExportFormat::Bmp1 || format == ExportFormat::Png ||
                          format == ExportFormat::Zpl || format == ExportFormat::Tspl;
  return [vectors, whole_dots](int width, int height, int dpi_x, int dpi_y) -> std::unique_ptr<LabelBitmap> {
    if (vectors) return QtVectorLabel::Create(width, height, dpi_x, dpi_y);
    return QtLabelBitmap::Create(width, height, dpi_x, dpi_y, whole_dots);
  };
}

}  // namespace tagpress
