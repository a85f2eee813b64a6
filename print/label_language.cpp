/*
 * Maps language names and file extensions to a printer language, accepts only the label-printer
 * resolutions, and builds the settings every label of one job is written with. LabelLanguageJobOf
 * takes the language and dpi from the printer settings and the size and roll gap from the
 * template, and refuses the job before any label is drawn. LabelInLanguage then writes one drawn
 * image with the TSPL or ZPL writer, as the job's language says.
 */
#include "print/label_language.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "platform/text_codec.h"
#include "print/tspl_writer.h"
#include "print/zpl_writer.h"
#include "render/dots.h"

namespace tagpress {

namespace {

// The roll gap used when the layout has exactly one row of labels.
constexpr double kSingleRowGapMm = 2;

}  // namespace

std::optional<PrinterLanguage> PrinterLanguageNamed(std::string_view name) {
  // Lower-casing first lets "ZPL", "Zpl" and "zpl" all match.
  const std::string lower = AsciiLowerCase(std::string(name));
  if (lower == "zpl") return PrinterLanguage::Zpl;
  if (lower == "tspl") return PrinterLanguage::Tspl;
  return std::nullopt;
}

std::string_view LanguageFileExtension(PrinterLanguage language) {
  switch (language) {
    case PrinterLanguage::Zpl:
      return ".zpl";
    case PrinterLanguage::Tspl:
      return ".tspl";
    case PrinterLanguage::Driver:
      break;
  }
  // The driver has no file of its own, so it gets an empty extension.
  return {};
}

std::optional<PrinterLanguage> LanguageOfFileName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot followed by a slash belongs to a directory name: "out.d/label" gives nothing rather than
  // the name "d/label".
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return std::nullopt;
  return PrinterLanguageNamed(path.substr(dot + 1));
}

bool IsLanguageDpi(int dpi) { return dpi == 203 || dpi == 300 || dpi == 600; }

double LabelGapMm(const TBarcodeFile& tpl) {
  // Rows of 0, where the layout finds its own rows, also takes the row gap; a negative gap counts
  // as 0.
  if (tpl.Rows() != 1) return std::max(0.0, tpl.PageRowGap());
  return kSingleRowGapMm;
}

LabelLanguageJob LabelLanguageJobOf(const TBarcodeFile& tpl, const TPrinterSettings& settings,
                                    const std::string& printer) {
  if (!IsLanguageDpi(settings.LanguageDpi))
    throw ELabelLanguageError(GBK("打印机 ") + printer + GBK(" 的分辨率 ") + std::to_string(settings.LanguageDpi) +
                              GBK(" dpi 不可用：标签打印机的分辨率是 203、300 或 600 dpi。"));
  LabelLanguageJob job;
  job.Language = settings.Language;
  job.Dpi = settings.LanguageDpi;
  job.WidthMm = tpl.LabelWidth();
  job.HeightMm = tpl.LabelHeight();
  job.GapMm = LabelGapMm(tpl);
  // The width is checked in dots at the job's dpi, so the same label can pass at 203 dpi and fail
  // at 600.
  const int width = DotsFromMm(job.Dpi, job.WidthMm);
  if (job.Language == PrinterLanguage::Zpl && width > kZplMaxWidthDots)
    throw ELabelLanguageError(GBK("打印机 ") + printer + GBK("：标签宽 ") + std::to_string(width) +
                              GBK(" 点，超过 ZPL 打印机最大的宽度 ") + std::to_string(kZplMaxWidthDots) +
                              GBK(" 点。"));
  return job;
}

std::string LabelInLanguage(const TMonoImage& image, const LabelLanguageJob& job) {
  if (job.Language == PrinterLanguage::Tspl)
    return TsplLabel(image, TsplStock{job.WidthMm, job.HeightMm, job.GapMm}, job.Copies);
  // Every language but TSPL, the driver included, goes to the ZPL writer.
  return ZplLabel(image, job.Copies);
}

}  // namespace tagpress
