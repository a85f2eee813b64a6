/*
 * Connects the command-line export to label printer languages. ReadExportLanguage picks the
 * language from the format and settles the resolution, and LabelLanguageExportBitmaps wraps a
 * bitmap factory so that each label is saved in that language.
 */
#include "app/label_language_export.h"

#include "print/label_language.h"
#include "print/label_language_bitmap.h"

namespace tagpress {

std::string ReadExportLanguage(const CommandLine& line, ExportOptions& options,
                               std::optional<PrinterLanguage>& language) {
  // For image formats, nothing changes and `language` stays empty.
  if (options.Format != ExportFormat::Zpl && options.Format != ExportFormat::Tspl) return {};
  language = options.Format == ExportFormat::Zpl ? PrinterLanguage::Zpl : PrinterLanguage::Tspl;
  // Without --dpi, both axes take the printer settings' default language resolution.
  if (!OptionValue(line, "dpi")) options.DpiX = options.DpiY = TPrinterSettings{}.LanguageDpi;
  // --dpi=300x200 fails on the first test. When --dpi was not given, the error text ends in an
  // empty value.
  if (options.DpiX != options.DpiY || !IsLanguageDpi(options.DpiX))
    return "--dpi of a label printer is one number (203, 300 or 600): " + OptionValue(line, "dpi").value_or("");
  return {};
}

LabelBitmapFactory LabelLanguageExportBitmaps(const TBarcodeFile& tpl, PrinterLanguage language,
                                              const ExportOptions& options, LabelBitmapFactory create) {
  TPrinterSettings settings;
  settings.Language = language;
  settings.LanguageDpi = options.DpiX;
  // The printer name is the file extension without its first character.
  const std::string printer(LanguageFileExtension(language).substr(1));
  return LabelLanguageBitmapFactory(std::move(create), LabelLanguageJobOf(tpl, settings, printer));
}

}  // namespace tagpress
