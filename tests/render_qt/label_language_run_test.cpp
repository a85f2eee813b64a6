// Labels in a printer language are drawn as the printer's settings ask: a
// printer whose ink spreads gets every bar narrower by its reduction.

#include "print/label_language_run.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>

#include "render/qt/qt_label_bitmap.h"

namespace tagpress {
namespace {

// The dots a TSPL label prints: its BITMAP's 0 bits (TSPL's 0 is a dot).
int TsplDots(const std::string& label) {
  const size_t command = label.find("BITMAP ");
  if (command == std::string::npos) return -1;
  int x = 0, y = 0, width_bytes = 0, height = 0, mode = 0;
  if (std::sscanf(label.c_str() + command, "BITMAP %d,%d,%d,%d,%d,", &x, &y, &width_bytes, &height, &mode) !=
      5)
    return -1;
  size_t data = command;
  for (int commas = 0; commas < 5; ++commas) data = label.find(',', data) + 1;
  int dots = 0;
  for (int i = 0; i < width_bytes * height; ++i)
    dots += 8 - std::popcount(static_cast<unsigned char>(label.at(data + i)));
  return dots;
}

TEST(LabelLanguageRun, NarrowsTheBarsByThePrintersReduction) {
  TBarcodeFile tpl;
  tpl.SetBarType(bcCodeEAN13);
  tpl.SetBarAutoModul(false);
  tpl.SetBarModul(3);
  tpl.SetUpText("");
  tpl.SetDownText("");
  tpl.SetBarTextVisible(false);
  TBarcode barcode;
  TPrinterSettings printer;
  printer.Language = PrinterLanguage::Tspl;
  int dots[2] = {};
  for (int reduction : {0, 1}) {
    LabelLanguageRun run;
    run.Template = &tpl;
    run.Barcode = &barcode;
    run.Job = LabelLanguageJobOf(tpl, printer, "TSC");
    run.CreateBitmap = QtLabelBitmapFactory();
    run.BarWidthReduction = reduction;
    run.Send = [&](int, std::string_view bytes, const TEncodeReport&) {
      dots[reduction] = TsplDots(std::string(bytes));
    };
    WriteLabelsInLanguage({ExportRow{"690123456789", "", ""}}, run);
  }
  ASSERT_GT(dots[0], 0);
  // Bars of one to four 3-dot modules each lose one dot in every row: a
  // twelfth to a third of the ink, the guard bars' tails included.
  EXPECT_LT(dots[1], dots[0] * 11 / 12);
  EXPECT_GT(dots[1], dots[0] * 2 / 3);
}

}  // namespace
}  // namespace tagpress
