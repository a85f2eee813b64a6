#pragma once
// Quality rules: the figures the symbologies' standards set for a printed
// symbol (smallest X dimension, quiet zones, bar height, wide-to-narrow
// ratio), measured on a label of a template at a device resolution.

#include <optional>
#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "template/barcode_file.h"

namespace tagpress {

enum class QualityRule { XDimension, QuietZone, BarHeight, WideNarrowRatio };

struct QualityWarning {
  QualityRule Rule = QualityRule::XDimension;
  std::string Text;  // GBK: the rule, the measured value and the standard's figure
};

// The rules the label of `digits` breaks when `tpl` is printed at dpi_x ×
// dpi_y (nothing for empty digits or digits that cannot be encoded: the
// renderer and the scan check report those).
std::vector<QualityWarning> CheckLabelQuality(const TBarcodeFile& tpl, TBarcode& barcode,
                                              const std::string& digits, int dpi_x, int dpi_y);

// The wide-to-narrow rule of the two-width symbologies (Code 39, ITF,
// Codabar, the other 2 of 5 codes) on the element widths as drawn, in dots:
// a warning when wide : narrow lies outside 2.0 to 3.0; nothing for the
// other symbologies. The renderer draws the wide element at the ratio
// rounded to whole dots, and the ratio is held to 2.0 to 3.0, so a label
// drawn from a template meets the rule at every resolution; the rule
// guards the element widths against any other source.
std::optional<QualityWarning> WideNarrowRatioWarning(int bar_type, int wide_dots, int narrow_dots);

// The name of a rule as the warnings write it (GBK).
std::string QualityRuleName(QualityRule rule);

}  // namespace tagpress
