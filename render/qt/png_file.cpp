/*
 * Encodes an RGB32 QImage as PNG in memory, in the narrowest form its pixels allow. ColoursOf
 * scans the pixels once. Pure black and white becomes a 1-bit palette image through MonoOf, greys
 * become 8-bit grayscale, and anything else is converted by Qt to an 8-bit palette. WritePng then
 * streams the chosen image through libpng into a string, with the resolution stored as pixels per
 * metre.
 */
#include "render/qt/png_file.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/errors.h"

namespace tagpress {

namespace {

enum class Colours { BlackAndWhite, Greys, Any };

// Alpha bits are masked off. The scan returns Any at the first pixel whose channels differ, and
// Greys when some pixel is neither pure white nor pure black but still grey. An empty image counts
// as BlackAndWhite.
Colours ColoursOf(const QImage& image) {
  const int width = image.width(), height = image.height();
  Colours found = Colours::BlackAndWhite;
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = line[x] & 0xFFFFFF;
      if (pixel == 0xFFFFFF || pixel == 0) continue;
      if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) return Colours::Any;
      found = Colours::Greys;
    }
  }
  return found;
}

// Black and white pixels as 1-bit dots, indices into the palette white,
// black.
QImage MonoOf(const QImage& image) {
  const int width = image.width(), height = image.height();
  QImage mono(image.size(), QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* bits = mono.scanLine(y);
    for (int x = 0; x < width; x += 8) {
      unsigned byte = 0;
      for (int i = 0; i < 8 && x + i < width; ++i)
        byte |= static_cast<unsigned>((line[x + i] & 0xFFFFFF) == 0) << (7 - i);
      bits[x / 8] = static_cast<uchar>(byte);
    }
  }
  return mono;
}

// libpng's write callback appends each chunk to the string registered with png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Flushing does nothing, because the output goes to memory.
void NoFlush(png_structp) {}

// Writes `image` (Mono, Grayscale8 or Indexed8) with libpng: the fastest
// deflate level and no row filters, which for label images (large flat
// areas) pack nearly as small as the defaults at a fraction of the time.
// False when libpng fails. Nothing here may need a destructor: libpng
// reports errors by a long jump back into this function.
bool WritePng(const QImage& image, int bit_depth, int colour_type, const png_color* palette, int colours,
              std::uint32_t ppm_x, std::uint32_t ppm_y, const png_bytep* rows, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero when libpng jumps back on an error, and both paths then free whatever
  // was created, including a null info.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  // Level 1 is the fastest deflate level; together with the no-filter setting below, it trades a
  // little size for speed.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
               bit_depth, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  // A palette is written only for the palette colour type; EncodePng passes null otherwise.
  if (palette) png_set_PLTE(png, info, palette, colours);
  png_set_pHYs(png, info, ppm_x, ppm_y, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void EncodePng(const QImage& image, int dpi_x, int dpi_y, std::string& out) {
  QImage png;
  // These defaults suit the Any case, an 8-bit palette image; the other two cases override them.
  int bit_depth = 8, colour_type = PNG_COLOR_TYPE_PALETTE;
  switch (ColoursOf(image)) {
    case Colours::BlackAndWhite:
      png = MonoOf(image);
      bit_depth = 1;
      break;
    case Colours::Greys:
      png = image.convertToFormat(QImage::Format_Grayscale8);
      colour_type = PNG_COLOR_TYPE_GRAY;
      break;
    case Colours::Any:
      // The flags ask Qt not to dither, so flat areas keep flat indices.
      png = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
      break;
  }
  std::vector<png_color> palette;
  for (const QRgb colour : png.colorTable())
    palette.push_back({static_cast<png_byte>(qRed(colour)), static_cast<png_byte>(qGreen(colour)),
                       static_cast<png_byte>(qBlue(colour))});
  // The row pointers point into png's own scan lines, so png must stay alive until WritePng
  // returns.
  std::vector<png_bytep> rows(static_cast<std::size_t>(png.height()));
  for (int y = 0; y < png.height(); ++y) rows[static_cast<std::size_t>(y)] = png.scanLine(y);
  // Cleared first because AppendBytes only appends; on failure, whatever libpng had written stays
  // in `out` when the exception is thrown.
  out.clear();
  if (!WritePng(png, bit_depth, colour_type, colour_type == PNG_COLOR_TYPE_PALETTE ? palette.data() : nullptr,
                static_cast<int>(palette.size()), static_cast<std::uint32_t>(PixelsPerMetre(dpi_x)),
                static_cast<std::uint32_t>(PixelsPerMetre(dpi_y)), rows.data(), out))
    throw ETagpressError("libpng cannot encode the label image");
}

}  // namespace tagpress
