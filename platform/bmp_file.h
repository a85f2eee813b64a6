#pragma once
// Bitmap files: uncompressed 24-bit and 1-bit BMP (a BITMAPFILEHEADER and a
// BITMAPINFOHEADER, rows bottom-up, each row padded to four bytes; 24-bit
// pixels blue-green-red, 1-bit pixels indices into a palette of white and
// black) with the resolution in pixels per metre, which image programs and
// printer drivers read to size the picture.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tagpress {

// 32-bit pixels, each one 32-bit word 0xXXRRGGBB in the machine's byte order
// (the layout of Qt's RGB32 images); the top row comes first.
struct Rgb32Pixels {
  const std::uint32_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t BytesPerLine = 0;
};

// 1-bit pixels: rows top row first, each packed most significant bit first,
// a 1 bit a dark dot; bits past the width are 0.
struct MonoPixels {
  const std::uint8_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t BytesPerLine = 0;
};

// Pixels per metre of `dots_per_inch`, rounded to the nearest whole number.
std::int32_t PixelsPerMetre(int dots_per_inch);

// Encodes the pixels as a 24-bit BMP into `out` (reused, so that a run of
// images allocates once).
void EncodeBmp24(const Rgb32Pixels& pixels, int dpi_x, int dpi_y, std::string& out);

// Encodes the dots as a 1-bit BMP into `out` (reused): palette entry 0
// white, 1 black, so a dark dot stays a 1 bit.
void EncodeBmp1(const MonoPixels& pixels, int dpi_x, int dpi_y, std::string& out);

// Replaces the file at `path` with `bytes`: they are written to a temporary
// file in the same folder, which is then renamed to `path`. A failure leaves
// no partial file, and a symbolic link of that name is itself replaced,
// never written through. Throws EFileError with the system's reason.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace tagpress
