// The scan check on real labels: every symbology drawn at 203, 300 and 600
// dpi passes (read back by ZXing, or pattern checked where no reader here
// decodes it); a label damaged on purpose, a label clipped by its edge and a
// symbol carrying other data never pass.

#include "verify/scan_check.h"

#include <gtest/gtest.h>

#include "barcode/matrix_symbol.h"
#include "platform/text_codec.h"
#include "render/label_renderer.h"
#include "tests/verify/label_fixture.h"

namespace tagpress {
namespace {

using test_support::LabelBitmapAt;
using test_support::SymbolTemplate;

struct Case {
  int type;
  const char* digits;  // UTF-8
  ScanVerdict verdict;
  bool gs1 = false;
  bool check_character = false;  // Code 39 with its check character
};

constexpr ScanVerdict kRead = ScanVerdict::Read;
constexpr ScanVerdict kPattern = ScanVerdict::PatternChecked;

// One label of every symbology, each with data its standard allows.
const Case kCases[] = {
    /* 0 */ {bcCode_2_5_interleaved, "12345678", kRead},
    /* 1 */ {bcCode_2_5_industrial, "1234567", kPattern},
    /* 2 */ {bcCode_2_5_matrix, "1234567", kPattern},
    /* 3 */ {bcCode39, "ABC-123", kRead},
    /* 4 */ {bcCode39Extended, "Abc-12", kRead},
    /* 5 */ {bcCode128A, "ABC123", kRead},
    /* 6 */ {bcCode128B, "Hello-123", kRead},
    /* 7 */ {bcCode128C, "12345678", kRead},
    /* 8 */ {bcCode93, "CODE93", kRead},
    /* 9 */ {bcCode93Extended, "Code93x", kRead},
    /* 10 */ {bcCodeMSI, "1234567", kPattern},
    /* 11 */ {bcCodePostNet, "12345", kPattern},
    /* 12 */ {bcCodeCodabar, "12345", kRead},
    /* 13 */ {bcCodeEAN8, "1234567", kRead},
    /* 14 */ {bcCodeEAN13, "690123456789", kRead},
    /* 15 */ {bcCodeUPC_A, "03600029145", kRead},
    /* 16 */ {bcCodeUPC_E0, "123456", kRead},
    /* 17 */ {bcCodeUPC_E1, "123456", kRead},
    /* 18 */ {bcCodeUPC_Supp2, "12", kPattern},
    /* 19 */ {bcCodeUPC_Supp5, "52495", kPattern},
    /* 20 */ {bcCodeEAN128A, "0109501101530003", kRead},
    /* 21 */ {bcCodeEAN128B, "10ABC123", kRead},
    /* 22 */ {bcCodeEAN128C, "0109501101530003", kRead},
    /* 23 */ {bcQrCode, "tagpress 二维码", kRead},
    /* 24 */ {bcDataMatrix, "tagpress 2D", kRead},
    /* 25 */ {bcPdf417, "tagpress 2D", kRead},
    /* 26 */ {bcAztec, "tagpress 2D", kRead},
    /* 27 */ {bcHanXin, "tagpress 汉信码", kPattern},
    /* 28 */ {bcQrCode, "(01)09501101530003(10)AB12", kRead, true},
    /* 29 */ {bcDataMatrix, "(01)09501101530003(10)AB12", kRead, true},
    /* 30 */ {bcCode39, "ABC-123", kRead, false, true},
};

TBarcodeFile TemplateOf(const Case& c) {
  TBarcodeFile tpl = SymbolTemplate(c.type);
  tpl.SetBar2DGS1(c.gs1);
  tpl.SetBar2DModule(0.5);
  tpl.SetBarTextChecksum(c.check_character);
  return tpl;
}

ScanFinding Check(const TBarcodeFile& tpl, const std::string& digits, int dpi, int reduction = 0) {
  const std::unique_ptr<LabelBitmap> bitmap = LabelBitmapAt(tpl, dpi);
  TBarcode barcode;
  ScanCheckOptions options;
  options.DpiX = options.DpiY = dpi;
  options.BarWidthReduction = reduction;
  return CheckLabel(*bitmap, tpl, barcode, ExportRow{digits, "", ""}, options);
}

TEST(ScanCheckTest, ACorrectLabelOfEverySymbologyPassesAtEachResolution) {
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    for (const int dpi : {203, 300, 600}) {
      SCOPED_TRACE(::testing::Message() << "case " << i << " at " << dpi << " dpi");
      const ScanFinding finding = Check(TemplateOf(c), Utf8ToGbk(c.digits), dpi);
      EXPECT_EQ(finding.Verdict, c.verdict) << GbkToUtf8(finding.Why) << " read " << GbkToUtf8(finding.Read);
    }
  }
}

// Damage that no reader survives: the middle two fifths of the label
// inverted, across its whole height.
TMonoImage Damaged(TMonoImage image) {
  for (int y = 0; y < image.Height; ++y)
    for (int x = image.Width * 3 / 10; x < image.Width * 7 / 10; ++x) image.SetDark(x, y, !image.Dark(x, y));
  return image;
}

TEST(ScanCheckTest, ADamagedLabelIsNeverReportedAsPassed) {
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const TBarcodeFile tpl = TemplateOf(c);
    const std::string digits = Utf8ToGbk(c.digits);
    const std::unique_ptr<LabelBitmap> bitmap = LabelBitmapAt(tpl, 300);
    TBarcode barcode;
    const TEncodeReport drawn =
        DrawLabelImage(*bitmap, tpl, barcode, ExportRow{digits, "", ""}, 300, 300, true);
    ScanCheckOptions options;
    const TMonoImage intact = bitmap->Mono();
    ASSERT_EQ(CheckLabelImage(intact, tpl, barcode, digits, drawn, options).Verdict, c.verdict);
    EXPECT_EQ(CheckLabelImage(Damaged(intact), tpl, barcode, digits, drawn, options).Verdict,
              ScanVerdict::Failed);
  }
}

TEST(ScanCheckTest, ASymbolCutByTheLabelEdgeFails) {
  // Code 39 at a fixed module of 3 dots: 20 characters need about 60 mm at
  // 300 dpi, on a label of 40 mm.
  struct Clip {
    int type;
    const char* digits;
  };
  for (const Clip& clip : {Clip{bcCode39, "ABCDEFGHIJKLMNOPQRST"}, Clip{bcCodeMSI, "12345678901234567890"}}) {
    SCOPED_TRACE(clip.type);
    const ScanFinding finding = Check(SymbolTemplate(clip.type, 40, 3), clip.digits, 300);
    EXPECT_EQ(finding.Verdict, ScanVerdict::Failed);
    EXPECT_TRUE(finding.Read.empty());
  }
}

TEST(ScanCheckTest, ASymbolCarryingOtherDataFails) {
  // The image of one record checked as if it were drawn for another.
  const TBarcodeFile tpl = SymbolTemplate(bcCode128B);
  const std::unique_ptr<LabelBitmap> bitmap = LabelBitmapAt(tpl, 300);
  TBarcode barcode;
  const TEncodeReport drawn =
      DrawLabelImage(*bitmap, tpl, barcode, ExportRow{"LOT-0001", "", ""}, 300, 300, true);
  TEncodeReport other = drawn;
  other.Encoded = "LOT-0002";
  const ScanFinding finding =
      CheckLabelImage(bitmap->Mono(), tpl, barcode, "LOT-0002", other, ScanCheckOptions{});
  EXPECT_EQ(finding.Verdict, ScanVerdict::Failed);
  EXPECT_EQ(finding.Read, "LOT-0001");
}

TEST(ScanCheckTest, PatternCheckedSymbolsDrawnForOtherDataFail) {
  struct Case2 {
    int type;
    const char* drawn;
    const char* meant;
    int module;  // dots; 0: fitted to the label
  };
  // At a module of one dot a wide element is one dot wider than a narrow
  // one: the runs must match to the dot.
  for (const Case2& c :
       {Case2{bcCodeMSI, "1234567", "1234568", 0}, Case2{bcCodePostNet, "12345", "12346", 0},
        Case2{bcCode_2_5_industrial, "1234567", "7654321", 0}, Case2{bcHanXin, "ABC", "ABD", 0},
        Case2{bcCodeMSI, "1234567", "7654321", 1}, Case2{bcCode_2_5_matrix, "1234", "4321", 1}}) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.meant);
    const TBarcodeFile tpl = SymbolTemplate(c.type, 90, c.module);
    const std::unique_ptr<LabelBitmap> bitmap = LabelBitmapAt(tpl, 300);
    TBarcode barcode;
    const TEncodeReport drawn =
        DrawLabelImage(*bitmap, tpl, barcode, ExportRow{c.drawn, "", ""}, 300, 300, true);
    // The barcode object as the renderer leaves it for the meant data.
    TBarcode meant;
    const std::unique_ptr<LabelBitmap> scratch = LabelBitmapAt(tpl, 300);
    const TEncodeReport meant_report =
        DrawLabelImage(*scratch, tpl, meant, ExportRow{c.meant, "", ""}, 300, 300, true);
    EXPECT_EQ(CheckLabelImage(bitmap->Mono(), tpl, meant, c.meant, meant_report, ScanCheckOptions{}).Verdict,
              ScanVerdict::Failed);
  }
}

TEST(ScanCheckTest, EveryRowIsCheckedOnAllWorkersAndFailuresNameTheirRecords) {
  // Code 39 at a fixed module: record 3's long data does not fit the label;
  // record 5 is blank and draws nothing.
  const TBarcodeFile tpl = SymbolTemplate(bcCode39, 40, 3);
  std::vector<ExportRow> rows;
  for (int k = 1; k <= 12; ++k) rows.push_back({"A" + std::to_string(k), "", ""});
  rows[2].Digits = "ABCDEFGHIJKLMNOPQRST";
  rows[4].Digits = "";
  test_support::EnsureGuiApplication();
  for (const int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    ScanCheckOptions options;
    options.Workers = workers;
    const ScanCheckReport report = CheckLabels(rows, tpl, QtLabelBitmapFactory(), options);
    EXPECT_EQ(report.Checked, 11);
    EXPECT_EQ(report.Read, 10);
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_EQ(report.Failures[0].Record, 3);
    EXPECT_EQ(GbkToUtf8(ScanFailureText(report.Failures[0])),
              "第 3 条记录：数据 \"ABCDEFGHIJKLMNOPQRST\"，读出 unreadable，读不出条码");
  }
}

TEST(ScanCheckTest, EveryBlockOfALabelIsRead) {
  struct Blocks {
    int type;
    const char* digits;
    int count;
    int direction;  // 0: stacked, 1: side by side
  };
  for (const Blocks b : {Blocks{bcCodeEAN13, "690123456789", 2, 0}, Blocks{bcCodeEAN13, "690123456789", 2, 1},
                         Blocks{bcCode128B, "LOT-0001", 3, 0}, Blocks{bcQrCode, "tagpress", 2, 1}}) {
    SCOPED_TRACE(::testing::Message() << b.type << " x " << b.count << " direction " << b.direction);
    TBarcodeFile tpl = SymbolTemplate(b.type, 120);
    tpl.SetLabelHeight(60);
    tpl.SetBarHeight(12);
    tpl.SetBarNumInOne(b.count);
    tpl.SetLabelPutDirection(b.direction);
    const ScanFinding finding = Check(tpl, b.digits, 300);
    EXPECT_EQ(finding.Verdict, ScanVerdict::Read) << GbkToUtf8(finding.Why);
  }
}

TEST(ScanCheckTest, ALabelShowingTheFailureTextFails) {
  const ScanFinding finding = Check(SymbolTemplate(bcCodeEAN13), "12AB", 300);
  EXPECT_EQ(finding.Verdict, ScanVerdict::Failed);
}

}  // namespace
}  // namespace tagpress
