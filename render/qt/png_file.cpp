#include "render/qt/png_file.h"

#include <QBuffer>
#include <QImageWriter>

#include "platform/bmp_file.h"
#include "platform/errors.h"
#include "platform/qt/qt_text.h"

namespace tagpress {

namespace {

enum class Colours { BlackAndWhite, Greys, Any };

Colours ColoursOf(const QImage& image) {
  Colours found = Colours::BlackAndWhite;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x] & 0xFFFFFF;
      if (pixel == 0xFFFFFF || pixel == 0) continue;
      if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) return Colours::Any;
      found = Colours::Greys;
    }
  }
  return found;
}

// Black and white pixels as 1-bit dots: 0 white, 1 black.
QImage MonoOf(const QImage& image) {
  QImage mono(image.size(), QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* bits = mono.scanLine(y);
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == 0) bits[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
  }
  return mono;
}

}  // namespace

void EncodePng(const QImage& image, int dpi_x, int dpi_y, std::string& out) {
  QImage png;
  switch (ColoursOf(image)) {
    case Colours::BlackAndWhite:
      png = MonoOf(image);
      break;
    case Colours::Greys:
      png = image.convertToFormat(QImage::Format_Grayscale8);
      break;
    case Colours::Any:
      png = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
      break;
  }
  png.setDotsPerMeterX(PixelsPerMetre(dpi_x));
  png.setDotsPerMeterY(PixelsPerMetre(dpi_y));

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Labels are large flat areas: the fastest deflate level packs them
  // nearly as well as the default one at a fraction of the time.
  writer.setQuality(85);  // zlib level 1
  if (!writer.write(png)) throw ETagpressError(GbkFromQString(writer.errorString()));
  out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tagpress
