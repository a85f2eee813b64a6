#pragma once
// The image export in a label printer's language: --export=DIR
// --format=zpl|tspl writes one ZPL or TSPL file per record, drawn at the
// printer's resolution (--dpi=203|300|600, 203 by default).

#include <optional>
#include <string>

#include "app/command_line.h"
#include "print/printer_settings.h"
#include "render/export_run.h"
#include "render/label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

// The language of a printer format read from --format, or nothing for image
// files. With a language, sets the options' resolution. Returns an error
// text (UTF-8) or empty.
std::string ReadExportLanguage(const CommandLine& line, ExportOptions& options,
                               std::optional<PrinterLanguage>& language);

// Bitmaps made by `create` that save each label in `language` instead of
// a BMP image. Throws ELabelLanguageError for a label the language cannot carry.
LabelBitmapFactory LabelLanguageExportBitmaps(const TBarcodeFile& tpl, PrinterLanguage language,
                                              const ExportOptions& options, LabelBitmapFactory create);

}  // namespace tagpress
