/*
 * Plays the Surface interface without drawing anything. Each call is appended to calls_ with a
 * copy of the state, extra spacing and font resolution in force after the call, and CallsOf
 * returns the calls of one kind in order. Text is measured by a fixed rule from the font height
 * instead of real font metrics, so measured widths do not depend on installed fonts.
 */
#include "platform/recording_surface.h"

#include "platform/text_codec.h"

namespace tagpress {

RecordingSurface::RecordingSurface(int font_resolution) : font_resolution_(font_resolution) {}

std::vector<SurfaceCall> RecordingSurface::CallsOf(SurfaceCallKind kind) const {
  std::vector<SurfaceCall> found;
  for (const SurfaceCall& call : calls_) {
    if (call.Kind == kind) found.push_back(call);
  }
  return found;
}

// Setters update state_ before recording, so each entry holds the state after its call. The
// returned reference is valid only until the next Record, because emplace_back may reallocate.
SurfaceCall& RecordingSurface::Record(SurfaceCallKind kind, int value) {
  SurfaceCall& call = calls_.emplace_back();
  call.Kind = kind;
  call.Value = value;
  call.State = state_;
  call.ExtraSpacing = extra_spacing_;
  call.FontResolution = font_resolution_;
  return call;
}

void RecordingSurface::SetPenWidth(int dots) {
  state_.Pen.Width = dots;
  Record(SurfaceCallKind::SetPenWidth, dots);
}

void RecordingSurface::SetPenColor(TColor color) {
  state_.Pen.Color = color;
  Record(SurfaceCallKind::SetPenColor, color);
}

void RecordingSurface::SetPenStyle(PenStyle style) {
  state_.Pen.Style = style;
  Record(SurfaceCallKind::SetPenStyle, static_cast<int>(style));
}

void RecordingSurface::SetPenMode(PenMode mode) {
  state_.Pen.Mode = mode;
  Record(SurfaceCallKind::SetPenMode, static_cast<int>(mode));
}

void RecordingSurface::SetBrushColor(TColor color) {
  state_.Brush.Color = color;
  Record(SurfaceCallKind::SetBrushColor, color);
}

void RecordingSurface::SetBrushStyle(BrushStyle style) {
  state_.Brush.Style = style;
  Record(SurfaceCallKind::SetBrushStyle, static_cast<int>(style));
}

void RecordingSurface::SetFont(const SurfaceFont& font) {
  state_.Font = font;
  Record(SurfaceCallKind::SetFont, font.Size);
}

void RecordingSurface::SetFontResolution(int dots_per_inch) {
  font_resolution_ = dots_per_inch;
  Record(SurfaceCallKind::SetFontResolution, dots_per_inch);
}

// Value keeps Record's default here, since the rectangle is held in Area.
void RecordingSurface::FillRect(const Rect& rect) { Record(SurfaceCallKind::FillRect).Area = rect; }

void RecordingSurface::Polygon(std::span<const Point> points) {
  Record(SurfaceCallKind::Polygon).Points.assign(points.begin(), points.end());
}

void RecordingSurface::MoveTo(int x, int y) {
  position_ = {x, y};
  // The recorded points of a LineTo are its start and end.
  Record(SurfaceCallKind::MoveTo).Points = {position_};
}

void RecordingSurface::LineTo(int x, int y) {
  Record(SurfaceCallKind::LineTo).Points = {position_, {x, y}};
  position_ = {x, y};
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
  SurfaceCall& call = Record(SurfaceCallKind::TextOut);
  call.Points = {{x, y}};
  call.Text = text;
}

void RecordingSurface::TextRect(const Rect& rect, int x, int y, std::string_view text) {
  SurfaceCall& call = Record(SurfaceCallKind::TextRect);
  call.Points = {{x, y}};
  call.Area = rect;
  call.Text = text;
}

// Each byte is half the font height wide, with a minimum of 1, and spacing is added per character.
// At a height of 24 with spacing 2, "AB" plus one two-byte GBK character is 4 bytes × 12 plus 3 ×
// 2, which is 54.
int RecordingSurface::TextWidth(std::string_view text) {
  const int height = FontHeightInDots(state_.Font.Size, font_resolution_);
  const int byte_width = height / 2 > 0 ? height / 2 : 1;
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lead byte and its trail byte count as one character. A lead byte in last place counts
    // alone.
    if (IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
    ++characters;
  }
  return static_cast<int>(text.size()) * byte_width + characters * extra_spacing_;
}

// The text is ignored: the height is the font height in dots at the current resolution.
int RecordingSurface::TextHeight(std::string_view) {
  return FontHeightInDots(state_.Font.Size, font_resolution_);
}

void RecordingSurface::SetTextExtraSpacing(int dots) {
  extra_spacing_ = dots;
  Record(SurfaceCallKind::SetTextExtraSpacing, dots);
}

// The entry records the restored state. Extra spacing and font resolution are kept as they were.
void RecordingSurface::RestoreState(const SurfaceState& state) {
  state_ = state;
  Record(SurfaceCallKind::RestoreState);
}

void RecordingSurface::SetClipRect(const Rect& rect) { Record(SurfaceCallKind::SetClipRect).Area = rect; }

void RecordingSurface::ResetClip() { Record(SurfaceCallKind::ResetClip); }

}  // namespace tagpress
