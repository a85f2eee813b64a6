#pragma once
// The rectangle a label owns on its surface, and the clip that keeps every
// label inside it: a text line or a symbol too wide for the label is cut at
// the label's edge instead of marking its neighbour on the page, in the
// preview, the printed pages and the exported images alike.

#include "platform/surface.h"
#include "render/draw_rec.h"
#include "template/barcode_file.h"

namespace tagpress {

// The label's own rectangle for a label drawn at (rec.Left, rec.Top): the
// label's width and height in dots (their ranges applied), starting one dot
// before the origin, where the renderer starts the label's background. For
// an image drawn at (1, 1) it is the whole image; on a page the labels of
// neighbouring cells never share a dot.
Rect LabelCell(const TBarcodeFile& tpl, const TtgpDrawRec& rec);

// While it lives, the surface is clipped to the label's rectangle.
class LabelCellClip {
 public:
  LabelCellClip(Surface& surface, const TBarcodeFile& tpl, const TtgpDrawRec& rec)
      : clip_(surface, LabelCell(tpl, rec)) {}

 private:
  SurfaceClip clip_;
};

}  // namespace tagpress
