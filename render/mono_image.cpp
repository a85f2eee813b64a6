#include "render/mono_image.h"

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

TMonoImage MonoFromRgb32(const Rgb32Pixels& pixels, int dpi_x, int dpi_y) {
  TMonoImage image = TMonoImage::White(pixels.Width, pixels.Height, dpi_x, dpi_y);
  for (int y = 0; y < pixels.Height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(pixels.Bits) +
                                                            y * pixels.BytesPerLine);
    std::uint8_t* out = image.Bits.data() + static_cast<std::size_t>(y) * image.RowBytes;
    for (int x = 0; x < pixels.Width; ++x) {
      const std::uint32_t p = row[x];
      // Rec. 601 luminance in integers: 0.299 R + 0.587 G + 0.114 B.
      const unsigned luma = (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
      if (luma < 128) out[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  return image;
}

}  // namespace tagpress
