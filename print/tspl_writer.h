#pragma once
// A label in TSPL, the language of TSC printers and most label printers
// made in China: the whole label as one bitmap, so every text and symbol
// prints as drawn.

#include <string>

#include "render/mono_image.h"

namespace tagpress {

struct TsplStock {
  double WidthMm = 0;
  double HeightMm = 0;
  double GapMm = 2;  // the gap between two labels on the roll
};

// SIZE, GAP, DIRECTION, CLS, the image as BITMAP (where a 0 bit prints a dot,
// the opposite of the image's own bits) and PRINT 1,copies; lines end in CR LF.
std::string TsplLabel(const TMonoImage& image, const TsplStock& stock, int copies);

// A length in millimetres as TSPL reads it: "." as the decimal point, at most
// two decimals, no trailing zeros.
std::string TsplMillimetres(double mm);

}  // namespace tagpress
