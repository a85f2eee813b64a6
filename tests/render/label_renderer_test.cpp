/*
 * Checks label drawing against a recording surface with simple text metrics: a byte is half the
 * font height wide, rounded down. Dot conversion and digit preparation are tested on their own;
 * the DrawLabelTest fixture then draws an EAN-13 label of 472 x 354 dots at 300 dpi with its
 * origin at (1, 1) and reads back the polygons, texts, rectangles and lines recorded.
 * DrawMatrixLabelTest reuses that fixture for a QR code and rebuilds the module grid from the
 * filled rectangles. Expected positions are worked out with the same integer arithmetic, as traced
 * in the tests' comments.
 */
#include "render/label_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "barcode/matrix_symbol.h"
#include "platform/recording_surface.h"
#include "platform/text_codec.h"
#include "render/dots.h"
#include "template/key_ranges.h"

namespace tagpress {
namespace {

// Dots are mm x dpi / 25.4 rounded to the nearest integer with halves to even: 96 dpi and 1 mm
// give 3.78, so 4; at 254 dpi each 0.1 mm is one dot, so 0.05 mm is exactly 0.5 and goes to 0
// while 0.15 mm goes to 2.
TEST(DotsFromMm, RoundsHalvesToEven) {
  EXPECT_EQ(DotsFromMm(300, 25.4), 300);
  EXPECT_EQ(DotsFromMm(96, 1), 4);
  EXPECT_EQ(DotsFromMm(600, 10), 236);
  EXPECT_EQ(DotsFromMm(300, 0.2), 2);
  EXPECT_EQ(DotsFromMm(254, 0.05), 0);  // 0.5 rounds to 0
  EXPECT_EQ(DotsFromMm(254, 0.15), 2);  // 1.5 rounds to 2
}

// Retail numbers are trimmed of surrounding blanks, padded with zeros to their data length and
// given their computed check digit in place of any given one; Code 39 gains its check character,
// and Code 128B passes through untouched, blanks included.
TEST(PrepareDigits, CompletesRetailNumbersAndCode39) {
  struct Case {
    int type;
    std::string digits, shown;
  };
  const Case cases[] = {
      {bcCodeEAN13, "690123456789", "6901234567892"},
      {bcCodeEAN13, "69012", "6901200000002"},
      {bcCodeEAN13, "6901234567899", "6901234567892"},  // a wrong check digit is replaced
      {bcCodeEAN13, " 690123456789", "6901234567892"},  // blanks around the digits are dropped
      {bcCodeEAN13, "\t690123456789\r", "6901234567892"},
      {bcCodeEAN8, "1234567", "12345670"},
      {bcCodeUPC_A, "03600029145", "036000291452"},
      {bcCodeUPC_E0, "123456", "1234565"},  // check digit of 01234500006
      {bcCode39, "AB", "ABL"},
      {bcCode128B, " ab ", " ab "},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PrepareDigits(cases[i].type, cases[i].digits), cases[i].shown);
  }
}

// A label on a recording surface.
class DrawLabelTest : public ::testing::Test {
 protected:
  // EAN-13 bars centred, no upper or lower text and the origin at (1, 1), so every expected
  // coordinate is 1 plus an offset.
  DrawLabelTest() : surface_(300) {
    tpl_.SetBarType(bcCodeEAN13);
    tpl_.SetBarAlignment(2);
    tpl_.SetUpText("");
    tpl_.SetDownText("");
    rec_.Left = 1;
    rec_.Top = 1;
    rec_.DpiX = 300;
    rec_.DpiY = 300;
    rec_.Digits = "690123456789";
  }

  // Clears the recorded calls first so each Draw is checked alone; barcode_ keeps whatever the
  // last draw set on it.
  void Draw(bool show_origin = false) {
    surface_.ClearCalls();
    DrawLabel(barcode_, tpl_, surface_, rec_, show_origin);
  }

  std::vector<SurfaceCall> Calls(SurfaceCallKind kind) const { return surface_.CallsOf(kind); }

  // Left and right edge of all bars drawn.
  std::pair<int, int> BarExtent() const {
    // Starting from the extreme ints lets the first point set both ends; with no polygons the pair
    // stays at the extremes.
    int left = INT32_MAX, right = INT32_MIN;
    for (const SurfaceCall& call : Calls(SurfaceCallKind::Polygon))
      for (const Point& p : call.Points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
      }
    return {left, right};
  }

  TBarcodeFile tpl_;
  TBarcode barcode_;
  RecordingSurface surface_;
  TtgpDrawRec rec_;
};

TEST_F(DrawLabelTest, AutomaticModuleFillsTheLabelLessItsGaps) {
  Draw();
  // W = 472, dx(4 mm) = 47: module (472 - 47) div 95 = 4, width 380, left 1 + 46.
  EXPECT_EQ(barcode_.Modul(), 4);
  EXPECT_EQ(barcode_.Width(), 380);
  EXPECT_EQ(barcode_.Left(), 1 + 46);
  EXPECT_EQ(barcode_.Text(), "6901234567892");
  EXPECT_EQ(BarExtent(), std::make_pair(47, 47 + 380 - 1));
  tpl_.SetBarAlignment(0);
  Draw();
  EXPECT_EQ(barcode_.Left(), 1 + 24);  // left: dx(BarGap) from the edge
  tpl_.SetBarAlignment(1);
  Draw();
  EXPECT_EQ(barcode_.Left() + 380, 1 + 472 - 24);  // right: ends dx(BarGap) before the edge
}

// With no digits nothing at all is recorded, neither the upper text nor the origin mark.
TEST_F(DrawLabelTest, EmptyDigitsDrawNothing) {
  rec_.Digits = "";
  rec_.UpText = "x";
  Draw(true);
  EXPECT_TRUE(surface_.Calls().empty());
}

// Code 128C carries digits only, so 12AB fails: the label holds just the red message, no bars, and
// the barcode's text is left empty.
TEST_F(DrawLabelTest, UnencodableDigitsShowTheMessage) {
  tpl_.SetBarType(bcCode128C);
  rec_.Digits = "12AB";
  rec_.UpText = "upper";
  Draw();
  const auto texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, GBK("条码数字不符合规范"));
  EXPECT_EQ(texts[0].State.Font.Color, kColorRed);
  // Centred in the 472 x 354 label: 宋体 9 points at 300 dpi is 38 dots high,
  // its 18 bytes 19 dots wide each (342).
  EXPECT_EQ(texts[0].Points[0], (Point{1 + (472 - 342) / 2, 1 + (354 - 38) / 2}));
  EXPECT_TRUE(Calls(SurfaceCallKind::Polygon).empty());
  EXPECT_EQ(barcode_.Text(), "");
}

TEST_F(DrawLabelTest, OriginMarkOnlyAwayFromTheCorner) {
  Draw(true);
  EXPECT_TRUE(Calls(SurfaceCallKind::LineTo).empty());
  rec_.Left = 5;
  Draw(true);
  const auto lines = Calls(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[0], (Point{5, 1}));
  EXPECT_EQ(lines[0].Points[1], (Point{9, 1}));
  EXPECT_EQ(lines[0].State.Pen.Color, kColorBlue);
}

TEST_F(DrawLabelTest, StackedBlocksHaveCellsAndSeparators) {
  tpl_.SetBarNumInOne(3);
  tpl_.SetLabelPutDirection(0);
  Draw();
  const int h = DotsFromMm(300, 30) / 3;  // 354 / 3 = 118
  const auto lines = Calls(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[0], (Point{1, 1 + h}));
  EXPECT_EQ(lines[0].Points[1], (Point{1 + 472, 1 + h}));
  EXPECT_EQ(lines[1].Points[0].Y, 1 + 2 * h);
  EXPECT_EQ(lines[0].State.Pen.Style, PenStyle::Dot);
  EXPECT_EQ(lines[0].State.Pen.Width, 2);
  EXPECT_EQ(lines[0].State.Pen.Color, kColorGray);
  tpl_.SetPrintInternalLine(false);
  Draw();
  EXPECT_TRUE(Calls(SurfaceCallKind::LineTo).empty());
}

// Upper text splits at blanks into one line per word, each one font height below the last; a
// quoted text stays a single line and loses its quotes.
TEST_F(DrawLabelTest, TextLinesAlignAndSplitAtUnquotedBlanks) {
  tpl_.SetBarTextVisible(false);
  tpl_.SetUpTextAlignment(1);
  rec_.UpText = "one line";
  Draw();
  auto texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 2u);
  // 9 points at 300 dpi: 38 dots high, 19 wide per byte; "line" ends 4 + dx(2) = 28 before the edge.
  EXPECT_EQ(texts[1].Text, "line");
  EXPECT_EQ(texts[1].Points[0].X + 4 * 19, 1 + 472 - 4 - 24);
  EXPECT_EQ(texts[1].Points[0].Y, texts[0].Points[0].Y + 38);
  rec_.UpText = "\"one line\"";
  Draw();
  texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "one line");
}

TEST_F(DrawLabelTest, BlockIsCentredVertically) {
  tpl_.SetBarTextVisible(false);
  tpl_.SetBarHeight(10);  // 118 dots
  rec_.UpText = "up";
  rec_.DownText = "down";
  Draw();
  const auto texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 2u);
  // T = 38 + dy(1) + 118 + dy(1) + 38 = 38 + 12 + 118 + 12 + 38 = 218; H = 354.
  const int top = 1 + (354 - 218) / 2;
  EXPECT_EQ(texts[0].Points[0].Y, top);
  EXPECT_EQ(barcode_.Top(), top + 38 + 12);
  EXPECT_EQ(texts[1].Points[0].Y, top + 38 + 12 + 118 + 12);
}

// With auto adjust the leftover bar width is shared by the 3 gaps between 4 bytes; since the
// spacing follows every byte, the start adds one extra back into the width before centring, so the
// row is centred without its trailing spacing.
TEST_F(DrawLabelTest, AutoSpacingSpreadsDigitsUnderTheBars) {
  tpl_.SetBarType(bcCode128B);
  tpl_.SetBarTextAutoAdjust(true);
  rec_.Digits = "AB12";
  Draw();
  auto texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  const int bar_width = barcode_.Width();
  const int text_width = 4 * 16;  // 8 points at 300 dpi: 33 dots high, 16 wide per byte
  const int extra = (bar_width - text_width) / 3;
  EXPECT_EQ(texts[0].ExtraSpacing, extra);
  EXPECT_EQ(texts[0].Points[0].X, barcode_.Left() + (bar_width - (text_width + 4 * extra) + extra) / 2);
  // The extra spacing applies only to that text; the surface is back to 0 afterwards.
  EXPECT_EQ(surface_.ExtraSpacing(), 0);

  // Digits wider than the bars: no extra spacing, centred, overhanging both ends.
  tpl_.SetBarAutoModul(false);
  tpl_.SetBarModul(1);
  rec_.Digits = "ABCDEFGH";
  Draw();
  texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].ExtraSpacing, 0);
  EXPECT_EQ(texts[0].Points[0].X, barcode_.Left() + (barcode_.Width() - 8 * 16) / 2);
}

// At module 4 from left 47 the leading 6 sits outside, two modules plus one 16-dot byte before the
// bars; each six-digit group fills a box between the guard bars, from module 4 to 46 and from 50,
// with the 42-module width less six bytes shared by five gaps.
TEST_F(DrawLabelTest, Ean13DigitsSitInBoxesUnderTheBars) {
  Draw();
  const int m = 4, left = 47;
  const auto outside = Calls(SurfaceCallKind::TextOut);
  const auto boxes = Calls(SurfaceCallKind::TextRect);
  ASSERT_EQ(outside.size(), 1u);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(outside[0].Text, "6");
  EXPECT_EQ(outside[0].Points[0].X, left - 2 * m - 16);
  EXPECT_EQ(boxes[0].Text, "901234");
  EXPECT_EQ(boxes[0].Area.Left, left + 4 * m);
  EXPECT_EQ(boxes[0].Area.Right, left + 46 * m);
  EXPECT_EQ(boxes[1].Text, "567892");
  EXPECT_EQ(boxes[1].Area.Left, left + 50 * m);
  // Top of the digits: the bars' bottom less R(33 / 3) = 11.
  EXPECT_EQ(boxes[0].Area.Top, barcode_.Top() + barcode_.Height() - 11);
  EXPECT_EQ(boxes[0].ExtraSpacing, (42 * m - 6 * 16) / 5);
}

// The text under the bars is the encoded text inside the decorations, so check characters, padding
// and characters a code set cannot carry show as the bars hold them.
TEST_F(DrawLabelTest, CheckCharactersShownAsEncoded) {
  struct Case {
    int type;
    bool checksum;
    std::string digits, shown;
  };
  const Case cases[] = {
      {bcCode39, true, "AB", "<ABL>"},  // 10 + 11 = 21: L
      {bcCode39, false, "AB", "<AB>"},
      {bcCode128B, true, "ab1", "<ab1>"},  // Code 128 digits stay as they are
      // The digits under the bars are those the bars carry.
      {bcCode_2_5_interleaved, false, "1234567", "<01234567>"},  // completed with a leading zero
      {bcCode128C, false, "12345", "<012345>"},
      {bcCode128A, false, "Ab", "<A >"},  // no lower case in code set A: a space
      {bcCode39, false, "a*B", "<B>"},    // not Code 39 data: dropped
  };
  tpl_.SetBarTextLeftDecorate("<");
  tpl_.SetBarTextRightDecorate(">");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    tpl_.SetBarType(cases[i].type);
    tpl_.SetBarTextChecksum(cases[i].checksum);
    rec_.Digits = cases[i].digits;
    Draw();
    const auto texts = Calls(SurfaceCallKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, cases[i].shown);
    EXPECT_EQ("<" + barcode_.EncodedText() + ">", cases[i].shown);
  }
}

// Changed means the bars carry other digits than given beyond the check digit a retail number
// needs: 12 EAN-13 digits completed with their check digit count as unchanged, while padding,
// cutting or replacing a check digit count as changed. Failed is set only when nothing can be
// encoded; no digits at all is neither.
TEST(EncodeLabelDigits, ReportsDigitsTheLabelCannotCarryAsGiven) {
  struct Case {
    int type;
    std::string digits, encoded;
    bool changed, failed;
  };
  const std::string hundred(100, '7');
  const Case cases[] = {
      /* 0 */ {bcCodeEAN13, "690123456789", "6901234567892", false, false},
      /* 1 */ {bcCodeEAN13, "6901234567892", "6901234567892", false, false},
      /* 2 */ {bcCodeEAN13, "69012345678921", "6901234567892", true, false},  // cut
      /* 3 */ {bcCodeEAN13, "6901234567890", "6901234567892", true, false},   // check digit replaced
      /* 4 */ {bcCodeEAN13, hundred, "7777777777772", true, false},  // 12 of 100 and their check digit
      /* 5 */ {bcCodeEAN13, "1", "1000000000009", true, false},      // completed
      /* 6 */ {bcCodeEAN13, "69O1234567892", "", false, true},       // a letter O
      /* 7 */ {bcCode_2_5_interleaved, "1234567", "01234567", true, false},
      /* 8 */ {bcCode_2_5_interleaved, "12345678", "12345678", false, false},
      /* 9 */ {bcCodeUPC_E0, "123456", "1234565", false, false},
      /* 10 */ {bcCode128B, "", "", false, false},  // no label at all
  };
  TBarcode barcode;
  TBarcodeFile tpl;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    tpl.SetBarType(cases[i].type);
    const TEncodeReport report = EncodeLabelDigits(barcode, tpl, cases[i].digits);
    EXPECT_EQ(report.Encoded, cases[i].encoded);
    EXPECT_EQ(report.Changed(), cases[i].changed);
    EXPECT_EQ(report.Failed, cases[i].failed);
  }
}

// DrawLabel reports the digits given and those the bars carry; a wrong check digit gives a changed
// report, and letters give a failed one while the message is drawn.
TEST_F(DrawLabelTest, ReturnsWhatTheBarsCarry) {
  rec_.Digits = "6901234567890";
  Draw();
  TEncodeReport report = DrawLabel(barcode_, tpl_, surface_, rec_, false);
  EXPECT_EQ(report.Given, "6901234567890");
  EXPECT_EQ(report.Encoded, "6901234567892");
  EXPECT_TRUE(report.Changed());
  rec_.Digits = "ABC";
  report = DrawLabel(barcode_, tpl_, surface_, rec_, false);
  EXPECT_TRUE(report.Failed);  // the label shows the failure text
}

// Side by side each cell is 472 / 3 = 157 dots, room only for module 1, so each 95-dot symbol is
// centred in its own cell. Each block has two digit boxes, the first starting 4 modules after its
// bars, and vertical separators run the full 354-dot height at each inner cell edge.
TEST_F(DrawLabelTest, SideBySideBlocksHaveCellsAndSeparators) {
  tpl_.SetBarNumInOne(3);
  tpl_.SetLabelPutDirection(1);
  Draw();
  const int w = 472 / 3;  // 157: module (157 - 47) div 95 = 1
  EXPECT_EQ(barcode_.Modul(), 1);
  EXPECT_EQ(barcode_.Left(), 1 + 2 * w + (w - 95) / 2);  // the last block, centred in its own cell
  const auto boxes = Calls(SurfaceCallKind::TextRect);
  ASSERT_EQ(boxes.size(), 6u);
  for (int block = 0; block < 3; ++block)
    EXPECT_EQ(boxes[2 * block].Area.Left, 1 + block * w + (w - 95) / 2 + 4);
  const auto lines = Calls(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[0], (Point{1 + w, 1}));
  EXPECT_EQ(lines[0].Points[1], (Point{1 + w, 1 + 354}));
  EXPECT_EQ(lines[1].Points[0].X, 1 + 2 * w);
}

// UPC-A places its digits 38 div 3 = 12 dots above the bars' bottom, EAN-8 rounds to 13. UPC-A
// puts its first and last digits outside the bars, the last two modules after them, and five
// digits in each 35-module box; EAN-8 has no outside digits and four per 28-module box, the second
// ending at module 64.
TEST_F(DrawLabelTest, RetailDigitRowsOfEan8AndUpcA) {
  TFont font = tpl_.BarTextFont();
  font.SetSize(9);  // 38 dots high: R(38 / 3) = 13, 38 div 3 = 12
  tpl_.SetBarTextFont(font);
  tpl_.SetBarType(bcCodeUPC_A);
  rec_.Digits = "03600029145";
  Draw();
  const int m = barcode_.Modul(), left = barcode_.Left(), bottom = barcode_.Top() + barcode_.Height();
  auto outside = Calls(SurfaceCallKind::TextOut);
  auto boxes = Calls(SurfaceCallKind::TextRect);
  ASSERT_EQ(outside.size(), 2u);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(outside[0].Text, "0");
  EXPECT_EQ(outside[1].Text, "2");
  EXPECT_EQ(outside[1].Points[0], (Point{left + barcode_.Width() + 2 * m, bottom - 12}));
  EXPECT_EQ(boxes[0].Text, "36000");
  EXPECT_EQ(boxes[0].Area, (Rect{left + 10 * m, bottom - 12, left + 45 * m, bottom - 12 + 38}));
  EXPECT_EQ(boxes[0].ExtraSpacing, (35 * m - 5 * 19) / 4);
  EXPECT_EQ(boxes[1].Text, "29145");
  EXPECT_EQ(boxes[1].Area.Left, left + 50 * m);

  tpl_.SetBarType(bcCodeEAN8);
  rec_.Digits = "1234567";
  Draw();
  outside = Calls(SurfaceCallKind::TextOut);
  boxes = Calls(SurfaceCallKind::TextRect);
  EXPECT_TRUE(outside.empty());
  ASSERT_EQ(boxes.size(), 2u);
  const int ean8_left = barcode_.Left(), ean8_m = barcode_.Modul();
  const int ean8_bottom = barcode_.Top() + barcode_.Height();
  EXPECT_EQ(boxes[0].Text, "1234");
  EXPECT_EQ(boxes[0].Area,
            (Rect{ean8_left + 4 * ean8_m, ean8_bottom - 13, ean8_left + 32 * ean8_m, ean8_bottom - 13 + 38}));
  EXPECT_EQ(boxes[1].Text, "5670");
  EXPECT_EQ(boxes[1].Area.Right, ean8_left + 64 * ean8_m);
  EXPECT_EQ(boxes[1].ExtraSpacing, (28 * ean8_m - 4 * 19) / 3);
}

// 500 mm is 5906 dots, and (5906 - 47) div 95 = 61 is out of range, so the module falls back to 1;
// a fixed module of 0 also gives 1, while 3 is kept.
TEST_F(DrawLabelTest, ModuleOutsideItsRangeFallsBackToOne) {
  tpl_.SetLabelWidth(500);  // (5906 - 47) div 95 = 61: too wide
  Draw();
  EXPECT_EQ(barcode_.Modul(), 1);
  tpl_.SetLabelWidth(40);
  tpl_.SetBarAutoModul(false);
  tpl_.SetBarModul(0);
  Draw();
  EXPECT_EQ(barcode_.Modul(), 1);
  tpl_.SetBarModul(3);
  Draw();
  EXPECT_EQ(barcode_.Modul(), 3);
}

// An alignment outside 0 to 2 draws no upper text and leaves the bars where they were, here at the
// preset left 77, but the text's height and gap still count in the vertical centring.
TEST_F(DrawLabelTest, UnknownAlignmentsKeepSpaceButDrawNoText) {
  tpl_.SetBarTextVisible(false);
  tpl_.SetUpTextAlignment(7);
  tpl_.SetBarAlignment(7);
  rec_.UpText = "up";
  barcode_.SetLeft(77);
  Draw();
  EXPECT_TRUE(Calls(SurfaceCallKind::TextOut).empty());
  EXPECT_EQ(barcode_.Left(), 77);  // unchanged
  // The upper line still takes its height: T = 38 + dy(1) + dy(8) = 38 + 12 + 94.
  EXPECT_EQ(barcode_.Top(), 1 + (354 - 144) / 2 + 38 + 12);
}

// (354 - 591) / 2 truncates toward zero to -118, so the top is 1 - 118 = -117, above the surface.
TEST_F(DrawLabelTest, ABlockTallerThanItsCellStartsAboveIt) {
  tpl_.SetBarTextVisible(false);
  tpl_.SetBarHeight(50);  // 591 dots in a cell of 354
  Draw();
  EXPECT_EQ(barcode_.Top(), 1 + (354 - 591) / 2);
  EXPECT_LT(barcode_.Top(), 0);
}

// The background is filled from (0, 0), one dot before the label's origin, to 472 x 354, and the
// barcode is given the same colour.
TEST_F(DrawLabelTest, BackgroundFillsTheContentArea) {
  tpl_.SetHasBackgroundColor(true);
  tpl_.SetBackgroundColor(0x00FFFF);
  Draw();
  const auto fills = Calls(SurfaceCallKind::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].Area, (Rect{0, 0, 472, 354}));
  EXPECT_EQ(fills[0].State.Brush.Color, 0x00FFFF);
  EXPECT_EQ(barcode_.Color(), 0x00FFFF);
}

// Lengths far outside their ranges are read clamped to them, and positions
// are worked out without overflow, wherever the label is placed.
TEST_F(DrawLabelTest, HugeLengthsAreClampedToTheirRanges) {
  // Every length key is set to 1e308 and the label moved 1e308 mm up and left, then drawn at the
  // normal origin and at both int extremes; the bar height stops at the page limit of 59055 dots
  // and no recorded point goes beyond 2^29 either way.
  const double kHuge = 1e308;
  for (const char* key : {"BarHeight", "BarGap", "BarTextGap", "UpTextRowGap", "UpTextBarGap",
                          "DownTextRowGap", "DownTextBarGap", "LabelWidth", "LabelHeight"})
    tpl_.WriteReal(key, kHuge);
  tpl_.SetLabelLeft(-kHuge);
  tpl_.SetLabelTop(-kHuge);
  tpl_.SetHasBackgroundColor(true);
  tpl_.SetBarNumInOne(2);
  rec_.UpText = "up,two";
  rec_.DownText = "down,two";
  const int kMaxDots = DotsFromMm(300, kMaxPageMm);  // 59055
  for (const auto& [left, top] :
       {std::pair{1, 1}, std::pair{INT32_MAX, INT32_MIN}, std::pair{INT32_MIN, INT32_MAX}}) {
    SCOPED_TRACE(left);
    rec_.Left = left;
    rec_.Top = top;
    Draw(true);
    EXPECT_EQ(barcode_.Height(), kMaxDots);
    for (const SurfaceCall& call : surface_.Calls())
      for (const Point& p : call.Points) {
        EXPECT_LE(std::abs(static_cast<long long>(p.X)), 1LL << 29);
        EXPECT_LE(std::abs(static_cast<long long>(p.Y)), 1LL << 29);
      }
  }
}

// A 2D symbol on the 40 x 30 mm label at 300 dpi (472 x 354 dots).
class DrawMatrixLabelTest : public DrawLabelTest {
 protected:
  // Text under the symbol is hidden here so only the symbol's fills are recorded; tests that need
  // it turn it on.
  DrawMatrixLabelTest() {
    tpl_.SetBarType(bcQrCode);
    tpl_.SetBarTextVisible(false);
    rec_.Digits = "HELLO";  // version 1: 21 modules, with its quiet zone 29
  }

  // The filled rectangles in `colour`.
  std::vector<Rect> Fills(TColor colour) const {
    std::vector<Rect> rects;
    for (const SurfaceCall& call : Calls(SurfaceCallKind::FillRect))
      if (call.State.Brush.Color == colour) rects.push_back(call.Area);
    return rects;
  }

  // The dark modules of the rectangles drawn, read back from the grid of
  // `module` dots that starts at `origin`; every rectangle must lie on it.
  std::vector<unsigned char> ReadBack(Point origin, int module, int rows, int cols) const {
    std::vector<unsigned char> dark(static_cast<size_t>(rows * cols));
    for (const Rect& r : Fills(kColorBlack)) {
      // Each dark rectangle must start and end on a module boundary and be exactly one module
      // high, so a horizontal run of dark modules maps to whole columns of one row.
      EXPECT_EQ((r.Left - origin.X) % module, 0);
      EXPECT_EQ((r.Right - origin.X) % module, 0);
      EXPECT_EQ(r.Bottom - r.Top, module);
      EXPECT_EQ((r.Top - origin.Y) % module, 0);
      const int row = (r.Top - origin.Y) / module;
      // Marks every column the run covers; a module outside rows x cols fails the test and returns
      // an empty grid, which then differs from any expected matrix.
      for (int c = (r.Left - origin.X) / module; c < (r.Right - origin.X) / module; ++c) {
        if (row < 0 || row >= rows || c < 0 || c >= cols) {
          ADD_FAILURE() << "a dark module outside the symbol: " << row << "," << c;
          return {};
        }
        dark[static_cast<size_t>(row * cols + c)] = 1;
      }
    }
    return dark;
  }
};

// The light square of 174 dots is centred at (150, 91) in 472 x 354 from (1, 1); the modules start
// 4 modules, 24 dots, inside it, and the read-back grid must equal the encoder's own matrix for
// HELLO.
TEST_F(DrawMatrixLabelTest, WholeDotModulesCentredWithTheirQuietZoneInsideTheCell) {
  Draw();
  // 0.5 mm at 300 dpi is 5.9 dots: 6. The symbol with its quiet zone: 29 x 6 = 174.
  const int size = 29 * 6;
  const Point corner{1 + (472 - size) / 2, 1 + (354 - size) / 2};
  const std::vector<Rect> light = Fills(kColorWhite);
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0], (Rect{corner.X, corner.Y, corner.X + size, corner.Y + size}));
  const TMatrixEncoding expected = EncodeMatrixSymbol(bcQrCode, "HELLO", {});
  EXPECT_EQ(ReadBack({corner.X + 4 * 6, corner.Y + 4 * 6}, 6, 21, 21), expected.Matrix.Dark);
  // Runs of dark modules are one rectangle each: the finder's top row is 7 modules wide.
  EXPECT_EQ(Fills(kColorBlack)[0], (Rect{corner.X + 24, corner.Y + 24, corner.X + 24 + 42, corner.Y + 30}));
}

// 203 dpi and 0.5 mm is 3.996 dots, so 4; 0.33 mm at 300 dpi is 3.9, so 4; 0.01 mm is 0.12 dots
// yet still gives one dot, the least a module can be.
TEST_F(DrawMatrixLabelTest, ModuleTheNearestWholeDotAtEachResolution) {
  struct Case {
    int dpi;
    double module_mm;
    int dots;
  };
  const Case cases[] = {{203, 0.5, 4}, {300, 0.5, 6}, {600, 0.5, 12}, {300, 0.33, 4}, {300, 0.01, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    rec_.DpiX = rec_.DpiY = c.dpi;
    tpl_.SetBar2DModule(c.module_mm);
    Draw();
    const std::vector<Rect> light = Fills(kColorWhite);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].Right - light[0].Left, 29 * c.dots);
    EXPECT_EQ(light[0].Bottom - light[0].Top, 29 * c.dots);
  }
}

// When the module would overflow, the symbol shrinks to the largest whole-dot module whose 29
// modules fit the height left beside the texts.
TEST_F(DrawMatrixLabelTest, ShrinksByWholeDotsToFitBetweenTheTexts) {
  tpl_.SetBar2DModule(2);  // 24 dots: 696, more than the label
  Draw();
  std::vector<Rect> light = Fills(kColorWhite);
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0].Bottom - light[0].Top, 29 * 12);  // 354 div 29 = 12

  rec_.UpText = "up";  // 38 + dy(1) = 50 dots less: 304 div 29 = 10
  Draw();
  light = Fills(kColorWhite);
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0].Bottom - light[0].Top, 29 * 10);
  const auto texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(light[0].Top, texts[0].Points[0].Y + 38 + 12);  // the symbol under the upper lines
}

// Every failure, whether of room, module size, data, version or error level, gives a failed report
// with its reason and a label showing only the red message with no dark modules. The check before
// a run fails in every case except those where the 2 mm label or the module size is at fault,
// since those are found only when drawing.
TEST_F(DrawMatrixLabelTest, FailuresShowTheMessageWithTheReason) {
  struct Case {
    std::string digits;
    double label_mm;
    double module_mm;
    bool gs1;
    int size, ecc;
    const char* reason;  // part of the report's reason (UTF-8)
  };
  const Case cases[] = {
      {"HELLO", 2, 0.5, false, 0, 0, "至少需要 29 x 29 点"},  // not even 29 one-dot modules fit
      {"HELLO", 40, 0, false, 0, 0, "模块尺寸 0 毫米无效"},   // no module
      {"HELLO", 40, -1, false, 0, 0, "模块尺寸 -1 毫米无效"},
      {"HELLO", 40, 1000, false, 0, 0, "模块尺寸 1000 毫米无效"},
      {std::string(3000, 'x'), 40, 0.5, false, 0, 0, "Error "},  // more than QR holds: the library's reason
      {std::string(100, 'x'), 40, 0.5, false, 1, 0, "Error "},   // more than version 1 holds
      {"(01)09501101530004", 40, 0.5, true, 0, 0, "Error "},     // wrong check digit
      {"(99999)12", 40, 0.5, true, 0, 0, "Error "},              // unknown AI
      {std::string("\x81", 1), 40, 0.5, false, 0, 0, "GBK"},     // not GBK
      {"", 40, 0.5, false, 0, 0, "数据为空"},                     // no data
      {"HELLO", 40, 0.5, false, 99, 0, "尺寸超出范围 0 到 40"},   // no such version
      {"HELLO", 40, 0.5, false, -1, 0, "尺寸超出范围 0 到 40"},
      {"HELLO", 40, 0.5, false, 0, 10, "纠错等级超出范围 0 到 4"},
      {"HELLO", 40, 0.5, false, 0, -1, "纠错等级超出范围 0 到 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    rec_.Digits = c.digits;
    tpl_.SetLabelWidth(c.label_mm);
    tpl_.SetLabelHeight(c.label_mm);
    tpl_.SetBar2DModule(c.module_mm);
    tpl_.SetBar2DGS1(c.gs1);
    tpl_.SetBar2DSize(c.size);
    tpl_.SetBar2DEcc(c.ecc);
    surface_.ClearCalls();
    const TEncodeReport report = DrawLabel(barcode_, tpl_, surface_, rec_, false);
    EXPECT_TRUE(report.Failed);
    EXPECT_NE(GbkToUtf8(report.Reason).find(c.reason), std::string::npos) << GbkToUtf8(report.Reason);
    const auto texts = Calls(SurfaceCallKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, GBK("条码数字不符合规范"));
    EXPECT_EQ(texts[0].State.Font.Color, kColorRed);
    EXPECT_TRUE(Fills(kColorBlack).empty());
    // The check before a run says the same of the label.
    EXPECT_EQ(EncodeLabelDigits(barcode_, tpl_, c.digits).Failed, c.label_mm == 40 && c.module_mm == 0.5);
  }
}

// BarAlignment and BarGap place the symbol as they place bars; the room
// across is the cell less BarGap on each side.
TEST_F(DrawMatrixLabelTest, AlignedInItsCellBarGapFromItsSide) {
  struct Case {
    int alignment;
    double gap_mm;
    int left, size;  // of the symbol with its quiet zone
  };
  const Case cases[] = {
      {0, 2, 1 + 24, 174},              // BarGap 2 mm: 24 dots
      {1, 2, 1 + 472 - 174 - 24, 174},  //
      {2, 2, 1 + (472 - 174) / 2, 174}, //
      {0, 0, 1, 174},                   //
      {1, 0, 1 + 472 - 174, 174},       //
      {0, 16, 1 + 189, 87},             // 472 - 2 x 189 = 94 dots across: 3-dot modules
      {2, 16, 1 + (472 - 87) / 2, 87},  //
      {5, 2, 1 + (472 - 174) / 2, 174}, // an unknown alignment centres
  };
  // Text under the symbol is on here, so its centring is checked for every placement.
  tpl_.SetBarTextVisible(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.alignment << " " << c.gap_mm);
    tpl_.SetBarAlignment(static_cast<unsigned char>(c.alignment));
    tpl_.SetBarGap(c.gap_mm);
    Draw();
    const std::vector<Rect> light = Fills(kColorWhite);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].Left, c.left);
    EXPECT_EQ(light[0].Right - light[0].Left, c.size);
    EXPECT_EQ(light[0].Bottom - light[0].Top, c.size);
    // The text under the symbol is centred under it.
    const auto texts = Calls(SurfaceCallKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Points[0].X, c.left + (c.size - surface_.TextWidth("HELLO")) / 2);
  }
}

// Each 118-dot cell holds a 116-dot symbol, 24 dots from the left edge and (118 - 116) / 2 = 1 dot
// below the cell's top.
TEST_F(DrawMatrixLabelTest, StackedBlocksEachHoldASymbolBetweenSeparators) {
  tpl_.SetBarNumInOne(3);
  tpl_.SetLabelPutDirection(0);
  tpl_.SetBarAlignment(0);
  Draw();
  const int h = 354 / 3;  // 118 dots: 4-dot modules, 116 with the quiet zone
  const std::vector<Rect> light = Fills(kColorWhite);
  ASSERT_EQ(light.size(), 3u);
  for (int block = 0; block < 3; ++block) {
    SCOPED_TRACE(block);
    EXPECT_EQ(light[static_cast<size_t>(block)],
              (Rect{1 + 24, 1 + block * h + 1, 1 + 24 + 116, 1 + block * h + 1 + 116}));
  }
  const auto lines = Calls(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[0], (Point{1, 1 + h}));
  EXPECT_EQ(lines[0].Points[1], (Point{1 + 472, 1 + h}));
  EXPECT_EQ(lines[1].Points[0], (Point{1, 1 + 2 * h}));
  EXPECT_EQ(lines[0].State.Pen.Color, kColorGray);
}

// With the origin at (5, 7), two blue 4-dot lines run right and down from it, and the symbol is
// centred from that origin just as from (1, 1).
TEST_F(DrawMatrixLabelTest, OriginMarkAwayFromTheCorner) {
  rec_.Left = 5;
  rec_.Top = 7;
  Draw(true);
  const auto lines = Calls(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[0], (Point{5, 7}));
  EXPECT_EQ(lines[0].Points[1], (Point{9, 7}));
  EXPECT_EQ(lines[1].Points[1], (Point{5, 11}));
  EXPECT_EQ(lines[0].State.Pen.Color, kColorBlue);
  const std::vector<Rect> light = Fills(kColorWhite);
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0].Left, 5 + (472 - 174) / 2);
  EXPECT_EQ(light[0].Top, 7 + (354 - 174) / 2);
}

// Two cells of 472 / 2 = 236 dots each hold a 174-dot symbol centred in them, with a single
// separator between.
TEST_F(DrawMatrixLabelTest, BlocksSideBySideEachHoldASymbol) {
  tpl_.SetBarNumInOne(2);
  tpl_.SetLabelPutDirection(1);
  Draw();
  const std::vector<Rect> light = Fills(kColorWhite);
  ASSERT_EQ(light.size(), 2u);
  EXPECT_EQ(light[0].Left, 1 + (236 - 174) / 2);
  EXPECT_EQ(light[1].Left, 1 + 236 + (236 - 174) / 2);
  EXPECT_EQ(Calls(SurfaceCallKind::LineTo).size(), 1u);  // the separator
}

// The text under the symbol starts at the light square's bottom edge; HELLO is carried as given,
// so the report has no warning.
TEST_F(DrawMatrixLabelTest, TextUnderTheSymbolWhenVisible) {
  tpl_.SetBarTextVisible(true);
  const TEncodeReport report = DrawLabel(barcode_, tpl_, surface_, rec_, false);
  EXPECT_EQ(report.Encoded, "HELLO");
  EXPECT_FALSE(report.Warns());
  const auto texts = Calls(SurfaceCallKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "HELLO");
  const Rect symbol = Fills(kColorWhite).at(0);
  EXPECT_EQ(texts[0].Points[0].Y, symbol.Bottom);
}

}  // namespace
}  // namespace tagpress
