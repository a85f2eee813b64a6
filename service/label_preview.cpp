/*
 * Draws the single record of a preview request as a PNG. The template text is loaded into a fresh
 * store, the one record becomes the record list, and the label's pixel size at the requested dpi
 * is checked before any bitmap is made. A label of no area or over the pixel limit is refused with
 * 422, a bitmap that cannot be made with 507, and a failed encode with 500.
 */
#include "service/label_preview.h"

#include <QBuffer>
#include <QByteArray>

#include "barcode/barcode.h"
#include "data/record_list.h"
#include "platform/text_codec.h"
#include "print/label_text_context.h"
#include "render/export_rows.h"
#include "render/export_run.h"
#include "render/label_image.h"
#include "render/qt/qt_label_bitmap.h"
#include "service/template_text.h"

namespace tagpress::service {

namespace {

// A preview is for a screen: a label larger than this many pixels is refused.
constexpr long long kMaxPreviewPixels = 40'000'000;

}  // namespace

std::string PreviewPng(const PreviewRequest& request) {
  TBarcodeFile store;
  LoadTemplateText(request.TemplateText, store);
  TLabelRecordList records;
  records.AppendRecords({request.Record});
  LabelTextContext expander;  // file changes forbidden while texts expand
  const std::vector<ExportRow> rows = BuildExportRows(records, store, expander);
  const ExportImageSize size = LabelImageSize(store, request.Dpi, request.Dpi);
  // The product is taken in long long so that two large int sides cannot overflow: 8000 by 6000
  // pixels is 48,000,000, over the limit, and refused.
  if (size.Width <= 0 || size.Height <= 0 ||
      static_cast<long long>(size.Width) * size.Height > kMaxPreviewPixels)
    throw ERequestRefused(422, "the label is too large for a preview at " + std::to_string(request.Dpi) + " dpi");
  const std::unique_ptr<QtLabelBitmap> bitmap = QtLabelBitmap::Create(size.Width, size.Height, request.Dpi, request.Dpi);
  if (!bitmap) throw ERequestRefused(507, "no memory for a preview of that size");
  TBarcode barcode;
  DrawLabelImage(*bitmap, store, barcode, rows.front(), request.Dpi, request.Dpi, request.Texts);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!bitmap->Image().save(&buffer, "PNG")) throw ERequestRefused(500, "the PNG image could not be written");
  return png.toStdString();
}

}  // namespace tagpress::service
