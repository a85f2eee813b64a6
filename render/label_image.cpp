/*
 * Draws one row's label into an export bitmap. LabelImageRec places the label at (1, 1) with the
 * row's digits and, when asked, its texts. DrawLabelImage whitens the label's pixel size, then
 * draws the label through the renderer without the origin mark.
 */
#include "render/label_image.h"

#include "render/export_run.h"
#include "render/label_cell.h"
#include "render/label_renderer.h"

namespace tagpress {

TtgpDrawRec LabelImageRec(const ExportRow& row, int dpi_x, int dpi_y, bool texts, int bar_width_reduction) {
  TtgpDrawRec rec;
  rec.Left = 1;
  rec.Top = 1;
  rec.DpiX = dpi_x;
  rec.DpiY = dpi_y;
  rec.BarWidthReduction = bar_width_reduction;
  rec.Digits = row.Digits;
  if (texts) {
    rec.UpText = row.UpText;
    rec.DownText = row.DownText;
  }
  return rec;
}

TEncodeReport DrawLabelImage(LabelBitmap& bitmap, const TBarcodeFile& tpl, TBarcode& barcode,
                             const ExportRow& row, int dpi_x, int dpi_y, bool texts,
                             int bar_width_reduction) {
  const ExportImageSize size = LabelImageSize(tpl, dpi_x, dpi_y);
  Surface& surface = bitmap.Canvas();
  surface.SetBrushStyle(BrushStyle::Solid);
  surface.SetBrushColor(kColorWhite);
  surface.FillRect({0, 0, size.Width, size.Height});

  const TtgpDrawRec rec = LabelImageRec(row, dpi_x, dpi_y, texts, bar_width_reduction);
  // The clip lives until the function returns, so it covers the whole drawing, including the
  // failure message.
  const LabelCellClip clip(surface, tpl, rec);
  return DrawLabel(barcode, tpl, surface, rec, false);
}

}  // namespace tagpress
