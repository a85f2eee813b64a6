#pragma once
// Whether a label's texts and bars stay inside the label. What reaches
// beyond its edge is cut there (LabelCell), so the design page warns about it.

#include <string>

#include "barcode/barcode.h"
#include "platform/surface.h"
#include "render/draw_rec.h"
#include "template/barcode_file.h"

namespace tagpress {

struct LabelOverflow {
  bool Text = false;     // a text line or the digits reach beyond the label
  bool Barcode = false;  // the bars (or the 2D symbol) do
  bool Any() const { return Text || Barcode; }
};

// Lays the label of `rec` out as DrawLabel draws it and tells what would
// leave the label's rectangle. `metrics` gives the text sizes of the output
// device; nothing is drawn on it (its font, resolution and spacing change).
LabelOverflow FindLabelOverflow(TBarcode& barcode, const TBarcodeFile& tpl, const TtgpDrawRec& rec,
                                Surface& metrics);

// The design page's warnings for an overflow (GBK), one per part that does not
// fit; empty when everything fits.
std::string LabelOverflowText(const LabelOverflow& overflow);

}  // namespace tagpress
