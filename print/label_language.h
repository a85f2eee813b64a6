#pragma once
// A label printer's own language: which one, at which resolution, and one
// label's image written in it. ZPL and TSPL both carry the label as one
// image, drawn at the printer's dots by the label renderer.

#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "print/printer_settings.h"
#include "render/mono_image.h"
#include "template/barcode_file.h"

namespace tagpress {

// A job the printer language cannot carry (resolution, label size).
class ELabelLanguageError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};

// How every label of one job is written.
struct LabelLanguageJob {
  PrinterLanguage Language = PrinterLanguage::Zpl;
  int Dpi = 203;
  double WidthMm = 0;
  double HeightMm = 0;
  double GapMm = 2;  // TSPL: the gap between labels on the roll
  int Copies = 1;
};

// "zpl" or "tspl" (any letter case); nothing for any other name.
std::optional<PrinterLanguage> PrinterLanguageNamed(std::string_view name);

// ".zpl" or ".tspl"; empty for the driver.
std::string_view LanguageFileExtension(PrinterLanguage language);

// The language a file name asks for by its extension (".zpl", ".tspl"), or nothing.
std::optional<PrinterLanguage> LanguageOfFileName(std::string_view path);

// 203, 300 and 600 dpi: the resolutions label printers are built with.
bool IsLanguageDpi(int dpi);

// The gap between two labels on the roll: the layout's row gap when the
// layout has more than one row of labels (or finds the rows itself), 2 mm
// when it has one.
double LabelGapMm(const TBarcodeFile& tpl);

// The job of the template's labels at the printer's resolution. Throws
// ELabelLanguageError (naming `printer`) for a resolution that is not 203,
// 300 or 600 dpi and for a label wider than a ZPL printer takes.
LabelLanguageJob LabelLanguageJobOf(const TBarcodeFile& tpl, const TPrinterSettings& settings,
                                    const std::string& printer);

// One label's image (drawn at job.Dpi) in the job's language.
std::string LabelInLanguage(const TMonoImage& image, const LabelLanguageJob& job);

}  // namespace tagpress
