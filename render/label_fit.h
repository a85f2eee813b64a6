#pragma once
// Whether the template's label can be drawn at all: it has a size, its
// content starts inside it and its bars fit into the content. Printing, the
// preview and the image export refuse a label that does not.

#include "platform/errors.h"
#include "template/barcode_file.h"

namespace tagpress {

// A label that does not fit: onto the page, or into its own size.
class ENoLabelFits : public ETagpressError {
 public:
  ENoLabelFits();
};

// The lengths of the label, read clamped to their ranges, in millimetres.
bool LabelFits(const TBarcodeFile& tpl);

// Throws ENoLabelFits unless LabelFits.
void CheckLabelFits(const TBarcodeFile& tpl);

}  // namespace tagpress
