/*
 * Carries out the Surface drawing calls on a QPainter, which is either made and owned by the
 * surface on a paint device or borrowed from the caller. Pen, brush and font settings are kept in
 * `state_` and passed to the painter only when something is drawn: the setters clear
 * `pen_applied_` or `font_applied_`, and ApplyPen and CurrentMetrics rebuild the Qt objects before
 * the next line or text. Resolved fonts sit in a most-recent-first cache of up to eight entries,
 * keyed by the wanted font and the font resolution. Coordinate sums are done in 64 bits and
 * clamped, so extreme coordinates saturate instead of overflowing. Text arrives in GBK, is placed
 * by its top edge, and may get extra spacing after each character, which TextWidth counts the same
 * way.
 */
#include "platform/qt/qt_surface.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/qt/font_substitutions.h"
#include "platform/qt/qt_text.h"

namespace tagpress {
namespace {

// QColor is built from the three channels only, so every colour drawn is fully opaque.
QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

// Sums of coordinates in 64 bits, narrowed back into the int range.
int Narrow(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The rectangle from (left, top) to (right, bottom), right and bottom
// excluded. Its edges are kept within half the int range, far beyond any
// device, so that QRect's own width and height arithmetic cannot overflow.
constexpr long long kRectLimit = 1LL << 29;

// QRect's bottom-right point is inclusive, hence the minus one: left 10 and right 20 give x
// 10..19, a width of 10. When right is not past left, the width is zero or negative and Qt treats
// the rectangle as empty.
QRect RectBetween(long long left, long long top, long long right, long long bottom) {
  const auto edge = [](long long value) {
    // Each edge is clamped to plus or minus 2^29 before narrowing to int.
    return static_cast<int>(std::clamp(value, -kRectLimit, kRectLimit));
  };
  return QRect(QPoint(edge(left), edge(top)), QPoint(edge(right) - 1, edge(bottom) - 1));
}

// The four corners of an axis-aligned rectangle, in either turning sense.
bool IsAxisAlignedRectangle(std::span<const Point> p) {
  // Anything other than exactly four points is left to the general polygon path.
  if (p.size() != 4) return false;
  // Here the first edge is vertical, e.g. (0,0),(0,5),(8,5),(8,0). With four equal points both
  // tests pass, which gives a one-dot rectangle.
  const bool vertical_first = p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y;
  const bool horizontal_first = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
  return vertical_first || horizontal_first;
}

}  // namespace

// own_painter_ is declared before painter_, so it already exists when painter_ takes its address.
// Destroying own_painter_ with the surface ends painting on the device.
QtSurface::QtSurface(QPaintDevice& device)
    : own_painter_(std::make_unique<QPainter>(&device)), painter_(own_painter_.get()) {
  Initialise();
}

QtSurface::QtSurface(QPainter& painter) : painter_(&painter) { Initialise(); }

QtSurface::~QtSurface() = default;

// Cached fonts were built without NoAntialias, so the cache is dropped and the next text resolves
// its font again.
void QtSurface::DrawTextInWholeDots() {
  text_in_whole_dots_ = true;
  fonts_.clear();
  font_applied_ = false;
}

// When the painter has no device, the font resolution stays at its default of 96.
void QtSurface::Initialise() {
  InstallFontSubstitutions();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setBackgroundMode(Qt::TransparentMode);
  if (QPaintDevice* device = painter_->device()) font_resolution_ = device->logicalDpiX();
}

// Only width, colour and style feed ApplyPen, so only these setters mark the pen for rebuilding.
// Pen mode and brush settings are read straight from state_ where they are used.
void QtSurface::SetPenWidth(int dots) {
  state_.Pen.Width = dots;
  pen_applied_ = false;
}

void QtSurface::SetPenColor(TColor color) {
  state_.Pen.Color = color;
  pen_applied_ = false;
}

void QtSurface::SetPenStyle(PenStyle style) {
  state_.Pen.Style = style;
  pen_applied_ = false;
}

void QtSurface::SetPenMode(PenMode mode) { state_.Pen.Mode = mode; }

void QtSurface::SetBrushColor(TColor color) { state_.Brush.Color = color; }

void QtSurface::SetBrushStyle(BrushStyle style) { state_.Brush.Style = style; }

// Setting an equal font keeps the cache front in use and skips the lookup.
void QtSurface::SetFont(const SurfaceFont& font) {
  if (font == state_.Font) return;
  state_.Font = font;
  font_applied_ = false;
}

void QtSurface::SetFontResolution(int dots_per_inch) {
  if (dots_per_inch == font_resolution_) return;
  font_resolution_ = dots_per_inch;
  font_applied_ = false;
}

void QtSurface::SetTextExtraSpacing(int dots) {
  // The spacing is applied character by character, not through the font, so
  // the font stays as it is.
  extra_spacing_ = dots;
}

// The pen is always rebuilt, because DrawTextAt may have left the painter holding the text colour.
// Extra spacing and font resolution are not part of the state and keep their values.
void QtSurface::RestoreState(const SurfaceState& state) {
  if (!(state.Font == state_.Font)) font_applied_ = false;
  state_ = state;
  pen_applied_ = false;
}

// A width of 0 or less is drawn as 1 dot. PenStyle::Dot becomes Qt::DotLine and every other style
// draws solid.
void QtSurface::ApplyPen() {
  if (pen_applied_) return;
  // A flat cap makes a line stop before its end point.
  QPen pen(ToQColor(state_.Pen.Color), std::max(state_.Pen.Width, 1),
           state_.Pen.Style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  painter_->setPen(pen);
  pen_applied_ = true;
}

// CurrentMetrics is called first so that the cache front holds the current font.
const QFont& QtSurface::CurrentFont() {
  CurrentMetrics();
  return fonts_.front().Font;
}

// The returned reference points into fonts_ and stays valid until a different font or resolution
// is resolved. A hit is rotated to the front: with A,B,C cached, asking for C gives C,A,B. A miss
// drops the least recent entry once eight are kept.
const QFontMetrics& QtSurface::CurrentMetrics() {
  if (!font_applied_) {
    const SurfaceFont& wanted = state_.Font;
    const auto known = std::find_if(fonts_.begin(), fonts_.end(), [&](const ResolvedFont& font) {
      return font.Resolution == font_resolution_ && font.Wanted == wanted;
    });
    if (known != fonts_.end()) {
      std::rotate(fonts_.begin(), known, known + 1);
    } else {
      constexpr std::size_t kKeptFonts = 8;
      if (fonts_.size() == kKeptFonts) fonts_.pop_back();
      QFont font(QStringFromGbk(wanted.Name));
      // The pixel size is the font's height in dots at font_resolution_, not at the device's
      // resolution.
      font.setPixelSize(FontHeightInDots(wanted.Size, font_resolution_));
      font.setBold(wanted.Bold);
      font.setItalic(wanted.Italic);
      font.setUnderline(wanted.Underline);
      font.setStrikeOut(wanted.StrikeOut);
      if (text_in_whole_dots_) font.setStyleStrategy(QFont::NoAntialias);
      // Metrics are taken on the painter's device so that measured widths match the drawn text.
      QFontMetrics metrics(font, painter_->device());
      fonts_.insert(fonts_.begin(), ResolvedFont{wanted, font_resolution_, font, metrics});
    }
    font_applied_ = true;
  }
  return fonts_.front().Metrics;
}

void QtSurface::FillRect(const Rect& rect) {
  // Right and bottom are excluded, so an empty or inverted rectangle draws nothing.
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  painter_->fillRect(RectBetween(rect.Left, rect.Top, rect.Right, rect.Bottom), ToQColor(state_.Brush.Color));
}

// Fast path example: corners (2,3),(2,7),(9,7),(9,3) fill x 2..9 and y 3..7, both corners
// included, which is 8 by 5 dots. Points 0 and 2 are opposite corners in either turning sense. The
// +1LL keeps a corner at INT_MAX from overflowing.
void QtSurface::Polygon(std::span<const Point> points) {
  if (points.empty()) return;
  if (state_.Pen.Color == state_.Brush.Color && state_.Pen.Width <= 1 &&
      state_.Pen.Style == PenStyle::Solid && IsAxisAlignedRectangle(points)) {
    // Outline and fill in one colour: the rectangle of dots from corner to
    // corner, both included. Much faster than the general path.
    const auto [min_x, max_x] = std::minmax({points[0].X, points[2].X});
    const auto [min_y, max_y] = std::minmax({points[0].Y, points[2].Y});
    painter_->fillRect(RectBetween(min_x, min_y, max_x + 1LL, max_y + 1LL), ToQColor(state_.Pen.Color));
    return;
  }
  ApplyPen();
  // The brush is set on every polygon because no other call keeps it on the painter.
  painter_->setBrush(ToQColor(state_.Brush.Color));
  QVarLengthArray<QPoint, 8> corners;
  for (const Point& point : points) corners.append(QPoint(point.X, point.Y));
  painter_->drawPolygon(corners.constData(), static_cast<int>(corners.size()), Qt::OddEvenFill);
}

void QtSurface::MoveTo(int x, int y) { position_ = {x, y}; }

// With the flat cap from ApplyPen, the end point itself is not marked. The next LineTo starts from
// it.
void QtSurface::LineTo(int x, int y) {
  ApplyPen();
  painter_->drawLine(position_.X, position_.Y, x, y);
  position_ = {x, y};
}

// y is the top of the text, so the baseline is y plus the font's ascent. The text colour replaces
// the line pen on the painter, so the pen is marked to be rebuilt.
void QtSurface::DrawTextAt(int x, int y, std::string_view text) {
  const QFontMetrics& metrics = CurrentMetrics();
  painter_->setFont(CurrentFont());
  painter_->setPen(ToQColor(state_.Font.Color));
  pen_applied_ = false;
  const int baseline = Narrow(static_cast<long long>(y) + metrics.ascent());
  const QString string = QStringFromGbk(text);
  if (extra_spacing_ == 0) {
    painter_->drawText(QPoint(x, baseline), string);
    return;
  }
  // Extra spacing follows every character, as the original toolkit spaces
  // text; each character is placed by hand so that pictures and printers
  // replay it exactly.
  for (qsizetype i = 0; i < string.size();) {
    // A surrogate pair is drawn as one character. A high surrogate at the very end is drawn alone.
    const qsizetype length = string.at(i).isHighSurrogate() && i + 1 < string.size() ? 2 : 1;
    const QString character = string.mid(i, length);
    painter_->drawText(QPoint(x, baseline), character);
    // Each step moves by the character's advance plus the spacing: an advance of 12 with spacing 3
    // places the next character 15 dots on.
    x = Narrow(static_cast<long long>(x) + metrics.horizontalAdvance(character) + extra_spacing_);
    i += length;
  }
}

// The text's box is first filled with the brush colour, from (x, y) by TextWidth and TextHeight.
void QtSurface::TextOut(int x, int y, std::string_view text) {
  FillRect({x, y, Narrow(static_cast<long long>(x) + TextWidth(text)),
            Narrow(static_cast<long long>(y) + TextHeight(text))});
  DrawTextAt(x, y, text);
}

// save and restore keep the text clip from outlasting the call. The clip is intersected with any
// clip already set.
void QtSurface::TextRect(const Rect& rect, int x, int y, std::string_view text) {
  FillRect(rect);
  painter_->save();
  painter_->setClipRect(RectBetween(rect.Left, rect.Top, rect.Right, rect.Bottom), Qt::IntersectClip);
  DrawTextAt(x, y, text);
  painter_->restore();
}

// Spacing is added after every character, including the last. "AB" with an advance of 20 and
// spacing 3 gives 26. Low surrogates are skipped so that a pair counts once, as DrawTextAt places
// it.
int QtSurface::TextWidth(std::string_view text) {
  const QFontMetrics& metrics = CurrentMetrics();
  const QString string = QStringFromGbk(text);
  long long width = metrics.horizontalAdvance(string);
  if (extra_spacing_ != 0) {
    qsizetype characters = 0;
    for (qsizetype i = 0; i < string.size(); ++i)
      if (!string.at(i).isLowSurrogate()) ++characters;
    width += static_cast<long long>(characters) * extra_spacing_;
  }
  return Narrow(width);
}

// The height depends on the font alone, so the text is ignored.
int QtSurface::TextHeight(std::string_view) { return CurrentMetrics().height(); }

// This replaces any earlier clip. ResetClip turns clipping off entirely.
void QtSurface::SetClipRect(const Rect& rect) {
  painter_->setClipRect(RectBetween(rect.Left, rect.Top, rect.Right, rect.Bottom), Qt::ReplaceClip);
}

void QtSurface::ResetClip() { painter_->setClipping(false); }

}  // namespace tagpress
