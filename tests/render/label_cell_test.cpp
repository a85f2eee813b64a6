// Every label stays inside its own rectangle: the clip of the single-label
// drawing, and the overflow that the design page warns about.
#include "render/label_cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/recording_surface.h"
#include "platform/text_codec.h"
#include "render/label_image.h"
#include "render/label_overflow.h"

namespace tagpress {
namespace {

// 254 dpi: one millimetre is ten dots. The default label is 40 x 30 mm.
TEST(LabelCell, TheLabelsSizeFromOneDotBeforeItsOrigin) {
  TBarcodeFile tpl;
  TtgpDrawRec rec;
  rec.DpiX = rec.DpiY = 254;
  rec.Left = 100;
  rec.Top = 200;
  EXPECT_EQ(LabelCell(tpl, rec), (Rect{99, 199, 499, 499}));
  rec.Left = rec.Top = 1;  // an image: the whole image
  EXPECT_EQ(LabelCell(tpl, rec), (Rect{0, 0, 400, 300}));
  tpl.SetLabelWidth(1e308);  // beyond its range: the range's end
  EXPECT_LT(LabelCell(tpl, rec).Right, 100000);
}

class RecordingBitmap : public LabelBitmap {
 public:
  Surface& Canvas() override { return surface; }
  void Encode(ExportFormat, std::string&) override {}
  TMonoImage Mono() const override { return {}; }
  RecordingSurface surface{254};
};

// The label drawn alone (image files, printer languages, the preview) is cut
// at the image's edge: everything after the white background is drawn
// inside the clip, which is lifted at the end.
TEST(LabelCell, TheSingleLabelDrawingIsClippedToTheImage) {
  TBarcodeFile tpl;
  TBarcode barcode;
  RecordingBitmap bitmap;
  ExportRow row{"690123456789", GBK("上方一行很长很长很长很长很长很长很长很长的文字"), ""};
  DrawLabelImage(bitmap, tpl, barcode, row, 254, 254, true);
  const std::vector<SurfaceCall>& calls = bitmap.surface.Calls();
  const auto first = std::find_if(calls.begin(), calls.end(), [](const SurfaceCall& c) {
    return c.Kind == SurfaceCallKind::SetClipRect;
  });
  ASSERT_NE(first, calls.end());
  EXPECT_EQ(first->Area, (Rect{0, 0, 400, 300}));
  EXPECT_EQ(calls.back().Kind, SurfaceCallKind::ResetClip);
  for (auto call = calls.begin(); call != first; ++call) EXPECT_NE(call->Kind, SurfaceCallKind::TextOut);
  EXPECT_EQ(std::count_if(first, calls.end(),
                          [](const SurfaceCall& c) { return c.Kind == SurfaceCallKind::TextOut; }),
            2);  // the upper line and the digits
}

// Text metrics of the recording surface: a byte is half as wide as the font
// is high; 8 points at 254 dpi are 28 dots high, 14 dots a byte.
TEST(LabelOverflow, TextsAndBarsBeyondTheLabelAreFound) {
  struct Case {
    const char* what;
    std::function<void(TBarcodeFile&)> change;
    std::string up_text;
    bool text, bars;
  };
  const Case cases[] = {
      /* 0 */ {"the default label fits", [](TBarcodeFile&) {}, "", false, false},
      /* 1 */ {"a short line fits", [](TBarcodeFile&) {}, "ABC", false, false},
      /* 2 */
      {"40 bytes are 560 dots on a 400-dot label", [](TBarcodeFile&) {}, std::string(40, 'W'), true, false},
      /* 3 */
      {"bars of module 9 are 855 dots wide",
       [](TBarcodeFile& t) {
         t.SetBarAutoModul(false);
         t.SetBarModul(9);
       },
       "", true, true},  // the digits under them too
                         /* 4 */
      {"a background from before the label is no overflow; the leading digit, 1 dot inside, moves out",
       [](TBarcodeFile& t) {
         t.SetHasBackgroundColor(true);
         t.SetBackgroundColor(0x00FFFF);
         t.SetLabelLeft(-1);
       },
       "", true, false},
      /* 5 */
      {"a line left-aligned from beyond the left edge, the bars on the right",
       [](TBarcodeFile& t) {
         t.SetLabelLeft(-5);
         t.SetUpTextAlignment(0);
         t.SetBarAlignment(1);
         t.SetBarGap(1);  // with no gap the bars would end one dot beyond the edge
       },
       "A", true, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::to_string(i) + " " + c.what);
    TBarcodeFile tpl;
    tpl.SetBarType(bcCodeEAN13);
    c.change(tpl);
    TBarcode barcode;
    RecordingSurface metrics(254);
    const ExportRow row{"690123456789", c.up_text, ""};
    const LabelOverflow found = FindLabelOverflow(barcode, tpl, LabelImageRec(row, 254, 254, true), metrics);
    EXPECT_EQ(found.Text, c.text);
    EXPECT_EQ(found.Barcode, c.bars);
    EXPECT_EQ(LabelOverflowText(found).empty(), !(c.text || c.bars));
    EXPECT_TRUE(metrics.CallsOf(SurfaceCallKind::TextOut).empty());  // only measured
  }
}

}  // namespace
}  // namespace tagpress
