/*
 * Builds one TSPL print job for a label: the stock's size and gap as text lengths, then the label
 * bitmap with every byte inverted, then the copy count.
 */
#include "print/tspl_writer.h"

#include <cmath>
#include <cstdio>

namespace tagpress {

std::string TsplMillimetres(double mm) {
  // Rounds to hundredths first, halves away from zero, so 63.5 gives 6350, written "63" plus ".5",
  // and 2.05 gives 205, written "2.05".
  const long long hundredths = std::llround(mm * 100);
  std::string text = std::to_string(hundredths / 100);
  if (const long long fraction = std::llabs(hundredths % 100); fraction != 0) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02lld", fraction);
    text += '.';
    text += digits[0];
    if (digits[1] != '0') text += digits[1];
  }
  return text;
}

std::string TsplLabel(const TMonoImage& image, const TsplStock& stock, int copies) {
  std::string label = "SIZE " + TsplMillimetres(stock.WidthMm) + " mm," + TsplMillimetres(stock.HeightMm) +
                      " mm\r\nGAP " + TsplMillimetres(stock.GapMm) + " mm,0 mm\r\nDIRECTION 0\r\nCLS\r\nBITMAP 0,0," +
                      std::to_string(image.RowBytes) + "," + std::to_string(image.Height) + ",0,";
  // Marks where the bitmap starts, so that only its bytes are inverted and the command text before
  // it stays as written.
  const std::size_t start = label.size();
  label.append(image.Bits.begin(), image.Bits.end());
  for (std::size_t at = start; at < label.size(); ++at) label[at] = static_cast<char>(~label[at]);
  label += "\r\nPRINT 1," + std::to_string(copies) + "\r\n";
  return label;
}

}  // namespace tagpress
