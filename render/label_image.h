#pragma once
// One label drawn alone into a bitmap of its own size, as every per-label
// output receives it: image files, printer languages, the scan check.

#include "barcode/barcode.h"
#include "barcode/encode_report.h"
#include "render/export_rows.h"
#include "render/label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

// Clears the bitmap to white and draws the row's label at its top left
// corner at the given resolution, with the row's texts when `texts`. Returns
// what the bars carry; Failed when the label shows the failure text. Bars
// are `bar_width_reduction` dots narrower, as the printer's settings ask.
TEncodeReport DrawLabelImage(LabelBitmap& bitmap, const TBarcodeFile& tpl, TBarcode& barcode,
                             const ExportRow& row, int dpi_x, int dpi_y, bool texts,
                             int bar_width_reduction = 0);

}  // namespace tagpress
