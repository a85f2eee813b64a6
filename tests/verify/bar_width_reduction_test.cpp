// Bar width reduction: every bar narrower by the printer's dots, every space
// wider by as many, the symbol as wide as before, and still read back.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/text_codec.h"
#include "tests/verify/label_fixture.h"
#include "verify/scan_check.h"

namespace tagpress {
namespace {

using test_support::LabelBitmapAt;
using test_support::SymbolTemplate;

// The dark runs (left edge, width) of the image's row y.
std::vector<std::pair<int, int>> DarkRuns(const TMonoImage& image, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.Width;) {
    if (!image.Dark(x, y)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < image.Width && image.Dark(x, y)) ++x;
    runs.emplace_back(start, x - start);
  }
  return runs;
}

struct Drawn {
  TMonoImage image;
  int symbol_width;
  ScanVerdict verdict;
  std::string why;
};

Drawn DrawAt203(const TBarcodeFile& tpl, int reduction) {
  const std::unique_ptr<LabelBitmap> bitmap = LabelBitmapAt(tpl, 203);
  TBarcode barcode;
  ScanCheckOptions options;
  options.DpiX = options.DpiY = 203;
  options.BarWidthReduction = reduction;
  const ScanFinding finding = CheckLabel(*bitmap, tpl, barcode, ExportRow{"690123456789", "", ""}, options);
  return {bitmap->Mono(), barcode.Width(), finding.Verdict, GbkToUtf8(finding.Why) + " " + finding.Read};
}

TEST(BarWidthReductionTest, BarsLoseTheirDotsToTheSpacesAndTheSymbolKeepsItsWidth) {
  // EAN-13 at a fixed module: a 3-dot module narrowed by 1 dot still reads
  // from the image itself; the heavier reductions count on the printer's ink
  // spreading them back.
  struct Case {
    int module;
    int reduction;
    bool read_from_image;
  };
  for (const Case c : {Case{3, 1, true}, Case{3, 2, false}, Case{2, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << "module " << c.module << ", reduction " << c.reduction);
    const TBarcodeFile tpl = SymbolTemplate(bcCodeEAN13, 60, c.module);
    const Drawn plain = DrawAt203(tpl, 0);
    const Drawn narrowed = DrawAt203(tpl, c.reduction);
    EXPECT_EQ(narrowed.symbol_width, plain.symbol_width);
    if (c.read_from_image) {
      EXPECT_EQ(narrowed.verdict, ScanVerdict::Read) << narrowed.why;
    }
    const int row = plain.image.Height / 2;
    const auto before = DarkRuns(plain.image, row);
    const auto after = DarkRuns(narrowed.image, row);
    ASSERT_EQ(before.size(), 30u);  // EAN-13 has 30 bars
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i].first, before[i].first);                  // every bar starts where it did
      EXPECT_EQ(after[i].second, before[i].second - c.reduction);  // and ends sooner
    }
  }
}

TEST(BarWidthReductionTest, ABarKeepsAtLeastOneDot) {
  const TBarcodeFile tpl = SymbolTemplate(bcCodeEAN13, 60, 1);
  const Drawn narrowed = DrawAt203(tpl, 3);
  for (const auto& [left, width] : DarkRuns(narrowed.image, narrowed.image.Height / 2)) EXPECT_EQ(width, 1);
}

}  // namespace
}  // namespace tagpress
