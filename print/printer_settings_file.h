#pragma once
// printers.ini: the settings kept per printer, one section per printer name.
//
//   [Zebra_GK420d]
//   OffsetXMm=1.5
//   OffsetYMm=-2
//   ScalePercent=102
//   BarWidthReduction=1
//   Language=ZPL          ; 驱动程序, ZPL or TSPL
//   LanguageDpi=203       ; 203, 300 or 600
//
// A line that cannot be taken (not text, an unknown value, a number out of
// its range) is left out with a warning naming the line; keys this program
// does not know and unreadable lines are written back as they were.

#include <optional>
#include <string>
#include <vector>

#include "print/printer_settings.h"
#include "print/settings_ini.h"

namespace tagpress {

class TPrinterSettingsFile {
 public:
  // The file at `path` (GBK); an empty list when it does not exist. Throws
  // EFileError when it exists but cannot be read.
  static TPrinterSettingsFile Load(const std::string& path);

  // The printers that have a section, in file order (GBK names).
  std::vector<std::string> PrinterNames() const;
  // The settings of `printer` (GBK; ASCII letter case ignored), defaults for
  // every key that is absent or was left out; nullopt when it has no section.
  std::optional<TPrinterSettings> Find(const std::string& printer) const;
  // The settings of `printer`, or the defaults.
  TPrinterSettings Of(const std::string& printer) const;
  // Takes every field of `settings` for `printer` (added when new).
  void Set(const std::string& printer, const TPrinterSettings& settings);
  // Writes the file back to the path it was loaded from; throws EFileError.
  void Save() const;

  // One line per entry left out (GBK).
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::string path_;
  TSettingsIni ini_;
  std::vector<std::string> warnings_;
};

// The name the language key is written with: "驱动程序", "ZPL", "TSPL" (GBK).
std::string PrinterLanguageName(PrinterLanguage language);

// Every field in its range (offsets -20..20 mm, scale 90..110 %, reduction
// 0..3 dots, dpi 203, 300 or 600): empty, else why not (GBK).
std::string PrinterSettingsProblem(const TPrinterSettings& settings);

// printers.ini in the settings folder (ConfigDir()).
std::string PrinterSettingsPath();

}  // namespace tagpress
