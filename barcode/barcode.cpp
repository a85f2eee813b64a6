/*
 * Encodes a TBarcode's text into a pattern of element codes and draws that pattern. Encode first
 * clamps the ratio and sets the four element widths, then runs the encoder that kSymbologies lists
 * for the type. Width and Draw both encode again into pattern_, then sum or paint each element's
 * width. last_error_ keeps the failure for Report.
 */
#include "barcode/barcode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "barcode/encode_report.h"
#include "barcode/encoders.h"
#include "platform/rounding.h"
#include "platform/surface.h"

namespace tagpress {
namespace {

struct Symbology {
  void (*Encode)(EncodeJob&);
  double MinRatio;  // lower bound of Ratio, 0 when Ratio is free; the upper bound is 3.0
};

// One row per TBarcodeType member, in member order.
constexpr std::array<Symbology, kBarcodeTypeCount> kSymbologies = {{
    {EncodeInterleaved2of5, 2.0},  // 0
    {EncodeIndustrial2of5, 2.0},   //
    {EncodeMatrix2of5, 2.25},      //
    {EncodeCode39, 2.0},           //
    {EncodeCode39, 2.0},           //
    {EncodeCode128, 0.0},          // 5
    {EncodeCode128, 0.0},          //
    {EncodeCode128, 0.0},          //
    {EncodeCode93, 0.0},           //
    {EncodeCode93, 0.0},           //
    {EncodeMsi, 0.0},              // 10
    {EncodePostNet, 0.0},          //
    {EncodeCodabar, 2.0},          //
    {EncodeEan8, 2.0},             //
    {EncodeEan13, 2.0},            //
    {EncodeUpcA, 2.0},             // 15
    {EncodeUpcE, 2.0},             //
    {EncodeUpcE, 2.0},             //
    {EncodeUpcSupplement2, 2.0},   //
    {EncodeUpcSupplement5, 2.0},   //
    {EncodeCode128, 0.0},          // 20
    {EncodeCode128, 0.0},          //
    {EncodeCode128, 0.0},          //
}};

constexpr double kMaxRatio = 3.0;
// Wider elements than this make no sense on any device; the bound keeps the
// derived widths and their sums far from overflow.
constexpr int kMaxElementWidth = 1 << 20;

// Saturates 64-bit sums and coordinates at the int range instead of letting them wrap.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void TBarcode::SetModul(int dots) {
  if (dots >= 1 && dots <= 49) modul_ = dots;
}

std::string_view TBarcode::TypeName() const {
  return IsKnownBarcodeType(typ_) ? BarcodeTypes[typ_].Name : std::string_view();
}

void TBarcode::ComputeModuleWidths() {
  if (IsKnownBarcodeType(typ_)) {
    const double min_ratio = kSymbologies[typ_].MinRatio;
    // Only types with a ratio bound are clamped, to the range from their minimum to 3.0; other
    // types keep any ratio. For example, the Matrix2of5 row raises a ratio of 2.0 to 2.25.
    if (min_ratio > 0.0) {
      if (ratio_ < min_ratio) ratio_ = min_ratio;
      if (ratio_ > kMaxRatio) ratio_ = kMaxRatio;
    }
  }
  // For example, module 2 and ratio 2.5 give wide 5, then 7 (5*3/2 rounded down) and 10. Keeping
  // wide within 1..2^20 means these multiples cannot overflow.
  const int wide = std::clamp(RoundToDots(modul_ * ratio_), 1, kMaxElementWidth);
  module_widths_ = {modul_, wide, (3 * wide) / 2, 2 * wide};
}

BarElement TBarcode::ElementOf(char code) {
  const BarElement element = tagpress::ElementOf(code, module_widths_);
  if (!element.Valid) last_error_ = bceBadElement;
  return element;
}

std::string TBarcode::PadLeft(size_t n) const { return tagpress::PadLeft(text_, n); }

std::string TBarcode::ApplyCheckSum(std::string_view text) const {
  return tagpress::ApplyCheckSum(check_sum_method_, text);
}

bool TBarcode::Encode(std::string& pattern) {
  last_error_ = bceNone;
  // The output and encoded_ are cleared first, so a failure leaves nothing behind from the
  // previous encode.
  pattern.clear();
  encoded_.clear();
  ComputeModuleWidths();
  if (!IsKnownBarcodeType(typ_)) {
    last_error_ = bceUnknownType;
    return false;
  }
  // For digit-only types, text_ itself keeps the trimmed form. Any character other than a digit
  // fails with bceNotDigits before the encoder runs.
  if (BarcodeTypes[typ_].DigitsOnly) {
    text_ = std::string(TrimBlanksAndControls(text_));
    if (!std::all_of(text_.begin(), text_.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      last_error_ = bceNotDigits;
      return false;
    }
  }
  EncodeJob job{typ_, text_, checksum_, check_sum_method_, pattern, bceNone, std::nullopt};
  kSymbologies[typ_].Encode(job);
  last_error_ = job.Error;
  // When the encoder leaves Encoded empty, the text counts as encoded exactly as given.
  if (last_error_ == bceNone) encoded_ = job.Encoded ? std::move(*job.Encoded) : text_;
  return last_error_ == bceNone;
}

TEncodeReport TBarcode::Report(std::string_view given) const {
  TEncodeReport report;
  // Given is trimmed the same way Encode trims digit-only text, so untouched digits compare equal.
  // Encoded stays empty on failure.
  report.Given = TrimBlanksAndControls(given);
  report.Failed = last_error_ != bceNone;
  if (!report.Failed) report.Encoded = encoded_;
  return report;
}

int TBarcode::Width() {
  last_error_ = bceNone;
  if (!Encode(pattern_)) return 0;
  // Summed in 64 bits and then saturated, because each element may be up to 2^20 dots wide; an
  // unknown element code makes the width 0.
  std::int64_t width = 0;
  for (const char code : pattern_) {
    const BarElement element = ElementOf(code);
    if (!element.Valid) return 0;
    width += element.Width;
  }
  return ClampToInt(width);
}

bool TBarcode::Draw(Surface& surface) {
  last_error_ = bceNone;
  if (!Encode(pattern_)) return false;
  const SurfaceState saved = surface.SaveState();
  DrawPattern(surface);
  if (show_text_ != bcoNone) DrawLegend(surface);
  surface.RestoreState(saved);
  // DrawPattern stops at an unknown element code and sets bceBadElement, so the result is false
  // even though the bars before it were drawn.
  return last_error_ == bceNone;
}

void TBarcode::DrawPattern(Surface& surface) {
  const double radians = angle_ * std::numbers::pi / 180.0;
  const double cos_a = std::cos(radians);
  const double sin_a = std::sin(radians);
  // Rotates a point of the barcode's own frame by angle_ around (left_, top_), then rounds it to
  // dots. For example, at angle 90 the point (10, 0) lands at (left_, top_ - 10).
  const auto place = [&](std::int64_t px, std::int64_t py) {
    // Rotated counter-clockwise on a surface whose y axis points down.
    const double x = static_cast<double>(px);
    const double y = static_cast<double>(py);
    return Point{ClampToInt(std::int64_t{left_} + RoundToDots(x * cos_a + y * sin_a)),
                 ClampToInt(std::int64_t{top_} + RoundToDots(-x * sin_a + y * cos_a))};
  };

  surface.SetPenWidth(1);
  surface.SetPenStyle(PenStyle::Solid);
  surface.SetPenMode(PenMode::Copy);
  surface.SetBrushStyle(BrushStyle::Solid);
  const std::int64_t bottom = height_;
  // Short bars are two fifths of the height tall: height 50 gives short_top 30, so a short bar
  // covers rows 30 to 50.
  const std::int64_t short_top = bottom - (2 * bottom) / 5;  // short bars share the bottom edge
  bool colour_set = false;
  TColor current = 0;
  std::int64_t x = 0;
  for (const char code : pattern_) {
    const BarElement element = ElementOf(code);
    if (!element.Valid) return;
    const TColor colour = element.Kind == ElementKind::Space ? color_ : color_bar_;
    if (!colour_set || colour != current) {
      surface.SetPenColor(colour);
      surface.SetBrushColor(colour);
      current = colour;
      colour_set = true;
    }
    const std::int64_t top = element.Kind == ElementKind::ShortBar ? short_top : 0;
    // A narrowed bar keeps its left edge and at least one dot; the dots it
    // gives up are left unpainted, like the room above a short bar.
    const int reduction = element.Kind == ElementKind::Space
                              ? 0
                              : std::max(0, std::min(bar_width_reduction_, element.Width - 1));
    // right is inclusive. A 3-dot bar at x 0 with reduction 1 paints columns 0 and 1. Reduction is
    // capped at the width minus 1, so a 1-dot bar keeps its dot.
    const std::int64_t right = x + element.Width - 1 - reduction;
    const Point corners[4] = {place(x, top), place(x, bottom), place(right, bottom), place(right, top)};
    surface.Polygon(corners);
    x += element.Width;
  }
}

void TBarcode::DrawLegend(Surface& surface) {
  SurfaceFont font = surface.Font();
  // The legend uses size 4. The code is drawn at the barcode's top-left corner, and the type name
  // 14 units below it.
  font.Size = 4;
  surface.SetFont(font);
  surface.SetPenColor(kColorBlack);
  surface.SetBrushColor(kColorWhite);
  if (show_text_ == bcoCode || show_text_ == bcoBoth) surface.TextOut(left_, top_, text_);
  if (show_text_ == bcoTyp || show_text_ == bcoBoth)
    surface.TextOut(left_, ClampToInt(std::int64_t{top_} + 14), TypeName());
}

}  // namespace tagpress
