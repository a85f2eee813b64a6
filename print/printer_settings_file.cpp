/*
 * Reads and writes per-printer settings on top of a settings file that keeps every line. Load
 * checks each entry once into a throwaway value, only to gather warnings. Find later reads the
 * entries of one section again into fresh defaults. Set writes every field back through the same
 * key table, so reading, checking and writing all share kNumberFields and the two language keys.
 */
#include "print/printer_settings_file.h"

#include <filesystem>

#include "platform/ascii_text.h"
#include "platform/config_dir.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

// The number fields of a printer, with their keys and ranges.
struct NumberField {
  const char* Key;
  double TPrinterSettings::*Real;  // null for a whole number
  // Set only for whole-number fields. Its presence is what the code tests, and it also makes
  // RangedNumber demand a whole number.
  int TPrinterSettings::*Whole;
  double Low;
  double High;
  const char* What;  // UTF-8, for the warning
};
constexpr NumberField kNumberFields[] = {
    {"OffsetXMm", &TPrinterSettings::OffsetXMm, nullptr, -20, 20, "水平偏移应在 -20 到 20 毫米之间"},
    {"OffsetYMm", &TPrinterSettings::OffsetYMm, nullptr, -20, 20, "垂直偏移应在 -20 到 20 毫米之间"},
    {"ScalePercent", &TPrinterSettings::ScalePercent, nullptr, 90, 110, "缩放比例应在 90% 到 110% 之间"},
    {"BarWidthReduction", nullptr, &TPrinterSettings::BarWidthReduction, 0, 3, "条宽缩减应为 0 到 3 点"},
};
constexpr const char* kLanguageKey = "Language";
constexpr const char* kDpiKey = "LanguageDpi";
constexpr int kLanguageDpis[] = {203, 300, 600};
constexpr PrinterLanguage kLanguages[] = {PrinterLanguage::Driver, PrinterLanguage::Zpl, PrinterLanguage::Tspl};

bool IsLanguageDpi(int dpi) {
  for (int known : kLanguageDpis)
    if (dpi == known) return true;
  return false;
}

// Reads one entry into `settings`: empty when taken or not ours, else why not.
std::string TakeEntry(const TSettingsIni::Line& line, TPrinterSettings& settings) {
  for (const NumberField& field : kNumberFields) {
    if (!SameTextAscii(line.Key, field.Key)) continue;
    const bool whole = field.Whole != nullptr;
    const std::optional<double> value = RangedNumber(line.Value, field.Low, field.High, whole);
    // A known key with a bad value returns the warning text and leaves `settings` untouched, so a
    // value taken from an earlier line of the same key stays.
    if (!value)
      return line.Key + "=" + line.Value + GBK("（") + Utf8ToGbk(field.What) + GBK("）");
    if (whole)
      settings.*field.Whole = static_cast<int>(*value);
    else
      settings.*field.Real = *value;
    return {};
  }
  // Names are compared with ASCII case ignored, so "zpl" selects ZPL.
  if (SameTextAscii(line.Key, kLanguageKey)) {
    for (PrinterLanguage language : kLanguages)
      if (SameTextAscii(line.Value, PrinterLanguageName(language))) {
        settings.Language = language;
        return {};
      }
    return line.Key + "=" + line.Value + GBK("（打印机语言应为 驱动程序、ZPL 或 TSPL）");
  }
  if (SameTextAscii(line.Key, kDpiKey)) {
    const std::optional<int32_t> dpi = TryTextToInt(line.Value);
    // Only 203, 300 and 600 pass; "250" is refused even though it parses.
    if (!dpi || !IsLanguageDpi(*dpi)) return line.Key + "=" + line.Value + GBK("（分辨率应为 203、300 或 600）");
    settings.LanguageDpi = *dpi;
    return {};
  }
  return {};  // another program's key: kept, not read
}

}  // namespace

std::string PrinterLanguageName(PrinterLanguage language) {
  switch (language) {
    case PrinterLanguage::Zpl:
      return "ZPL";
    case PrinterLanguage::Tspl:
      return "TSPL";
    case PrinterLanguage::Driver:
      break;
  }
  return GBK("驱动程序");
}

std::string PrinterSettingsProblem(const TPrinterSettings& settings) {
  for (const NumberField& field : kNumberFields) {
    // Whole fields are widened to double so one range test serves both kinds. The negated test
    // also refuses NaN, which fails every comparison.
    const double value = field.Whole ? settings.*field.Whole : settings.*field.Real;
    if (!(value >= field.Low && value <= field.High)) return Utf8ToGbk(field.What);
  }
  if (!IsLanguageDpi(settings.LanguageDpi)) return GBK("分辨率应为 203、300 或 600");
  return {};
}

std::string PrinterSettingsPath() { return (std::filesystem::path(ConfigDir()) / "printers.ini").string(); }

TPrinterSettingsFile TPrinterSettingsFile::Load(const std::string& path) {
  TPrinterSettingsFile file;
  file.path_ = path;
  file.ini_ = TSettingsIni::Load(path);
  // The parsed values are thrown away: Load only checks lines for warnings, and Find reads them
  // again when asked.
  TPrinterSettings ignored;
  for (const TSettingsIni::Line& line : file.ini_.Lines()) {
    std::string problem;
    // Unknown keys raise no warning because TakeEntry returns empty for them. Entries above any
    // header do raise one.
    if (line.Kind == TSettingsIni::LineKind::Unreadable)
      problem = GBK("无法读取");
    else if (line.Kind == TSettingsIni::LineKind::Entry && line.Section.empty())
      problem = GBK("不属于任何打印机");
    else if (line.Kind == TSettingsIni::LineKind::Entry)
      problem = TakeEntry(line, ignored);
    if (!problem.empty()) file.warnings_.push_back(IgnoredLineWarning(path, line.Number, problem));
  }
  return file;
}

std::vector<std::string> TPrinterSettingsFile::PrinterNames() const { return ini_.Sections(); }

std::optional<TPrinterSettings> TPrinterSettingsFile::Find(const std::string& printer) const {
  if (!ini_.HasSection(printer)) return std::nullopt;
  TPrinterSettings settings;
  // Entries are applied in file order, so for a repeated key the last line with a valid value
  // wins. Section names match with ASCII case ignored, so [zebra] and [Zebra] are read as one
  // printer.
  for (const TSettingsIni::Line& line : ini_.Lines())
    if (line.Kind == TSettingsIni::LineKind::Entry && SameTextAscii(line.Section, printer))
      TakeEntry(line, settings);
  return settings;
}

TPrinterSettings TPrinterSettingsFile::Of(const std::string& printer) const {
  return Find(printer).value_or(TPrinterSettings{});
}

void TPrinterSettingsFile::Set(const std::string& printer, const TPrinterSettings& settings) {
  // All six keys are written even when unchanged, so a section created here holds every setting.
  for (const NumberField& field : kNumberFields)
    ini_.Set(printer, field.Key,
             field.Whole ? IntToText(settings.*field.Whole) : FloatToText(settings.*field.Real, 10));
  ini_.Set(printer, kLanguageKey, PrinterLanguageName(settings.Language));
  ini_.Set(printer, kDpiKey, IntToText(settings.LanguageDpi));
}

void TPrinterSettingsFile::Save() const { ini_.Save(path_); }

}  // namespace tagpress
