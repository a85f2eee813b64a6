#pragma once
// A label as a 1-bit image: what a thermal printer, a 1-bit image file or a
// scan check receives. Rows top-down, each packed into whole bytes, most
// significant bit first, a 1 bit a dark dot.

#include <cstdint>
#include <vector>

#include "platform/bmp_file.h"

namespace tagpress {

struct TMonoImage {
  int Width = 0;
  int Height = 0;
  int DpiX = 0;
  int DpiY = 0;
  int RowBytes = 0;  // (Width + 7) / 8
  std::vector<std::uint8_t> Bits;

  // A white image of the size.
  static TMonoImage White(int width, int height, int dpi_x, int dpi_y);

  bool Dark(int x, int y) const { return (Bits[Offset(x, y)] & Mask(x)) != 0; }
  void SetDark(int x, int y, bool dark);
  const std::uint8_t* Row(int y) const { return Bits.data() + static_cast<std::size_t>(y) * RowBytes; }

  bool operator==(const TMonoImage&) const = default;

 private:
  std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * RowBytes + x / 8; }
  static std::uint8_t Mask(int x) { return static_cast<std::uint8_t>(0x80u >> (x % 8)); }
};

// The pixels as dots: a pixel whose luminance is below half is dark.
TMonoImage MonoFromRgb32(const Rgb32Pixels& pixels, int dpi_x, int dpi_y);

}  // namespace tagpress
