/*
 * Writes BMP images. PutHeaders sizes the output for the headers, the palette and the padded rows,
 * then fills both headers. Each encoder then fills the rows bottom-up from its top-down source:
 * the 24-bit one packs four source pixels into three words at a time, and the 1-bit one copies
 * packed rows behind a two-entry palette. WriteFileBytes hands the finished bytes to an atomic
 * replace without a disk flush.
 */
#include "platform/bmp_file.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/text_file.h"

namespace tagpress {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER

// Writes the low `bytes` bytes of the value, least significant first, whatever the machine's byte
// order.
inline void PutLittleEndian(char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One 32-bit little-endian word, stored at once.
inline void PutWord(char* at, std::uint32_t value) {
  // Swapped on big-endian machines so that memory holds the bytes little-endian, as
  // PutLittleEndian(at, value, 4) would, but in one store.
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  std::memcpy(at, &value, sizeof value);
}

// Writes both headers into `out` (sized for them, the palette and the
// pixels) and returns where the pixel rows start.
std::size_t PutHeaders(int pixel_width, int pixel_height, int bits_per_pixel, int palette_colours, int dpi_x,
                       int dpi_y, std::string& out, std::size_t& row_size) {
  // Negative sizes count as 0, which gives a file of headers and palette only.
  const std::size_t width = pixel_width > 0 ? static_cast<std::size_t>(pixel_width) : 0;
  const std::size_t height = pixel_height > 0 ? static_cast<std::size_t>(pixel_height) : 0;
  // Rows pad to a multiple of 32 bits. At 24 bits, 10 pixels are 240 bits, rounded up to 256, so a
  // row is 32 bytes; at 1 bit, 10 pixels take 4 bytes.
  row_size = ((width * static_cast<std::size_t>(bits_per_pixel) + 31) / 32) * 4;
  // The pixels follow both headers and 4 bytes per palette entry: offset 54 for 24-bit, 62 for
  // 1-bit with two colours.
  const std::size_t data_offset = kFileHeaderSize + kInfoHeaderSize + 4 * static_cast<std::size_t>(palette_colours);
  const std::size_t image_size = row_size * height;
  // Zero-filling supplies the row padding and every header field not set below.
  out.assign(data_offset + image_size, '\0');
  char* header = out.data();

  header[0] = 'B';
  header[1] = 'M';
  PutLittleEndian(header + 2, static_cast<std::uint32_t>(out.size()), 4);
  PutLittleEndian(header + 10, static_cast<std::uint32_t>(data_offset), 4);

  char* info = header + kFileHeaderSize;
  PutLittleEndian(info + 0, kInfoHeaderSize, 4);
  PutLittleEndian(info + 4, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(info + 8, static_cast<std::uint32_t>(height), 4);  // positive: bottom-up rows
  PutLittleEndian(info + 12, 1, 2);                                  // planes
  PutLittleEndian(info + 14, static_cast<std::uint32_t>(bits_per_pixel), 2);
  PutLittleEndian(info + 16, 0, 4);  // BI_RGB: uncompressed
  PutLittleEndian(info + 20, static_cast<std::uint32_t>(image_size), 4);
  PutLittleEndian(info + 24, static_cast<std::uint32_t>(PixelsPerMetre(dpi_x)), 4);
  PutLittleEndian(info + 28, static_cast<std::uint32_t>(PixelsPerMetre(dpi_y)), 4);
  PutLittleEndian(info + 32, static_cast<std::uint32_t>(palette_colours), 4);  // colours used
  // Important colours stay 0: all of them.
  return data_offset;
}

}  // namespace

std::int32_t PixelsPerMetre(int dots_per_inch) {
  // 300 dpi / 0.0254 m is 11811.02, which rounds to 11811.
  return static_cast<std::int32_t>(std::lround(dots_per_inch / 0.0254));
}

void EncodeBmp24(const Rgb32Pixels& pixels, int dpi_x, int dpi_y, std::string& out) {
  std::size_t row_size = 0;
  const std::size_t data_offset = PutHeaders(pixels.Width, pixels.Height, 24, 0, dpi_x, dpi_y, out, row_size);
  const std::size_t width = pixels.Width > 0 ? static_cast<std::size_t>(pixels.Width) : 0;
  const std::size_t height = pixels.Height > 0 ? static_cast<std::size_t>(pixels.Height) : 0;

  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.Bits);
  for (std::size_t y = 0; y < height; ++y) {
    // The BMP's first stored row is the image's bottom row.
    const auto* source =
        reinterpret_cast<const std::uint32_t*>(bytes + (height - 1 - y) * pixels.BytesPerLine);
    char* target = out.data() + data_offset + y * row_size;
    std::size_t x = 0;
    // Four pixels make three little-endian words of blue-green-red bytes.
    for (; x + 4 <= width; x += 4, target += 12) {
      const std::uint32_t p0 = source[x], p1 = source[x + 1], p2 = source[x + 2], p3 = source[x + 3];
      // For pixels p0 to p3 with bytes B G R, memory receives B0 G0 R0 B1, G1 R1 B2 G2, R2 B3 G3
      // R3, and each pixel's top byte is shifted out.
      PutWord(target, (p0 & 0xFFFFFF) | p1 << 24);
      PutWord(target + 4, (p1 >> 8 & 0xFFFF) | p2 << 16);
      PutWord(target + 8, (p2 >> 16 & 0xFF) | p3 << 8);
    }
    // The last one to three pixels go one at a time; PutLittleEndian keeps the low three bytes,
    // blue, green and red.
    for (; x < width; ++x, target += 3) PutLittleEndian(target, source[x], 3);
  }
}

void EncodeBmp1(const MonoPixels& pixels, int dpi_x, int dpi_y, std::string& out) {
  std::size_t row_size = 0;
  const std::size_t data_offset = PutHeaders(pixels.Width, pixels.Height, 1, 2, dpi_x, dpi_y, out, row_size);
  char* palette = out.data() + kFileHeaderSize + kInfoHeaderSize;
  // In memory 0x00FFFFFF gives FF FF FF 00: white with a zero reserved byte.
  PutWord(palette, 0x00FFFFFF);      // 0: white
  PutWord(palette + 4, 0x00000000);  // 1: black
  const std::size_t height = pixels.Height > 0 ? static_cast<std::size_t>(pixels.Height) : 0;
  // Only the packed bytes are copied. Width 10 copies 2 bytes, and the rest of the 4-byte row
  // stays zero from the assign.
  const std::size_t packed = pixels.Width > 0 ? (static_cast<std::size_t>(pixels.Width) + 7) / 8 : 0;
  for (std::size_t y = 0; y < height; ++y)
    std::memcpy(out.data() + data_offset + y * row_size, pixels.Bits + (height - 1 - y) * pixels.BytesPerLine,
                packed);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // An image is made again by running the export again; waiting for the disk
  // after each one would make a batch several times slower.
  ReplaceFileAtomically(path, bytes, DiskFlush::Skip);
}

}  // namespace tagpress
