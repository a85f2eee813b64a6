#pragma once
// One label drawn alone into a bitmap of its own size, as every per-label
// output receives it: image files, printer languages, the scan check.

#include "barcode/barcode.h"
#include "barcode/encode_report.h"
#include "render/draw_rec.h"
#include "render/export_rows.h"
#include "render/label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

// The request for the row's label drawn alone into an image: at (1, 1), the
// origin the renderer's own frame starts from, with the row's texts when
// `texts`.
TtgpDrawRec LabelImageRec(const ExportRow& row, int dpi_x, int dpi_y, bool texts, int bar_width_reduction = 0);

// Clears the bitmap to white and draws the row's label at its top left
// corner at the given resolution, with the row's texts when `texts`, clipped
// to the label's own rectangle (LabelCell). Returns
// what the bars carry; Failed when the label shows the failure text. Bars
// are `bar_width_reduction` dots narrower, as the printer's settings ask.
TEncodeReport DrawLabelImage(LabelBitmap& bitmap, const TBarcodeFile& tpl, TBarcode& barcode,
                             const ExportRow& row, int dpi_x, int dpi_y, bool texts,
                             int bar_width_reduction = 0);

}  // namespace tagpress
