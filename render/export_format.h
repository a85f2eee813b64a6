#pragma once
// The file formats of the image export: one row per format in one table
// (name on the command line, file extension, caption in the export window).
// A new format is a new enumerator and a new row.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tagpress {

enum class ExportFormat {
  Bmp,   // 24-bit BMP with the resolution
  Bmp1,  // 1-bit BMP with the resolution
  Png,   // 1-bit PNG when black and white, else 8-bit; resolution in pHYs
  Svg,   // vectors: bars as rectangles, texts as text, sizes in mm
  Pdf,   // one PDF file per label, the label's size as the page size
  Zpl,   // a label printer's file: the label's dots in ZPL
  Tspl,  // a label printer's file: the label's dots in TSPL
};

struct ExportFormatInfo {
  ExportFormat Format;
  std::string_view Name;       // as --format= takes it, lower case
  std::string_view Extension;  // without the dot, lower case
  std::string_view Caption;    // UTF-8, the export window's choice; empty: not offered there
};

// Every format, in the order the window lists them; the first is the default.
std::span<const ExportFormatInfo> ExportFormatTable();

const ExportFormatInfo& InfoOf(ExportFormat format);
// The format of a name as --format= takes it (case ignored), or none.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
// "bmp, bmp1, png, ...": the names for usage texts and error messages.
std::string ExportFormatNames();

}  // namespace tagpress
