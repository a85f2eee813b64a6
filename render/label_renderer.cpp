/*
 * Lays out and draws one label. The content area comes in dots from the template's ranged keys and
 * is split into BarNumInOne blocks. Each block repeats the same upper lines, symbol, digit line
 * and lower lines, centred vertically in its cell. The digits are first encoded at module 1, which
 * sets the barcode object's type and text and gives the width an automatic module is sized from.
 * 2D types are encoded into a module matrix and fitted to the room the texts leave. A failed
 * encoding or fit writes a red message instead of the label and returns the failed report.
 */
#include "render/label_renderer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "barcode/bcchksum.h"
#include "platform/rounding.h"
#include "platform/text_codec.h"
#include "render/dots.h"
#include "render/matrix_draw.h"
#include "render/surface_font.h"
#include "template/key_ranges.h"
#include "template/line_list.h"

namespace tagpress {

namespace {

// These are the alignment codes as the template stores them for texts and bars; WriteLines and
// AlignedLeft treat any other value as unknown.
enum Alignment { kLeft = 0, kRight = 1, kCentre = 2 };

// For these EAN and UPC types, the digits are always cut or padded and given a check digit before
// encoding, whatever BarTextChecksum says.
bool IsRetailType(int type) {
  return type == bcCodeEAN8 || type == bcCodeEAN13 || type == bcCodeUPC_A || type == bcCodeUPC_E0 ||
         type == bcCodeUPC_E1;
}

// The first `length` characters, completed with zeros on the right.
std::string FirstCompleted(std::string_view digits, size_t length) {
  // Example: "1234" with length 7 gives "1234000", and "123456789" with length 7 gives "1234567".
  std::string result(digits.substr(0, length));
  result.resize(length, '0');
  return result;
}

// These are the 43 Code 39 characters in check-value order: a character's index is its value in
// the mod 43 sum.
constexpr std::string_view kCode39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Lengths of the label in dots, from template keys clamped to their ranges.
struct Dots {
  const TBarcodeFile& tpl;
  int dpi_x, dpi_y;
  // Each axis converts at its own resolution, so X and Y differ when DpiX and DpiY do.
  int X(double mm) const { return Dot(DotsFromMm(dpi_x, mm)); }
  int Y(double mm) const { return Dot(DotsFromMm(dpi_y, mm)); }
  double Mm(const char* key) const { return RangedReal(tpl, key); }
  int KeyX(const char* key) const { return X(Mm(key)); }
  int KeyY(const char* key) const { return Y(Mm(key)); }
};

// Height of a block of text lines: the lines plus the gaps between them.
long long LinesHeight(Surface& surface, const LineList& lines, int row_gap) {
  // Example: three lines of 20 dots with a gap of 5 give 20 + 5 + 20 + 5 + 20 = 70. No gap follows
  // the last line, and an empty list gives 0.
  long long height = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    height += surface.TextHeight(lines[i]);
    if (i + 1 < lines.size()) height += row_gap;
  }
  return height;
}

// Writes the lines from y on, aligned in the cell [x0, x0 + w); returns the new y.
long long WriteLines(Surface& surface, const LineList& lines, int alignment, long long x0, long long w,
                     int margin, int row_gap, long long y) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const long long width = surface.TextWidth(line);
    switch (alignment) {
      case kLeft:
        surface.TextOut(Dot(x0 + margin), Dot(y), line);
        break;
      case kRight:
        // Right alignment keeps the margin plus four more dots from the cell's right edge;
        // centring ignores the margin.
        surface.TextOut(Dot(x0 + w - width - 4 - margin), Dot(y), line);
        break;
      case kCentre:
        surface.TextOut(Dot(x0 + (w - width) / 2), Dot(y), line);
        break;
      default:
        break;  // unknown alignment: the line keeps its space but is not written
    }
    y += surface.TextHeight(line);
    if (i + 1 < lines.size()) y += row_gap;
  }
  return y;
}

// One group of retail digits written into its box under the bars.
struct DigitBox {
  // Both edges count modules, so the boxes scale with the module the bars were drawn with.
  int left_modules, right_modules;  // box edges from the symbol's left edge
  size_t first, count;              // characters of the digit string
};

// This layout says where a retail symbol's readable digits go: whether the first and last digits
// stand outside the bars, and the two groups spread across boxes under them.
struct RetailLayout {
  bool round_third;  // top of the digits: B - R(h / 3), else B - (h div 3)
  bool left_digit;
  DigitBox boxes[2];
  bool right_digit;
};

// EAN-8 has two groups of four and no outer digit. EAN-13 puts the first digit left of the bars,
// then two groups of six. UPC-A puts the first and twelfth digits outside, with two groups of five
// between.
constexpr RetailLayout kEan8Layout = {true, false, {{4, 32, 0, 4}, {36, 64, 4, 4}}, false};
constexpr RetailLayout kEan13Layout = {true, true, {{4, 46, 1, 6}, {50, 92, 7, 6}}, false};
constexpr RetailLayout kUpcALayout = {false, true, {{10, 45, 1, 5}, {50, 85, 6, 5}}, true};

void DrawRetailDigits(TBarcode& barcode, Surface& surface, const RetailLayout& layout, int bar_width) {
  const int m = barcode.Modul();
  const int left = barcode.Left();
  const int bottom = barcode.Top() + barcode.Height();
  const std::string& digits = barcode.Text();
  const int h = surface.TextHeight(digits);
  // The digits' top sits a third of their height above the bars' bottom, so they cut into the
  // bars. For UPC-A, a text height of 20 gives 20 / 3 = 6 dots by integer division.
  const int top = layout.round_third ? bottom - RoundToDots(h / 3.0) : bottom - h / 3;
  const auto part = [&](size_t first, size_t count) {
    // A group that starts past the end of the string becomes empty text; substr shortens a group
    // that runs past the end.
    return first < digits.size() ? digits.substr(first, count) : std::string();
  };
  surface.SetTextExtraSpacing(0);
  if (layout.left_digit) {
    const std::string first = part(0, 1);
    // The first digit ends two modules left of the symbol's left edge.
    surface.TextOut(left - 2 * m - surface.TextWidth(first), top, first);
  }
  for (const DigitBox& box : layout.boxes) {
    const std::string group = part(box.first, box.count);
    const int box_width = (box.right_modules - box.left_modules) * m;
    // The box's free width is shared among the gaps between characters. Example: EAN-13's first
    // box spans 46 - 4 = 42 modules, which is 84 dots at module 2, so a 60-dot group gets (84 -
    // 60) / 5 = 4 extra dots per gap. Each layout box holds at least four characters, so the
    // divisor is never zero.
    const int spacing = (box_width - surface.TextWidth(group)) / static_cast<int>(box.count - 1);
    surface.SetTextExtraSpacing(spacing);
    const Rect rect{left + box.left_modules * m, top, left + box.right_modules * m, top + h};
    surface.TextRect(rect, rect.Left, top, group);
    surface.SetTextExtraSpacing(0);
  }
  // Index 11 is the twelfth character, the check digit of a UPC-A string; it is written two
  // modules right of the bars' right end.
  if (layout.right_digit) surface.TextOut(left + bar_width + 2 * m, top, part(11, 1));
}

// UPC-E types have no layout here, so their digits form one centred line as other linear types do.
const RetailLayout* RetailLayoutOf(int type) {
  switch (type) {
    case bcCodeEAN8:
      return &kEan8Layout;
    case bcCodeEAN13:
      return &kEan13Layout;
    case bcCodeUPC_A:
      return &kUpcALayout;
    default:
      return nullptr;
  }
}

// The left edge of a symbol `width` dots wide in the cell [x0, x0 + w),
// `gap` dots from the side it is aligned to; nothing for an unknown alignment.
std::optional<long long> AlignedLeft(int alignment, long long x0, long long w, long long width, int gap) {
  switch (alignment) {
    case kLeft:
      return x0 + gap;
    case kRight:
      return x0 + w - width - gap;
    case kCentre:
      // Example: centring a 100-dot symbol in a cell that starts at 10 and is 200 dots wide gives
      // 10 + (200 - 100) / 2 = 60. The gap does not apply when centring.
      return x0 + (w - width) / 2;
    default:
      return std::nullopt;
  }
}

// The message is centred in the given cell; DrawLabel passes the first block's cell, after w or h
// were divided among the blocks.
void WriteInvalidDigits(Surface& surface, long long x0, long long y0, long long w, long long h) {
  SurfaceFont font;
  font.Name = GBK("宋体");
  font.Size = 9;
  font.Color = kColorRed;
  surface.SetFont(font);
  const std::string& message = GBK("条码数字不符合规范");
  surface.TextOut(Dot(x0 + (w - surface.TextWidth(message)) / 2),
                  Dot(y0 + (h - surface.TextHeight(message)) / 2), message);
}

struct EncodedDigits {
  int Width;  // of the symbol at module 1, 0 when the digits cannot be encoded
  TEncodeReport Report;
};

// This leaves the barcode object holding the type, the text to encode and module 1. DrawLabel
// relies on that state and afterwards changes only the module, bar colour, height and position.
EncodedDigits EncodeAtModuleOne(TBarcode& barcode, const TBarcodeFile& tpl, const std::string& digits) {
  const int type = tpl.BarType();
  barcode.SetTyp(static_cast<TBarcodeType>(type));
  barcode.SetText(tpl.BarTextChecksum() || IsRetailType(type) ? PrepareDigits(type, digits) : digits);
  barcode.SetModul(1);
  EncodedDigits result{barcode.Width(), barcode.Report(digits)};
  // A width of 0 at module 1 means the text could not be encoded. It marks the report failed
  // whatever Report said, and it keeps the automatic module's division from dividing by zero.
  result.Report.Failed = result.Width == 0;
  return result;
}

// A 2D label's report: the record's text is what the symbol carries.
TEncodeReport MatrixReport(const std::string& digits, const TMatrixEncoding& encoding) {
  TEncodeReport report;
  report.Given = std::string(TrimBlanksAndControls(digits));
  report.Failed = encoding.Failed();
  report.Reason = encoding.Error;
  // Given is the trimmed text; Encoded takes its value only when the matrix encoding succeeded.
  if (!report.Failed) report.Encoded = report.Given;
  return report;
}

}  // namespace

std::string PrepareDigits(int type, const std::string& digits) {
  // The cases below trim blanks and controls; any other type gets the digits back untrimmed.
  const std::string_view d = TrimBlanksAndControls(digits);
  switch (type) {
    case bcCode39: {
      // Characters outside the Code 39 set add nothing to the sum but stay in the text. Example:
      // "AB" sums 10 + 11 = 21, so "L", at index 21, is appended.
      int sum = 0;
      for (char c : d)
        if (size_t at = kCode39Characters.find(c); at != std::string_view::npos) sum += static_cast<int>(at);
      return std::string(d) + kCode39Characters[sum % 43];
    }
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A: {
      // Example: EAN-13 with "12345" keeps 12 characters, "123450000000", then appends the mod 10
      // check digit of those twelve.
      const size_t length = type == bcCodeEAN8 ? 7 : type == bcCodeEAN13 ? 12 : 11;
      std::string result = FirstCompleted(d, length);
      return result + Mod10CheckDigit(result);
    }
    case bcCodeUPC_E0:
    case bcCodeUPC_E1: {
      // UPC-E keeps six characters; its check digit is computed with 0 for UPC-E0 and 1 for
      // UPC-E1.
      std::string result = FirstCompleted(d, 6);
      return result + UpcECheckDigit(result, type == bcCodeUPC_E0 ? 0 : 1);
    }
    default:
      return digits;
  }
}

TEncodeReport EncodeLabelDigits(TBarcode& barcode, const TBarcodeFile& tpl, const std::string& digits) {
  const int type = tpl.BarType();
  // This mirrors DrawLabel's encoding without drawing: the same matrix encoding for 2D types, the
  // same module-1 encoding for linear ones, and none for empty linear digits.
  if (IsMatrixType(type)) return MatrixReport(digits, EncodeMatrixSymbol(type, digits, MatrixOptionsOf(tpl)));
  if (digits.empty()) return {};  // such a label is not drawn
  return EncodeAtModuleOne(barcode, tpl, digits).Report;
}

TEncodeReport DrawLabel(TBarcode& barcode, const TBarcodeFile& tpl, Surface& surface, const TtgpDrawRec& rec,
                        bool show_origin) {
  const int type = tpl.BarType();
  // Empty digits: a linear label is not drawn; a 2D one fails, its data empty.
  if (rec.Digits.empty() && !IsMatrixType(type)) return {};
  const LineList upper = LineListToLines(rec.UpText);
  const LineList lower = LineListToLines(rec.DownText);

  const Dots dots{tpl, rec.DpiX, rec.DpiY};
  // h and w are the content area: the label's size less its top and left offsets, in dots. x0 and
  // y0 put that area at the record's origin plus those offsets.
  long long h = dots.Y(dots.Mm("LabelHeight") - dots.Mm("LabelTop"));
  long long w = dots.X(dots.Mm("LabelWidth") - dots.Mm("LabelLeft"));
  long long x0 = static_cast<long long>(dots.KeyX("LabelLeft")) + Dot(rec.Left);
  long long y0 = static_cast<long long>(dots.KeyY("LabelTop")) + Dot(rec.Top);

  // The colour is reset on every call, to white or to the background, so the spaces between bars
  // match the paper the label is drawn on.
  barcode.SetColor(kColorWhite);
  if (tpl.HasBackgroundColor()) {
    const TColor background = tpl.BackgroundColor();
    barcode.SetColor(background);
    surface.SetBrushStyle(BrushStyle::Solid);
    surface.SetBrushColor(background);
    // The fill covers w by h dots of the content area, shifted one dot up and left of its origin.
    surface.FillRect({Dot(x0 - 1), Dot(y0 - 1), Dot(x0 + w - 1), Dot(y0 + h - 1)});
  }
  // The font resolution is set before any text below is measured.
  surface.SetFontResolution(rec.DpiX);

  const int blocks = RangedInt(tpl, "BarNumInOne");
  const bool stacked = RangedInt(tpl, "LabelPutDirection") == 0;
  // Every block repeats the same content in its share of the area. Example: a 600-dot content
  // height with 3 stacked blocks gives cells of 200 dots, each drawn 200 dots below the one
  // before.
  if (blocks > 1) {
    if (stacked)
      h /= blocks;
    else
      w /= blocks;
  }

  // The blue mark, four dots each way, is drawn only when asked and only when the content origin
  // lies beyond 1 on either axis.
  if (show_origin && (x0 > 1 || y0 > 1)) {
    surface.SetPenWidth(1);
    surface.SetPenStyle(PenStyle::Solid);
    surface.SetPenColor(kColorBlue);
    surface.MoveTo(Dot(x0), Dot(y0));
    surface.LineTo(Dot(x0 + 4), Dot(y0));
    surface.MoveTo(Dot(x0), Dot(y0));
    surface.LineTo(Dot(x0), Dot(y0 + 4));
  }

  // A 2D symbol is encoded once here and drawn from its module matrix; the
  // linear ones are drawn by the barcode object.
  const bool is_matrix = IsMatrixType(type);
  // Exactly one of the two encodings below fills these values.
  TMatrixEncoding matrix;
  int width_at_module_1 = 0;
  TEncodeReport report;
  if (is_matrix) {
    matrix = EncodeMatrixSymbol(type, rec.Digits, MatrixOptionsOf(tpl));
    report = MatrixReport(rec.Digits, matrix);
  } else {
    EncodedDigits encoded = EncodeAtModuleOne(barcode, tpl, rec.Digits);
    width_at_module_1 = encoded.Width;
    report = std::move(encoded.Report);
  }
  // On failure, no symbol and no texts are drawn. The message is written once, in the first cell,
  // and the barcode object keeps no text.
  if (report.Failed) {
    barcode.SetText("");
    WriteInvalidDigits(surface, x0, y0, w, h);
    return report;
  }
  // The digits under the bars are what the bars carry.
  const std::string shown = tpl.BarTextLeftDecorate() + report.Encoded + tpl.BarTextRightDecorate();

  // BarGap, in horizontal dots, is both the text lines' margin and the distance the symbol keeps
  // from the side it is aligned to.
  const int bar_gap = dots.KeyX("BarGap");
  int bar_width = 0;
  if (!is_matrix) {
    // The automatic module is the content width less twice BarGap, divided by the width at module
    // 1. Example: 600 dots, a 48-dot double gap and 95 dots at module 1 give 552 / 95 = 5, so the
    // bars are 475 dots wide.
    if (tpl.BarAutoModul())
      barcode.SetModul(Dot((w - dots.X(2 * dots.Mm("BarGap"))) / width_at_module_1));
    else
      barcode.SetModul(tpl.BarModul());
    barcode.SetColorBar(tpl.BarColor());
    barcode.SetHeight(dots.KeyY("BarHeight"));
    // This width is measured after the module is set, so it is the drawn width; a 2D symbol gets
    // its width from the fit below.
    bar_width = barcode.Width();
  }

  const SurfaceFont up_font = SurfaceFontOf(tpl.UpTextFont());
  const SurfaceFont down_font = SurfaceFontOf(tpl.DownTextFont());
  const SurfaceFont digits_font = SurfaceFontOf(tpl.BarTextFont());
  const int up_row_gap = dots.KeyY("UpTextRowGap");
  const int up_bar_gap = dots.KeyY("UpTextBarGap");
  const int down_row_gap = dots.KeyY("DownTextRowGap");
  const int down_bar_gap = dots.KeyY("DownTextBarGap");
  const int digits_gap = dots.KeyY("BarTextGap");
  const bool digits_visible = tpl.BarTextVisible();

  // The height of one block, to centre it in its cell.
  long long block_height = 0;
  // block_height adds up, in drawing order, everything one block stacks vertically; the symbol's
  // height joins it once it is known.
  if (!upper.empty()) {
    surface.SetFont(up_font);
    block_height += LinesHeight(surface, upper, up_row_gap) + up_bar_gap;
  }
  if (digits_visible) {
    surface.SetFont(digits_font);
    block_height += surface.TextHeight(shown) + digits_gap;
  }
  if (!lower.empty()) {
    surface.SetFont(down_font);
    block_height += down_bar_gap + LinesHeight(surface, lower, down_row_gap);
  }
  // The symbol takes the room the texts leave in the cell.
  MatrixPlacement placement;
  // For a linear symbol this is BarHeight in dots, set above; a 2D symbol's height comes from its
  // fit.
  long long symbol_height = barcode.Height();
  if (is_matrix) {
    // Kept BarGap away from the cell's sides, as bars sized to the cell are.
    const MatrixFit fit = FitMatrix(matrix.Matrix, MatrixTypeData(type).QuietZone, tpl.Bar2DModule(), rec.DpiX,
                                    rec.DpiY, w - 2LL * bar_gap, h - block_height);
    // A matrix that cannot fit the room left fails like one that cannot be encoded, with its
    // encoded text cleared.
    if (!fit.Place) {
      report.Failed = true;
      report.Encoded.clear();
      report.Reason = fit.Error;
      WriteInvalidDigits(surface, x0, y0, w, h);
      return report;
    }
    placement = *fit.Place;
    bar_width = Dot(placement.Width);
    symbol_height = placement.Height;
  }
  block_height += symbol_height;

  // The retail placement applies only when BarSelfStyle is set and the type is EAN-8, EAN-13 or
  // UPC-A; otherwise the digits form one centred line.
  const RetailLayout* retail = tpl.BarSelfStyle() ? RetailLayoutOf(type) : nullptr;
  const int bar_alignment = tpl.BarAlignment();
  const bool separators = tpl.PrintInternalLine();
  for (int block = 1; block <= blocks; ++block) {
    // Each block is centred vertically in its own cell, since y0 moved to that cell at the end of
    // the previous block. Example: a 150-dot block in a 200-dot cell starts 25 dots down.
    long long y = y0 + (h - block_height) / 2;
    if (!upper.empty()) {
      surface.SetFont(up_font);
      y = WriteLines(surface, upper, tpl.UpTextAlignment(), x0, w, bar_gap, up_row_gap, y) + up_bar_gap;
    }

    surface.SetFont(digits_font);
    long long symbol_left = 0;
    const std::optional<long long> aligned_left = AlignedLeft(bar_alignment, x0, w, bar_width, bar_gap);
    if (is_matrix) {
      // An unknown alignment centres the symbol.
      symbol_left = aligned_left.value_or(*AlignedLeft(kCentre, x0, w, bar_width, bar_gap));
      DrawMatrix(surface, matrix.Matrix, placement, symbol_left, y,
                 tpl.HasBackgroundColor() ? tpl.BackgroundColor() : kColorWhite, tpl.BarColor());
    } else {
      if (aligned_left) barcode.SetLeft(Dot(*aligned_left));  // unknown: where the bars were
      barcode.SetTop(Dot(y));
      // With a zero BarHeight no bars are drawn, but the digits and texts are still placed.
      if (barcode.Height() > 0) barcode.Draw(surface);
      // The left edge is read back so the digit line centres under the bars however they were
      // placed.
      symbol_left = barcode.Left();
    }
    y += symbol_height;

    if (digits_visible) {
      // Retail digits are placed from the barcode object's own left, top and height, not from y.
      if (retail) {
        DrawRetailDigits(barcode, surface, *retail, bar_width);
      } else {
        y += digits_gap;
        long long extra = 0;
        if (tpl.BarTextAutoAdjust()) {
          extra = bar_width - static_cast<long long>(surface.TextWidth(shown));
          if (extra > 0 && shown.size() > 1) extra /= static_cast<long long>(shown.size() - 1);
          if (extra < 1)
            extra = 0;
          else
            surface.SetTextExtraSpacing(Dot(extra));
        }
        // This centres the line's width less one extra gap under the symbol, because the spacing
        // after the last character carries no ink.
        surface.TextOut(
            Dot(symbol_left + (bar_width - static_cast<long long>(surface.TextWidth(shown)) + extra) / 2),
            Dot(y), shown);
        surface.SetTextExtraSpacing(0);
      }
      // In both styles y moves down by the digits' height; only the plain style adds the digits
      // gap first.
      y += surface.TextHeight(shown);
    }

    if (!lower.empty()) {
      surface.SetFont(down_font);
      // The lower lines start DownTextBarGap below the digits or the symbol; their end is not
      // kept, as nothing follows in the block.
      WriteLines(surface, lower, tpl.DownTextAlignment(), x0, w, bar_gap, down_row_gap, y + down_bar_gap);
    }

    // The origin moves to the next cell, and a separator is drawn along this new edge.
    if (stacked)
      y0 += h;
    else
      x0 += w;
    if (block < blocks && separators) {
      surface.SetPenWidth(dots.X(0.2));
      surface.SetPenColor(kColorGray);
      surface.SetPenStyle(PenStyle::Dot);
      surface.SetPenMode(PenMode::Copy);
      surface.MoveTo(Dot(x0), Dot(y0));
      if (stacked)
        surface.LineTo(Dot(x0 + w), Dot(y0));
      else
        surface.LineTo(Dot(x0), Dot(y0 + h));
    }
  }
  // Every block draws the same digits, so this one report covers them all.
  return report;
}

}  // namespace tagpress
