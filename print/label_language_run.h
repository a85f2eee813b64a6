#pragma once
// Labels in a printer language, one after the other in record order: each
// drawn alone at the printer's dots by the label renderer, as a 1-bit image,
// and written in the language.

#include <functional>
#include <string_view>
#include <vector>

#include "barcode/barcode.h"
#include "barcode/encode_report.h"
#include "print/label_language.h"
#include "render/export_rows.h"
#include "render/label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

struct LabelLanguageRun {
  const TBarcodeFile* Template = nullptr;
  TBarcode* Barcode = nullptr;
  LabelLanguageJob Job;
  LabelBitmapFactory CreateBitmap;
  // Labels drawn at once, each worker with a bitmap and barcode object of
  // its own; the bytes are sent in row order whatever the number.
  int Jobs = 1;
  // Dots every bar loses, as the printer's settings ask (0 to 3).
  int BarWidthReduction = 0;
  // Before row `row` (from 1) is drawn; may throw to stop the run.
  std::function<void(int row)> BeforeLabel;
  // Row `row`'s label in the language, and what its bars carry. Throws to
  // stop the run; the row then counts as not sent.
  std::function<void(int row, std::string_view bytes, const TEncodeReport& report)> Send;
};

// Draws and sends every row; BeforeLabel and Send run on the calling thread. Throws ELabelLanguageError when the bitmap
// cannot be allocated; whatever BeforeLabel and Send throw goes on to the
// caller.
void WriteLabelsInLanguage(const std::vector<ExportRow>& rows, const LabelLanguageRun& run);

}  // namespace tagpress
