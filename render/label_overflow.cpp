#include "render/label_overflow.h"

#include <algorithm>
#include <cstdint>

#include "platform/text_codec.h"
#include "render/label_cell.h"
#include "render/label_renderer.h"

namespace tagpress {

namespace {

// Takes the label's drawing without marking anything: texts are measured on
// the device's surface, and every text and every shape in ink (not in the
// label's paper colour: its background, the spaces between bars) is
// compared with the label's rectangle. Lines (the origin mark, separators)
// stay inside by construction and are not looked at.
class OverflowProbe : public Surface {
 public:
  OverflowProbe(Surface& metrics, const Rect& cell, TColor paper)
      : metrics_(metrics), cell_(cell), paper_(paper) {}

  const LabelOverflow& Found() const { return found_; }

  void SetPenWidth(int dots) override { metrics_.SetPenWidth(dots); }
  void SetPenColor(TColor color) override { metrics_.SetPenColor(color); }
  void SetPenStyle(PenStyle style) override { metrics_.SetPenStyle(style); }
  void SetPenMode(PenMode mode) override { metrics_.SetPenMode(mode); }
  void SetBrushColor(TColor color) override { metrics_.SetBrushColor(color); }
  void SetBrushStyle(BrushStyle style) override { metrics_.SetBrushStyle(style); }
  void SetFont(const SurfaceFont& font) override { metrics_.SetFont(font); }
  const SurfaceFont& Font() const override { return metrics_.Font(); }
  void SetFontResolution(int dots_per_inch) override { metrics_.SetFontResolution(dots_per_inch); }
  void SetTextExtraSpacing(int dots) override {
    extra_spacing_ = dots;
    metrics_.SetTextExtraSpacing(dots);
  }
  SurfaceState SaveState() const override { return metrics_.SaveState(); }
  void RestoreState(const SurfaceState& state) override { metrics_.RestoreState(state); }
  void SetClipRect(const Rect&) override {}
  void ResetClip() override {}
  int TextWidth(std::string_view text) override { return metrics_.TextWidth(text); }
  int TextHeight(std::string_view text) override { return metrics_.TextHeight(text); }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}

  void FillRect(const Rect& rect) override {
    if (InInk()) Mark(rect, found_.Barcode);
  }
  void Polygon(std::span<const Point> points) override {
    if (points.empty() || !InInk()) return;
    Rect bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const Point& p : points) {
      bounds.Left = std::min(bounds.Left, p.X);
      bounds.Top = std::min(bounds.Top, p.Y);
      bounds.Right = std::max(bounds.Right, p.X);
      bounds.Bottom = std::max(bounds.Bottom, p.Y);
    }
    // A polygon covers its corners: the last column and row are included.
    ++bounds.Right;
    ++bounds.Bottom;
    Mark(bounds, found_.Barcode);
  }
  void TextOut(int x, int y, std::string_view text) override {
    // The space after the last character carries no ink.
    const long long right = static_cast<long long>(x) + TextWidth(text) - std::max(extra_spacing_, 0);
    const long long bottom = static_cast<long long>(y) + TextHeight(text);
    Mark({x, y, static_cast<int>(std::min<long long>(right, INT32_MAX)),
          static_cast<int>(std::min<long long>(bottom, INT32_MAX))},
         found_.Text);
  }
  void TextRect(const Rect& rect, int, int, std::string_view) override { Mark(rect, found_.Text); }

 private:
  bool InInk() const { return metrics_.SaveState().Brush.Color != paper_; }
  void Mark(const Rect& area, bool& flag) const {
    if (area.Right <= area.Left || area.Bottom <= area.Top) return;
    if (area.Left < cell_.Left || area.Top < cell_.Top || area.Right > cell_.Right ||
        area.Bottom > cell_.Bottom)
      flag = true;
  }

  Surface& metrics_;
  Rect cell_;
  TColor paper_;
  int extra_spacing_ = 0;
  LabelOverflow found_;
};

}  // namespace

LabelOverflow FindLabelOverflow(TBarcode& barcode, const TBarcodeFile& tpl, const TtgpDrawRec& rec,
                                Surface& metrics) {
  OverflowProbe probe(metrics, LabelCell(tpl, rec),
                      tpl.HasBackgroundColor() ? tpl.BackgroundColor() : kColorWhite);
  DrawLabel(barcode, tpl, probe, rec, false);
  return probe.Found();
}

std::string LabelOverflowText(const LabelOverflow& overflow) {
  std::string text;
  if (overflow.Text) text = GBK("文字超出标签，超出的部分不会打印");
  if (overflow.Barcode) text += (text.empty() ? "" : GBK("；")) + GBK("条码超出标签，超出的部分不会打印");
  return text;
}

}  // namespace tagpress
