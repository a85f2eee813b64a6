/*
 * Turns a label's drawing origin into its rectangle in dots. The edges are summed in 64 bits and
 * clamped to the int range, so a huge origin or size gives a saturated edge instead of an
 * overflow.
 */
#include "render/label_cell.h"

#include <algorithm>
#include <climits>

#include "render/dots.h"
#include "template/key_ranges.h"

namespace tagpress {

Rect LabelCell(const TBarcodeFile& tpl, const TtgpDrawRec& rec) {
  const long long left = rec.Left - 1LL;
  const long long top = rec.Top - 1LL;
  const auto edge = [](long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  };
  return {edge(left), edge(top), edge(left + DotsFromMm(rec.DpiX, RangedReal(tpl, "LabelWidth"))),
          edge(top + DotsFromMm(rec.DpiY, RangedReal(tpl, "LabelHeight")))};
}

}  // namespace tagpress
