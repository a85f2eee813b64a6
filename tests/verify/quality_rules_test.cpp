// Each quality rule: a template that breaks it and one that does not, at a
// device resolution.

#include "verify/quality_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "barcode/matrix_symbol.h"
#include "platform/text_codec.h"
#include "tests/verify/label_fixture.h"

namespace tagpress {
namespace {

struct Case {
  const char* what;
  int type;
  const char* digits;
  int dpi;
  double label_width_mm;
  int module;  // dots; 0: fitted to the label
  double bar_height_mm;
  double module_2d_mm;
  QualityRule rule;
  bool broken;
};

constexpr auto kX = QualityRule::XDimension;
constexpr auto kQuiet = QualityRule::QuietZone;
constexpr auto kHeight = QualityRule::BarHeight;

const Case kCases[] = {
    // EAN/UPC: X at least 0.264 mm; 2 dots at 203 dpi are 0.250 mm, 3 dots 0.375 mm.
    {"EAN-13 X 0.250 mm", bcCodeEAN13, "690123456789", 203, 60, 2, 25, 0, kX, true},
    {"EAN-13 X 0.375 mm", bcCodeEAN13, "690123456789", 203, 60, 3, 25, 0, kX, false},
    {"UPC-A X 0.254 mm", bcCodeUPC_A, "03600029145", 300, 60, 3, 25, 0, kX, true},
    {"UPC-A X 0.339 mm", bcCodeUPC_A, "03600029145", 300, 60, 4, 25, 0, kX, false},
    // GS1-128: X at least 0.250 mm; 2 dots at 300 dpi are 0.169 mm.
    {"GS1-128 X 0.169 mm", bcCodeEAN128C, "0109501101530003", 300, 90, 2, 25, 0, kX, true},
    {"GS1-128 X 0.254 mm", bcCodeEAN128C, "0109501101530003", 300, 90, 3, 25, 0, kX, false},
    // Code 39: X at least 0.191 mm.
    {"Code 39 X 0.085 mm", bcCode39, "ABC123", 300, 90, 1, 25, 0, kX, true},
    {"Code 39 X 0.254 mm", bcCode39, "ABC123", 300, 90, 3, 25, 0, kX, false},
    // QR Code: module at least 0.254 mm; 0.2 mm is 2 dots at 300 dpi.
    {"QR module 0.169 mm", bcQrCode, "tagpress", 300, 60, 0, 25, 0.2, kX, true},
    {"QR module 0.508 mm", bcQrCode, "tagpress", 300, 60, 0, 25, 0.5, kX, false},
    // EAN-13 at 3 dots (203 dpi) is 285 dots wide: a 37 mm label (295 dots)
    // leaves 5 dots each side, under 2 modules of the 11 asked.
    {"EAN-13 on a 37 mm label", bcCodeEAN13, "690123456789", 203, 37, 3, 25, 0, kQuiet, true},
    {"EAN-13 on a 60 mm label", bcCodeEAN13, "690123456789", 203, 60, 3, 25, 0, kQuiet, false},
    // Code 128 at 3 dots on 300 dpi: 10 modules of quiet zone are 2.54 mm.
    {"Code 128 on a tight label", bcCode128B, "LOT-0001", 300, 25, 3, 25, 0, kQuiet, true},
    {"Code 128 on a wide label", bcCode128B, "LOT-0001", 300, 60, 3, 25, 0, kQuiet, false},
    // EAN-13 at X 0.375 mm: 22.85 mm × 0.375 / 0.33 × 80 % = 20.77 mm.
    {"EAN-13 bars 15 mm", bcCodeEAN13, "690123456789", 203, 60, 3, 15, 0, kHeight, true},
    {"EAN-13 bars 25 mm", bcCodeEAN13, "690123456789", 203, 60, 3, 25, 0, kHeight, false},
    // Code 39: at least 6.35 mm and 15 % of the symbol's length.
    {"Code 39 bars 5 mm", bcCode39, "ABC123", 300, 90, 3, 5, 0, kHeight, true},
    {"Code 39 bars 8 mm", bcCode39, "ABC123", 300, 90, 3, 8, 0, kHeight, false},
};

TEST(QualityRulesTest, EachRuleWarnsOnlyWhenBroken) {
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(::testing::Message() << i << ": " << c.what);
    TBarcodeFile tpl = test_support::SymbolTemplate(c.type, c.label_width_mm, c.module);
    tpl.SetBarHeight(c.bar_height_mm);
    if (c.module_2d_mm > 0) tpl.SetBar2DModule(c.module_2d_mm);
    TBarcode barcode;
    const std::vector<QualityWarning> warnings = CheckLabelQuality(tpl, barcode, c.digits, c.dpi, c.dpi);
    const bool warned = std::any_of(warnings.begin(), warnings.end(),
                                    [&](const QualityWarning& warning) { return warning.Rule == c.rule; });
    std::string texts;
    for (const QualityWarning& warning : warnings) texts += GbkToUtf8(warning.Text) + "\n";
    EXPECT_EQ(warned, c.broken) << texts;
  }
}

TEST(QualityRulesTest, AWarningNamesTheRuleTheMeasuredValueAndTheFigure) {
  TBarcodeFile tpl = test_support::SymbolTemplate(bcCodeEAN13, 60, 2);
  tpl.SetBarHeight(25);
  TBarcode barcode;
  const std::vector<QualityWarning> warnings = CheckLabelQuality(tpl, barcode, "690123456789", 203, 203);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(GbkToUtf8(warnings[0].Text),
            "X 尺寸：EAN-13 的 X 尺寸 0.250 mm（2 点）小于最小值 0.264 mm（ISO/IEC 15420）");
}

// The wide-to-narrow rule on element widths in dots: 2.0 to 3.0 for the
// two-width symbologies, nothing for the others.
TEST(QualityRulesTest, WideToNarrowRatioOutsideTwoToThreeWarns) {
  struct RatioCase {
    int type;
    int wide, narrow;
    bool warns;
  };
  const RatioCase cases[] = {
      {bcCode39, 2, 1, false},           {bcCode39, 3, 1, false},
      {bcCode39, 5, 2, false},           {bcCode39, 7, 2, true},
      {bcCode39, 3, 2, true},            {bcCode39Extended, 4, 1, true},
      {bcCode_2_5_interleaved, 1, 1, true}, {bcCode_2_5_interleaved, 6, 3, false},
      {bcCode_2_5_industrial, 10, 3, true}, {bcCode_2_5_matrix, 9, 4, false},
      {bcCodeCodabar, 5, 3, true},       {bcCodeCodabar, 8, 3, false},
      {bcCodeEAN13, 7, 1, false},        {bcCode128B, 7, 1, false},
  };
  for (const RatioCase& c : cases) {
    const std::optional<QualityWarning> warning = WideNarrowRatioWarning(c.type, c.wide, c.narrow);
    EXPECT_EQ(warning.has_value(), c.warns) << c.type << ": " << c.wide << " : " << c.narrow;
    if (warning) {
      EXPECT_EQ(warning->Rule, QualityRule::WideNarrowRatio);
    }
  }
  EXPECT_EQ(GbkToUtf8(WideNarrowRatioWarning(bcCode39, 7, 2)->Text),
            "宽窄比：Code 39 的宽窄比 3.50（7 : 2 点）不在 2.0 到 3.0 之间（ISO/IEC 16388）");
}

// Why no template breaks the rule: the wide element is the ratio, held to
// 2.0 to 3.0, times the narrow one rounded to whole dots, and 2 × and 3 ×
// a whole number of dots are whole dots; at every module, resolution and
// asked ratio the drawn elements stay in the range.
TEST(QualityRulesTest, NoTemplateDrawsAWideToNarrowRatioOutsideTheRange) {
  const struct {
    int type;
    const char* digits;
  } symbols[] = {{bcCode_2_5_interleaved, "12345678"}, {bcCode_2_5_industrial, "1234567"},
                 {bcCode_2_5_matrix, "1234567"},       {bcCode39, "ABC-123"},
                 {bcCode39Extended, "Abc-12"},         {bcCodeCodabar, "12345"}};
  for (const auto& symbol : symbols)
    for (const int dpi : {203, 300, 600})
      for (int module = 1; module <= 4; ++module)
        for (const double asked : {1.0, 2.25, 2.5, 2.75, 4.0}) {
          SCOPED_TRACE(::testing::Message() << symbol.type << " at " << dpi << " dpi, " << module
                                            << " dots, ratio " << asked);
          TBarcodeFile tpl = test_support::SymbolTemplate(symbol.type, 200, module);
          TBarcode barcode;
          barcode.SetRatio(asked);
          const std::vector<QualityWarning> warnings = CheckLabelQuality(tpl, barcode, symbol.digits, dpi, dpi);
          EXPECT_EQ(barcode.ModuleWidth(1), module);
          const double drawn = static_cast<double>(barcode.ModuleWidth(2)) / barcode.ModuleWidth(1);
          EXPECT_GE(drawn, 2.0);
          EXPECT_LE(drawn, 3.0);
          EXPECT_TRUE(std::none_of(warnings.begin(), warnings.end(), [](const QualityWarning& warning) {
            return warning.Rule == QualityRule::WideNarrowRatio;
          }));
        }
}

}  // namespace
}  // namespace tagpress
