#pragma once
// A 2D symbol's module matrix on the label: the whole-dot module that fits
// its cell, and the drawing of its dark modules as filled rectangles.

#include <optional>
#include <string>

#include "barcode/matrix_symbol.h"
#include "platform/surface.h"
#include "template/barcode_file.h"

namespace tagpress {

// The largest module a template may ask for, in mm.
inline constexpr double kMaxMatrixModuleMm = 100;

// The template's 2D options as it stores them (the encoder checks them).
TMatrixOptions MatrixOptionsOf(const TBarcodeFile& tpl);

// Where a symbol goes: the module in dots and the symbol's size in dots,
// quiet zone included on every side.
struct MatrixPlacement {
  int ModuleX = 0;
  int ModuleY = 0;
  int QuietZone = 0;  // modules
  long long Width = 0;
  long long Height = 0;
};

// Where the symbol goes, or why it cannot be drawn (GBK).
struct MatrixFit {
  std::optional<MatrixPlacement> Place;
  std::string Error;
};

// The module nearest to `module_mm` (at least one dot), made smaller dot by
// dot until the symbol with its quiet zone fits `room_w` × `room_h` dots;
// no placement when `module_mm` is not a module size or the symbol does not
// fit even with a one-dot module.
MatrixFit FitMatrix(const TModuleMatrix& matrix, int quiet_zone, double module_mm, int dpi_x, int dpi_y,
                    long long room_w, long long room_h);

// Paints the symbol's area, quiet zone included, in `light`, then each
// horizontal run of dark modules as one rectangle in `dark`; (left, top) is
// the outer corner of the quiet zone. The surface's pen, brush and font stay.
void DrawMatrix(Surface& surface, const TModuleMatrix& matrix, const MatrixPlacement& place, long long left,
                long long top, TColor light, TColor dark);

}  // namespace tagpress
