#include "render/mono_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tagpress {
namespace {

TEST(MonoImageTest, DarkBelowHalfLuminancePackedMostSignificantBitFirst) {
  // Nine pixels so that the row spills into a second byte.
  const std::vector<std::uint32_t> row = {0xFFFFFF, 0x000000, 0x7F7F7F, 0x808080, 0xFF0000,
                                          0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
  const Rgb32Pixels pixels{row.data(), 9, 1, static_cast<std::ptrdiff_t>(row.size() * 4)};
  const TMonoImage image = MonoFromRgb32(pixels, 203, 300);
  EXPECT_EQ(image.RowBytes, 2);
  EXPECT_EQ(image.DpiX, 203);
  EXPECT_EQ(image.DpiY, 300);
  // white, black, grey below half, grey at half, red (76), green (149), blue (29), white, black
  EXPECT_EQ(image.Bits[0], 0b01101010);
  EXPECT_EQ(image.Bits[1], 0b10000000);
  for (int x = 0; x < 9; ++x) EXPECT_EQ(image.Dark(x, 0), ((0b011010101 >> (8 - x)) & 1) != 0) << x;
}

TEST(MonoImageTest, SetDarkChangesOneDot) {
  TMonoImage image = TMonoImage::White(10, 2, 300, 300);
  image.SetDark(9, 1, true);
  EXPECT_TRUE(image.Dark(9, 1));
  EXPECT_EQ(image.Row(1)[1], 0b01000000);
  image.SetDark(9, 1, false);
  EXPECT_EQ(image, TMonoImage::White(10, 2, 300, 300));
}

}  // namespace
}  // namespace tagpress
