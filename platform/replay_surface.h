#pragma once
// A surface that keeps the drawing calls made on it so they can be played
// onto another surface later, on another thread. Text is measured on a
// surface of the caller's that measures as the target does, so layouts made
// while recording hold on the target.
//
// A recording starts from a fixed state (pen, brush, font, font resolution
// and no extra spacing) and its replay puts that state on the target first:
// what is drawn never depends on what was drawn before it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace tagpress {

class ReplaySurface : public Surface {
 public:
  // Discards what was recorded and starts again from `state` and
  // `font_resolution`, measuring text on `measure` (which takes over the
  // font, resolution and spacing from now on).
  void Start(Surface& measure, const SurfaceState& state, int font_resolution);
  // Makes the calls recorded since Start on `target`, in order.
  void PlayOn(Surface& target) const;

  void SetPenWidth(int dots) override;
  void SetPenColor(TColor color) override;
  void SetPenStyle(PenStyle style) override;
  void SetPenMode(PenMode mode) override;
  void SetBrushColor(TColor color) override;
  void SetBrushStyle(BrushStyle style) override;
  void SetFont(const SurfaceFont& font) override;
  const SurfaceFont& Font() const override { return state_.Font; }
  void SetFontResolution(int dots_per_inch) override;
  void FillRect(const Rect& rect) override;
  void Polygon(std::span<const Point> points) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  void TextRect(const Rect& rect, int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void SetTextExtraSpacing(int dots) override;
  SurfaceState SaveState() const override { return state_; }
  void RestoreState(const SurfaceState& state) override;
  void SetClipRect(const Rect& rect) override;
  void ResetClip() override;

 private:
  enum class Op : std::uint8_t {
    PenWidth,
    PenColor,
    PenStyle,
    PenMode,
    BrushColor,
    BrushStyle,
    Font,          // Index: fonts_
    FontResolution,
    FillRect,      // Values: the rectangle
    Polygon,       // Index: first of points_, Values[0]: count
    MoveTo,
    LineTo,
    TextOut,       // Index: texts_
    TextRect,      // Index: texts_, Values: the rectangle, then x and y in Point
    ExtraSpacing,
    Restore,       // Index: states_
    ClipRect,      // Values: the rectangle
    ResetClip,
  };
  struct Call {
    Op Kind;
    std::uint32_t Index = 0;
    int Values[4] = {0, 0, 0, 0};
    Point At;
  };
  Call& Add(Op kind, int value = 0);
  static void KeepRect(Call& call, const Rect& rect) {
    call.Values[0] = rect.Left;
    call.Values[1] = rect.Top;
    call.Values[2] = rect.Right;
    call.Values[3] = rect.Bottom;
  }
  Surface& Measure() const { return *measure_; }

  Surface* measure_ = nullptr;
  SurfaceState start_state_;
  int start_resolution_ = 0;
  SurfaceState state_;
  std::vector<Call> calls_;
  std::vector<Point> points_;
  std::vector<std::string> texts_;
  std::vector<SurfaceFont> fonts_;
  std::vector<SurfaceState> states_;
};

}  // namespace tagpress
