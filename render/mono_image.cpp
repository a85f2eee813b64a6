#include "render/mono_image.h"

#include <algorithm>

namespace tagpress {

TMonoImage TMonoImage::White(int width, int height, int dpi_x, int dpi_y) {
  TMonoImage image;
  image.Width = width;
  image.Height = height;
  image.DpiX = dpi_x;
  image.DpiY = dpi_y;
  image.RowBytes = (width + 7) / 8;
  image.Bits.assign(static_cast<std::size_t>(image.RowBytes) * height, 0);
  return image;
}

void TMonoImage::SetDark(int x, int y, bool dark) {
  std::uint8_t& byte = Bits[Offset(x, y)];
  byte = dark ? (byte | Mask(x)) : (byte & ~Mask(x));
}

namespace {

// Rec. 601 luminance in integers: 0.299 R + 0.587 G + 0.114 B, below half.
// Labels are mostly pure white and pure black, which need no arithmetic.
inline bool IsDark(std::uint32_t pixel) {
  const std::uint32_t p = pixel & 0xFFFFFF;
  if (p == 0xFFFFFF) return false;
  if (p == 0) return true;
  return (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000 < 128;
}

}  // namespace

TMonoImage MonoFromRgb32(const Rgb32Pixels& pixels, int dpi_x, int dpi_y) {
  TMonoImage image = TMonoImage::White(pixels.Width, pixels.Height, dpi_x, dpi_y);
  for (int y = 0; y < pixels.Height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(pixels.Bits) +
                                                            y * pixels.BytesPerLine);
    std::uint8_t* out = image.Bits.data() + static_cast<std::size_t>(y) * image.RowBytes;
    // Eight pixels make one byte, stored once.
    for (int x = 0; x < pixels.Width; x += 8) {
      const int count = std::min(8, pixels.Width - x);
      // Runs of white, the most of a label, at one comparison per pixel.
      if (count == 8 && ((row[x] & row[x + 1] & row[x + 2] & row[x + 3] & row[x + 4] & row[x + 5] &
                          row[x + 6] & row[x + 7]) &
                         0xFFFFFF) == 0xFFFFFF) {
        out[x / 8] = 0;
        continue;
      }
      unsigned byte = 0;
      for (int i = 0; i < count; ++i) byte |= static_cast<unsigned>(IsDark(row[x + i])) << (7 - i);
      out[x / 8] = static_cast<std::uint8_t>(byte);
    }
  }
  return image;
}

}  // namespace tagpress
