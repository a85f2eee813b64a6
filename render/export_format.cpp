/*
 * Holds every export format in one fixed table, looked up by enumerator or by its command-line
 * name ignoring ASCII case, and joined into a name list in table order.
 */
#include "render/export_format.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tagpress {

namespace {

// Zpl and Tspl carry empty captions, so only the command line reaches them. Names must differ,
// because a lookup by name returns the first row that matches.
constexpr std::array kFormats{
    ExportFormatInfo{ExportFormat::Bmp, "bmp", "bmp", "BMP 24位彩色"},
    ExportFormatInfo{ExportFormat::Bmp1, "bmp1", "bmp", "BMP 单色(1位)"},
    ExportFormatInfo{ExportFormat::Png, "png", "png", "PNG"},
    ExportFormatInfo{ExportFormat::Svg, "svg", "svg", "SVG 矢量图"},
    ExportFormatInfo{ExportFormat::Pdf, "pdf", "pdf", "PDF (每个标签一个文件)"},
    ExportFormatInfo{ExportFormat::Zpl, "zpl", "zpl", ""},
    ExportFormatInfo{ExportFormat::Tspl, "tspl", "tspl", ""},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // Bytes go through unsigned char because tolower on a negative char, such as a GBK byte, is
    // undefined; strings of different length never compare equal.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const ExportFormatInfo> ExportFormatTable() { return kFormats; }

const ExportFormatInfo& InfoOf(ExportFormat format) {
  const auto found = std::ranges::find(kFormats, format, &ExportFormatInfo::Format);
  // An enumerator without a row falls back to the first row, Bmp, instead of failing.
  return found != kFormats.end() ? *found : kFormats.front();
}

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  for (const ExportFormatInfo& info : kFormats)
    if (SameIgnoringCase(info.Name, name)) return info.Format;
  return std::nullopt;
}

std::string ExportFormatNames() {
  std::string names;
  for (const ExportFormatInfo& info : kFormats) {
    // Gives "bmp, bmp1, png, svg, pdf, zpl, tspl" for this table.
    if (!names.empty()) names += ", ";
    names += info.Name;
  }
  return names;
}

}  // namespace tagpress
