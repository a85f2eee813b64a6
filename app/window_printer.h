#pragma once
// What the window prints with on its current printer: the printer's own
// settings from printers.ini, and for a label printer spoken to in its
// language the layout it prints, one label per page.

#include <QString>

#include "print/printer_settings.h"
#include "template/barcode_file.h"

namespace tagpress {

class PageDocument;
class PrinterService;

// The settings of the current printer as printers.ini keeps them (for PDF
// output, those named for calibration). A PDF file is never a label
// printer: its language is always the driver. Throws EFileError when
// printers.ini exists but cannot be read.
TPrinterSettings WindowPrinterSettings(PrinterService& printers);

// The template as a label printer prints it, whatever its page layout says:
// one label per page, no margins, gaps, cut marks, headers or footers. The
// copy reports no changes.
TBarcodeFile OneLabelPerPage(const TBarcodeFile& tpl);

// Pages of the label's own size at the label printer's resolution.
void ConfigureLabelPages(PageDocument& document, const TBarcodeFile& tpl, int dpi);

// What the layout page says about a label printer's pages; empty for the driver.
QString PrinterLanguageNotice(PrinterLanguage language);

}  // namespace tagpress
