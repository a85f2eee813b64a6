/*
 * Tests for the recording surface. FontHeightInDots turns points at a resolution into whole dots
 * and never returns less than one. Text metrics are fixed per byte, so layout code can be checked
 * without real fonts. Each drawing call is stored together with the pen, brush and font in force
 * when it was made. The clip guard brackets what it guards with a SetClipRect and a ResetClip
 * call. SaveState and RestoreState round-trip the whole state.
 */
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace tagpress {
namespace {

// Dots are points × dpi / 72, rounded: 9 × 96 / 72 = 12, and 10 × 300 / 72 = 41.67 becomes 42.
TEST(FontHeight, PointsAtAResolution) {
  struct Case {
    int points;
    int dpi;
    int dots;
  };
  static const Case kCases[] = {
      {9, 96, 12},   {4, 96, 5},  // 5.33
      {10, 300, 42},              // 41.67
      {9, 600, 75},               // 75
      {3, 12, 1},                 // 0.5 rounds away from zero
      {0, 300, 1},                // never below one dot
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FontHeightInDots(kCases[i].points, kCases[i].dpi), kCases[i].dots);
  }
}

TEST(RecordingSurface, DeterministicTextMetrics) {
  RecordingSurface surface;
  surface.SetFontResolution(300);
  SurfaceFont font;
  font.Size = 12;  // 50 dots high, 25 per byte
  surface.SetFont(font);
  EXPECT_EQ(surface.TextHeight("x"), 50);
  EXPECT_EQ(surface.TextWidth("AB"), 50);
  // The two GBK characters take four bytes; with "1" that makes five bytes, and 5 × 25 = 125.
  EXPECT_EQ(surface.TextWidth(GBK("条码") + "1"), 125);
  surface.SetTextExtraSpacing(3);  // once per character, a GBK pair counting once
  // The string has three characters (two GBK pairs and "1"), and each gets 3 extra dots: 9 in all.
  EXPECT_EQ(surface.TextWidth(GBK("条码") + "1"), 125 + 9);
  // An empty string measures zero even with spacing set, so spacing is only added per character
  // present.
  EXPECT_EQ(surface.TextWidth(""), 0);
}

TEST(RecordingSurface, RecordsCallsWithTheStateInForce) {
  RecordingSurface surface;
  surface.SetPenColor(0x0000FF);
  surface.SetBrushColor(0x00FF00);
  surface.MoveTo(1, 2);
  surface.LineTo(5, 2);
  surface.LineTo(5, 9);
  const Point triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  surface.Polygon(triangle);
  surface.FillRect({1, 1, 3, 3});
  surface.TextRect({0, 0, 10, 10}, 2, 3, "clip");

  const std::vector<SurfaceCall> lines = surface.CallsOf(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  // Each LineTo stores its start (the position before the call) and its end, so the second segment
  // begins where the first ended.
  EXPECT_EQ(lines[0].Points, (std::vector<Point>{{1, 2}, {5, 2}}));
  EXPECT_EQ(lines[1].Points, (std::vector<Point>{{5, 2}, {5, 9}}));
  EXPECT_EQ(lines[1].State.Pen.Color, 0x0000FF);
  EXPECT_EQ(surface.Position(), (Point{5, 9}));
  EXPECT_EQ(surface.CallsOf(SurfaceCallKind::Polygon)[0].Points.size(), 3u);
  EXPECT_EQ(surface.CallsOf(SurfaceCallKind::FillRect)[0].State.Brush.Color, 0x00FF00);
  const SurfaceCall text = surface.CallsOf(SurfaceCallKind::TextRect)[0];
  EXPECT_EQ(text.Area, (Rect{0, 0, 10, 10}));
  // TextRect keeps its clip rectangle in Area and its text origin as the first point.
  EXPECT_EQ(text.Points[0], (Point{2, 3}));
  EXPECT_EQ(text.Text, "clip");
}

TEST(RecordingSurface, RecordsTheClipAndItsGuard) {
  RecordingSurface surface;
  {
    const SurfaceClip clip(surface, {1, 2, 30, 40});
    surface.FillRect({0, 0, 5, 5});
  }
  const std::vector<SurfaceCall>& calls = surface.Calls();
  // The guard's constructor records SetClipRect and leaving its scope records ResetClip, so
  // exactly three calls surround the fill.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Kind, SurfaceCallKind::SetClipRect);
  EXPECT_EQ(calls[0].Area, (Rect{1, 2, 30, 40}));
  EXPECT_EQ(calls[1].Kind, SurfaceCallKind::FillRect);
  EXPECT_EQ(calls[2].Kind, SurfaceCallKind::ResetClip);
}

TEST(RecordingSurface, SaveAndRestorePenBrushAndFont) {
  RecordingSurface surface;
  const SurfaceState saved = surface.SaveState();
  surface.SetPenWidth(4);
  surface.SetPenStyle(PenStyle::Dot);
  surface.SetBrushColor(0x808080);
  SurfaceFont font;
  font.Name = GBK("宋体");
  surface.SetFont(font);
  // Changing pen, brush and font makes the state compare unequal to the saved one.
  EXPECT_NE(surface.SaveState(), saved);
  surface.RestoreState(saved);
  EXPECT_EQ(surface.SaveState(), saved);
  // After the restore the font name is Arial again, the name a fresh surface starts with.
  EXPECT_EQ(surface.Font().Name, "Arial");
}

}  // namespace
}  // namespace tagpress
