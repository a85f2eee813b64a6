#pragma once
// Quality rules: the figures the symbologies' standards set for a printed
// symbol (smallest X dimension, quiet zones, bar height, wide-to-narrow
// ratio), measured on a label of a template at a device resolution.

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

// The name of a rule as the warnings write it (GBK).
std::string QualityRuleName(QualityRule rule);

}  // namespace tagpress
