#include "render/label_fit.h"

#include "barcode/matrix_symbol.h"
#include "platform/text_codec.h"
#include "template/key_ranges.h"

namespace tagpress {

ENoLabelFits::ENoLabelFits() : ETagpressError(GBK("标签尺寸超出页面的可打印区域，页面上放不下任何标签。")) {}

bool LabelFits(const TBarcodeFile& tpl) {
  const double width = RangedReal(tpl, "LabelWidth");
  const double height = RangedReal(tpl, "LabelHeight");
  const double content_width = width - RangedReal(tpl, "LabelLeft");
  const double content_height = height - RangedReal(tpl, "LabelTop");
  if (!(width > 0 && height > 0 && content_width > 0 && content_height > 0)) return false;
  // The bars of each block stand inside the block's share of the content.
  const int blocks = RangedInt(tpl, "BarNumInOne");
  const bool stacked = RangedInt(tpl, "LabelPutDirection") == 0;
  const double cell_height = stacked && blocks > 1 ? content_height / blocks : content_height;
  // A 2D symbol takes its size from its modules, shrinking to its cell.
  return IsMatrixType(tpl.BarType()) || RangedReal(tpl, "BarHeight") <= cell_height;
}

void CheckLabelFits(const TBarcodeFile& tpl) {
  if (!LabelFits(tpl)) throw ENoLabelFits();
}

}  // namespace tagpress
