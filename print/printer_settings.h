#pragma once
// What tagpress keeps per printer (by its name): where and how large its
// pages land, how much its ink spreads, and the language of a label printer.

#include <string>

namespace tagpress {

enum class PrinterLanguage { Driver, Zpl, Tspl };

struct TPrinterSettings {
  // Calibration: every page printed on the printer is moved by the offsets
  // and scaled about its top left corner.
  double OffsetXMm = 0;       // -20 to 20, positive to the right
  double OffsetYMm = 0;       // -20 to 20, positive downwards
  double ScalePercent = 100;  // 90 to 110
  // Every bar narrower, every space wider by this many dots (0 to 3).
  int BarWidthReduction = 0;
  // A label printer spoken to in its own language, at its resolution
  // (203, 300 or 600 dpi); Driver prints through the printer's driver.
  PrinterLanguage Language = PrinterLanguage::Driver;
  int LanguageDpi = 203;

  bool operator==(const TPrinterSettings&) const = default;
};

}  // namespace tagpress
