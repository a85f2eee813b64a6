// TSPL labels: the stock commands and the bitmap whose 0 bits print.

#include "print/tspl_writer.h"

#include <gtest/gtest.h>

namespace tagpress {
namespace {

TEST(TsplMillimetres, DecimalPointAndNoTrailingZeros) {
  const struct {
    double Mm;
    const char* Text;
  } cases[] = {{40, "40"}, {2.5, "2.5"}, {30.25, "30.25"}, {0.05, "0.05"}, {12.999, "13"}, {0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(TsplMillimetres(c.Mm), c.Text) << c.Mm;
}

TEST(TsplLabel, StockCommandsAndInvertedBitmap) {
  TMonoImage image = TMonoImage::White(10, 2, 203, 203);  // two bytes a row, six bits of padding
  image.SetDark(0, 0, true);
  image.SetDark(9, 1, true);
  const std::string label = TsplLabel(image, TsplStock{40, 30.5, 2}, 4);
  const std::string expected = std::string(
                                   "SIZE 40 mm,30.5 mm\r\nGAP 2 mm,0 mm\r\nDIRECTION 0\r\nCLS\r\n"
                                   "BITMAP 0,0,2,2,0,") +
                               "\x7F\xFF\xFF\xBF" + "\r\nPRINT 1,4\r\n";
  EXPECT_EQ(label, expected);
}

}  // namespace
}  // namespace tagpress
