/*
 * Prepares what the window prints with: the current printer's calibration, a template copy reduced
 * to one label per page for label printers, pages sized to one label, and the notice the layout
 * page shows for each printer language.
 */
#include "app/window_printer.h"

#include <QPrinter>

#include "platform/qt/page_calibration.h"
#include "platform/qt/page_document.h"
#include "platform/qt/printer_service.h"
#include "render/export_run.h"

namespace tagpress {

TPrinterSettings WindowPrinterSettings(PrinterService& printers) {
  TPrinterSettings settings = CalibrationOf(printers.Printer());
  if (printers.Printer().outputFormat() == QPrinter::PdfFormat) settings.Language = PrinterLanguage::Driver;
  return settings;
}

TBarcodeFile OneLabelPerPage(const TBarcodeFile& tpl) {
  TBarcodeFile one = tpl;
  // The callbacks are cleared first, so the setters below report their changes to no one.
  one.OnBeforeChange = nullptr;
  one.OnAfterChange = nullptr;
  one.SetRows(1);
  one.SetCols(1);
  one.SetPageLeftGap(0);
  one.SetPageTopGap(0);
  one.SetPageRowGap(0);
  one.SetPageColGap(0);
  one.SetPrintCutLine(false);
  one.SetPrintInternalCutLine(false);
  one.SetPrintHeaderFooter(false);
  return one;
}

void ConfigureLabelPages(PageDocument& document, const TBarcodeFile& tpl, int dpi) {
  // Each page is exactly one label image at this resolution, and the printable area covers the
  // whole page from its origin.
  const ExportImageSize size = LabelImageSize(tpl, dpi, dpi);
  document.SetPageGeometry(dpi, dpi, size.Width, size.Height);
  document.SetPrintableArea({0, 0, size.Width, size.Height});
}

QString PrinterLanguageNotice(PrinterLanguage language) {
  switch (language) {
    case PrinterLanguage::Zpl:
      return QStringLiteral("此打印机使用 ZPL 语言：每页一个标签，按打印机的点阵直接发送，不用页面排版。");
    case PrinterLanguage::Tspl:
      return QStringLiteral("此打印机使用 TSPL 语言：每页一个标签，按打印机的点阵直接发送，不用页面排版。");
    case PrinterLanguage::Driver:
      break;
  }
  return {};
}

}  // namespace tagpress
