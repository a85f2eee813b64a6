/*
 * Keeps the drawing calls made on this surface as a compact list and plays them back onto another
 * surface. Each setter updates the kept state and appends a fixed-size Call. Polygon corners,
 * texts, fonts and restored states go into side vectors that a Call points into by Index. Font,
 * resolution, spacing and state changes are also passed on to the measuring surface as they are
 * recorded, so TextWidth and TextHeight answer as the target would. Measure dereferences the
 * pointer that Start sets, so Start must come before any call that measures or changes font,
 * resolution, spacing or state.
 */
#include "platform/replay_surface.h"

namespace tagpress {

// The measuring surface gets the same starting state that PlayOn puts on the target, so
// measurements taken while recording begin from what the replay begins from. The side vectors are
// cleared together with calls_ because every Index counts from zero within one recording.
void ReplaySurface::Start(Surface& measure, const SurfaceState& state, int font_resolution) {
  measure_ = &measure;
  start_state_ = state;
  start_resolution_ = font_resolution;
  state_ = state;
  calls_.clear();
  points_.clear();
  texts_.clear();
  fonts_.clear();
  states_.clear();
  measure.RestoreState(state);
  measure.SetFontResolution(font_resolution);
  measure.SetTextExtraSpacing(0);
}

// The returned reference points into calls_ and holds only until the next emplace_back, so each
// caller fills in its Call before adding another. Values[0] takes the setter argument; the other
// slots stay zero unless KeepRect fills them.
ReplaySurface::Call& ReplaySurface::Add(Op kind, int value) {
  Call& call = calls_.emplace_back();
  call.Kind = kind;
  call.Values[0] = value;
  return call;
}

void ReplaySurface::SetPenWidth(int dots) {
  state_.Pen.Width = dots;
  Add(Op::PenWidth, dots);
}

void ReplaySurface::SetPenColor(TColor color) {
  state_.Pen.Color = color;
  Add(Op::PenColor, static_cast<int>(color));
}

void ReplaySurface::SetPenStyle(PenStyle style) {
  state_.Pen.Style = style;
  Add(Op::PenStyle, static_cast<int>(style));
}

void ReplaySurface::SetPenMode(PenMode mode) {
  state_.Pen.Mode = mode;
  Add(Op::PenMode, static_cast<int>(mode));
}

void ReplaySurface::SetBrushColor(TColor color) {
  state_.Brush.Color = color;
  Add(Op::BrushColor, static_cast<int>(color));
}

void ReplaySurface::SetBrushStyle(BrushStyle style) {
  state_.Brush.Style = style;
  Add(Op::BrushStyle, static_cast<int>(style));
}

// Index is read before push_back, so it is the slot the font lands in: with two fonts already kept
// it is 2, the third.
void ReplaySurface::SetFont(const SurfaceFont& font) {
  state_.Font = font;
  Measure().SetFont(font);
  Add(Op::Font).Index = static_cast<std::uint32_t>(fonts_.size());
  fonts_.push_back(font);
}

// SurfaceState holds no resolution, so the change is kept only as its own call and not in state_.
void ReplaySurface::SetFontResolution(int dots_per_inch) {
  Measure().SetFontResolution(dots_per_inch);
  Add(Op::FontResolution, dots_per_inch);
}

void ReplaySurface::FillRect(const Rect& rect) { KeepRect(Add(Op::FillRect), rect); }

void ReplaySurface::SetClipRect(const Rect& rect) { KeepRect(Add(Op::ClipRect), rect); }

void ReplaySurface::ResetClip() { Add(Op::ResetClip); }

// For a four-corner polygon recorded after three earlier points, Index is 3 and Values[0] is 4, so
// playback reads points_[3] to points_[6].
void ReplaySurface::Polygon(std::span<const Point> points) {
  Call& call = Add(Op::Polygon, static_cast<int>(points.size()));
  call.Index = static_cast<std::uint32_t>(points_.size());
  points_.insert(points_.end(), points.begin(), points.end());
}

void ReplaySurface::MoveTo(int x, int y) { Add(Op::MoveTo).At = {x, y}; }

void ReplaySurface::LineTo(int x, int y) { Add(Op::LineTo).At = {x, y}; }

void ReplaySurface::TextOut(int x, int y, std::string_view text) {
  Call& call = Add(Op::TextOut);
  call.At = {x, y};
  call.Index = static_cast<std::uint32_t>(texts_.size());
  texts_.emplace_back(text);
}

void ReplaySurface::TextRect(const Rect& rect, int x, int y, std::string_view text) {
  Call& call = Add(Op::TextRect);
  KeepRect(call, rect);
  call.At = {x, y};
  call.Index = static_cast<std::uint32_t>(texts_.size());
  texts_.emplace_back(text);
}

// Measurements are not recorded: they change nothing and are answered at once by the measuring
// surface.
int ReplaySurface::TextWidth(std::string_view text) { return Measure().TextWidth(text); }

int ReplaySurface::TextHeight(std::string_view text) { return Measure().TextHeight(text); }

void ReplaySurface::SetTextExtraSpacing(int dots) {
  Measure().SetTextExtraSpacing(dots);
  Add(Op::ExtraSpacing, dots);
}

// The whole state is copied into states_ because it holds the font name, which does not fit in the
// fixed-size Call.
void ReplaySurface::RestoreState(const SurfaceState& state) {
  state_ = state;
  Measure().RestoreState(state);
  Add(Op::Restore).Index = static_cast<std::uint32_t>(states_.size());
  states_.push_back(state);
}

// The method is const, so one recording can be played several times and onto different targets.
// The start state goes first so the result never depends on what the target held before.
// Rectangles are rebuilt from Values as Left, Top, Right, Bottom, the order KeepRect writes them
// in.
void ReplaySurface::PlayOn(Surface& target) const {
  target.RestoreState(start_state_);
  target.SetFontResolution(start_resolution_);
  target.SetTextExtraSpacing(0);
  for (const Call& call : calls_) {
    const int* v = call.Values;
    switch (call.Kind) {
      case Op::PenWidth: target.SetPenWidth(v[0]); break;
      case Op::PenColor: target.SetPenColor(static_cast<TColor>(v[0])); break;
      case Op::PenStyle: target.SetPenStyle(static_cast<PenStyle>(v[0])); break;
      case Op::PenMode: target.SetPenMode(static_cast<PenMode>(v[0])); break;
      case Op::BrushColor: target.SetBrushColor(static_cast<TColor>(v[0])); break;
      case Op::BrushStyle: target.SetBrushStyle(static_cast<BrushStyle>(v[0])); break;
      case Op::Font: target.SetFont(fonts_[call.Index]); break;
      case Op::FontResolution: target.SetFontResolution(v[0]); break;
      case Op::FillRect: target.FillRect({v[0], v[1], v[2], v[3]}); break;
      case Op::Polygon:
        target.Polygon(std::span<const Point>(points_.data() + call.Index, static_cast<std::size_t>(v[0])));
        break;
      case Op::MoveTo: target.MoveTo(call.At.X, call.At.Y); break;
      case Op::LineTo: target.LineTo(call.At.X, call.At.Y); break;
      case Op::TextOut: target.TextOut(call.At.X, call.At.Y, texts_[call.Index]); break;
      case Op::TextRect: target.TextRect({v[0], v[1], v[2], v[3]}, call.At.X, call.At.Y, texts_[call.Index]); break;
      case Op::ExtraSpacing: target.SetTextExtraSpacing(v[0]); break;
      case Op::Restore: target.RestoreState(states_[call.Index]); break;
      case Op::ClipRect: target.SetClipRect({v[0], v[1], v[2], v[3]}); break;
      case Op::ResetClip: target.ResetClip(); break;
    }
  }
}

}  // namespace tagpress
