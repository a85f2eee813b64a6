/*
 * Turns a template's 2D settings into encoder options, picks a whole-dot module for a symbol's
 * module matrix and paints it. FitMatrix tries the module nearest the requested millimetres and
 * shrinks it one dot at a time until the symbol with its quiet zone fits the room. DrawMatrix
 * takes that placement and fills the light background, then the dark runs row by row. Heights come
 * from HeightModules and the per-row RowHeights, so a row taller than one module is drawn at its
 * full height.
 */
#include "render/matrix_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "platform/rounding.h"
#include "platform/text_codec.h"
#include "render/dots.h"

namespace tagpress {

namespace {

// Size in dots is (modules plus the quiet zone on both sides) times the module in dots, computed
// in long long. For example, 21 columns, a quiet zone of 4 and a 3-dot module give (21 + 8) * 3 =
// 87 dots.
MatrixPlacement PlacementAt(const TModuleMatrix& matrix, int quiet_zone, int module_x, int module_y) {
  return {module_x, module_y, quiet_zone, static_cast<long long>(matrix.Cols + 2 * quiet_zone) * module_x,
          static_cast<long long>(matrix.HeightModules() + 2 * quiet_zone) * module_y};
}

}  // namespace

TMatrixOptions MatrixOptionsOf(const TBarcodeFile& tpl) {
  return {tpl.Bar2DEcc(), tpl.Bar2DSize(), tpl.Bar2DGS1(), tpl.Bar2DCharset()};
}

MatrixFit FitMatrix(const TModuleMatrix& matrix, int quiet_zone, double module_mm, int dpi_x, int dpi_y,
                    long long room_w, long long room_h) {
  MatrixFit fit;
  // Written as a negated test so that NaN is also rejected, since every comparison with NaN is
  // false; the message carries the requested size and the limit.
  if (!(module_mm > 0 && module_mm <= kMaxMatrixModuleMm)) {
    fit.Error = GBK("模块尺寸 ") + FloatToText(module_mm) + GBK(" 毫米无效，应大于 0 且不超过 ") +
                FloatToText(kMaxMatrixModuleMm) + GBK(" 毫米");
    return fit;
  }
  // With a zero or negative resolution no module is tried, and the call falls through to the error
  // below.
  if (dpi_x > 0 && dpi_y > 0) {
    // Starts at the requested size rounded to dots, never below 1, and counts down, so the first
    // fit found is the largest module that fits.
    for (int module_x = std::max(1, DotsFromMm(dpi_x, module_mm)); module_x >= 1; --module_x) {
      // The same length across as down, at the surface's two resolutions.
      const int module_y = std::max(1, RoundToDots(static_cast<double>(module_x) * dpi_y / dpi_x));
      const MatrixPlacement place = PlacementAt(matrix, quiet_zone, module_x, module_y);
      if (place.Width <= room_w && place.Height <= room_h) {
        fit.Place = place;
        return fit;
      }
    }
  }
  // Reached when not even a one-dot module fits; the message gives the size that module needs and
  // the room, with a negative room shown as 0.
  const MatrixPlacement smallest = PlacementAt(matrix, quiet_zone, 1, 1);
  fit.Error = GBK("符号连同静区至少需要 ") + std::to_string(smallest.Width) + " x " +
              std::to_string(smallest.Height) + GBK(" 点，标签上只有 ") + std::to_string(std::max(0LL, room_w)) +
              " x " + std::to_string(std::max(0LL, room_h)) + GBK(" 点");
  return fit;
}

void DrawMatrix(Surface& surface, const TModuleMatrix& matrix, const MatrixPlacement& place, long long left,
                long long top, TColor light, TColor dark) {
  // The state is restored at the end, so the caller's pen and brush come back unchanged.
  const SurfaceState saved = surface.SaveState();
  surface.SetPenWidth(1);
  surface.SetPenStyle(PenStyle::Solid);
  surface.SetPenMode(PenMode::Copy);
  surface.SetBrushStyle(BrushStyle::Solid);
  surface.SetPenColor(light);
  surface.SetBrushColor(light);
  // The whole area, quiet zone included, is painted light first, so the symbol does not depend on
  // what was drawn beneath it.
  surface.FillRect({Dot(left), Dot(top), Dot(left + place.Width), Dot(top + place.Height)});
  surface.SetPenColor(dark);
  surface.SetBrushColor(dark);
  // x0 and y start at the inner corner, one quiet zone in from (left, top) on each axis.
  const long long x0 = left + static_cast<long long>(place.QuietZone) * place.ModuleX;
  long long y = top + static_cast<long long>(place.QuietZone) * place.ModuleY;
  for (int row = 0; row < matrix.Rows; ++row) {
    // A row's height in dots is its module count from RowHeights times the vertical module.
    const long long row_height =
        static_cast<long long>(matrix.RowHeights[static_cast<size_t>(row)]) * place.ModuleY;
    for (int col = 0; col < matrix.Cols;) {
      if (!matrix.At(row, col)) {
        ++col;
        continue;
      }
      // Each run of adjacent dark modules becomes one rectangle over columns [first, col). For
      // example, dark columns 2 to 5 with a 3-dot module give one fill from x0 + 6 to x0 + 18.
      const int first = col;
      while (col < matrix.Cols && matrix.At(row, col)) ++col;
      surface.FillRect({Dot(x0 + static_cast<long long>(first) * place.ModuleX), Dot(y),
                        Dot(x0 + static_cast<long long>(col) * place.ModuleX), Dot(y + row_height)});
    }
    // Advancing by this row's own height lets rows of different heights stack without gaps.
    y += row_height;
  }
  surface.RestoreState(saved);
}

}  // namespace tagpress
