#pragma once
// A template of one label holding a symbol alone, and its label drawn into
// the Qt bitmap as the scan check draws it.

#include <memory>
#include <string>

#include "barcode/barcode.h"
#include "render/export_run.h"
#include "render/label_image.h"
#include "render/qt/qt_label_bitmap.h"
#include "template/barcode_file.h"
#include "tests/support/gui_application.h"

namespace tagpress::test_support {

// A label of `width_mm` × 40 mm with the symbol alone (no texts, no digits
// under the bars), its module fitted to the label or fixed at `module` dots.
inline TBarcodeFile SymbolTemplate(int type, double width_mm = 90, int module = 0) {
  TBarcodeFile tpl;
  tpl.SetBarType(type);
  tpl.SetLabelWidth(width_mm);
  tpl.SetLabelHeight(40);
  tpl.SetRows(1);
  tpl.SetCols(1);
  tpl.SetUpText("");
  tpl.SetDownText("");
  tpl.SetBarTextVisible(false);
  tpl.SetBarHeight(15);
  tpl.SetBarGap(5);
  tpl.SetBarAlignment(2);
  tpl.SetBarAutoModul(module == 0);
  if (module > 0) tpl.SetBarModul(module);
  return tpl;
}

// A bitmap of the template's label at dpi × dpi.
inline std::unique_ptr<LabelBitmap> LabelBitmapAt(const TBarcodeFile& tpl, int dpi) {
  EnsureGuiApplication();
  const ExportImageSize size = LabelImageSize(tpl, dpi, dpi);
  return QtLabelBitmapFactory()(size.Width, size.Height, dpi, dpi);
}

}  // namespace tagpress::test_support
