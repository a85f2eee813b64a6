#include "platform/replay_surface.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/recording_surface.h"

namespace tagpress {
namespace {

// Every kind of call, with texts measured on the way as a renderer would.
void DrawSample(Surface& surface) {
  surface.SetPenWidth(3);
  surface.SetPenColor(0x0000FF);
  surface.SetPenStyle(PenStyle::Dot);
  surface.SetPenMode(PenMode::Copy);
  surface.SetBrushColor(0x00FF00);
  surface.SetBrushStyle(BrushStyle::Solid);
  SurfaceFont font;
  font.Name = "OCR B";
  font.Size = 11;
  font.Bold = true;
  surface.SetFont(font);
  surface.SetFontResolution(300);
  const SurfaceState saved = surface.SaveState();
  surface.SetTextExtraSpacing(2);
  const int width = surface.TextWidth("1234");
  const int height = surface.TextHeight("1234");
  surface.FillRect({1, 2, 1 + width, 2 + height});
  const Point corners[] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}, {5, 5}};
  surface.Polygon(corners);
  surface.MoveTo(4, 5);
  surface.LineTo(40, 50);
  surface.TextOut(width, height, "1234");
  surface.SetTextExtraSpacing(0);
  surface.TextRect({0, 0, width, height}, 1, 1, "abc");
  surface.RestoreState(saved);
  surface.TextOut(7, 8, "after restore");
}

// The calls from number `first` on, one line each.
std::string CallsAsText(const RecordingSurface& surface, std::size_t first = 0) {
  std::string text;
  for (std::size_t i = first; i < surface.Calls().size(); ++i) {
    const SurfaceCall& call = surface.Calls()[i];
    text += std::to_string(static_cast<int>(call.Kind)) + " " + std::to_string(call.Value) + " " + call.Text;
    for (const Point& point : call.Points) text += " " + std::to_string(point.X) + "," + std::to_string(point.Y);
    text += " " + std::to_string(call.Area.Left) + "," + std::to_string(call.Area.Top) + "," +
            std::to_string(call.Area.Right) + "," + std::to_string(call.Area.Bottom);
    const SurfaceState& s = call.State;
    text += " pen " + std::to_string(s.Pen.Width) + "/" + std::to_string(s.Pen.Color) + "/" +
            std::to_string(static_cast<int>(s.Pen.Style)) + " brush " + std::to_string(s.Brush.Color) + " font " +
            s.Font.Name + "/" + std::to_string(s.Font.Size) + "/" + std::to_string(s.Font.Bold) + " spacing " +
            std::to_string(call.ExtraSpacing) + " dpi " + std::to_string(call.FontResolution) + "\n";
  }
  return text;
}

TEST(ReplaySurfaceTest, PlaysEveryCallOntoTheTargetAsDrawnStraightOntoIt) {
  // Straight onto a fresh surface, and through a recording measured on
  // another surface and played onto a surface that was drawn on before:
  // the replay first puts the starting state (three calls), then the calls.
  RecordingSurface straight(96);
  DrawSample(straight);
  constexpr std::size_t kStartingState = 3;

  RecordingSurface measure(96);
  ReplaySurface recording;
  recording.Start(measure, SurfaceState{}, 96);
  DrawSample(recording);
  RecordingSurface target(96);
  target.SetPenColor(0x123456);
  target.SetTextExtraSpacing(5);
  target.ClearCalls();
  recording.PlayOn(target);
  EXPECT_EQ(CallsAsText(target, kStartingState), CallsAsText(straight));

  // Played again, the same calls again; started anew, nothing is left over.
  target.ClearCalls();
  recording.PlayOn(target);
  EXPECT_EQ(CallsAsText(target, kStartingState), CallsAsText(straight));
  recording.Start(measure, SurfaceState{}, 96);
  target.ClearCalls();
  recording.PlayOn(target);
  EXPECT_EQ(target.Calls().size(), kStartingState);
}

TEST(ReplaySurfaceTest, MeasuresWithTheFontAndSpacingInForce) {
  RecordingSurface measure(96);
  RecordingSurface straight(96);
  ReplaySurface recording;
  recording.Start(measure, SurfaceState{}, 96);
  for (Surface* surface : {static_cast<Surface*>(&straight), static_cast<Surface*>(&recording)}) {
    SurfaceFont font;
    font.Size = 20;
    surface->SetFont(font);
    surface->SetFontResolution(300);
    surface->SetTextExtraSpacing(3);
  }
  EXPECT_EQ(recording.TextWidth("12"), straight.TextWidth("12"));
  EXPECT_EQ(recording.TextHeight("12"), straight.TextHeight("12"));
  EXPECT_EQ(recording.Font().Size, 20);
}

}  // namespace
}  // namespace tagpress
