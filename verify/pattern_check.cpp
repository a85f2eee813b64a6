#include "verify/pattern_check.h"

#include <algorithm>
#include <vector>

#include "platform/rounding.h"

namespace tagpress {

namespace {

// The dark and light runs of an image row, from its first dark dot on.
std::vector<std::pair<int, int>> RowRuns(const TMonoImage& image, int y) {
  std::vector<std::pair<int, int>> runs;  // (start x, width), dark and light alternating, dark first
  int x = 0;
  while (x < image.Width && !image.Dark(x, y)) ++x;
  bool dark = true;
  while (x < image.Width) {
    const int start = x;
    while (x < image.Width && image.Dark(x, y) == dark) ++x;
    runs.emplace_back(start, x - start);
    dark = !dark;
  }
  return runs;
}

// Where the intended runs (dark first, ending dark) start in the row, or -1.
// The bars are drawn on whole dots, so every run must have its width exactly.
int FindRuns(const std::vector<std::pair<int, int>>& row, const std::vector<int>& intended) {
  if (intended.empty()) return -1;
  for (size_t first = 0; first + intended.size() <= row.size(); first += 2) {
    bool match = true;
    for (size_t k = 0; k < intended.size() && match; ++k) match = row[first + k].second == intended[k];
    if (match) return row[first].first;
  }
  return -1;
}

// The runs a row across the bars shows: with `short_bars` the short bars
// count as dark (a row near the bottom), without them as light. A narrowed
// bar leaves its dots light.
std::vector<int> IntendedRuns(TBarcode& barcode, const std::string& pattern, bool short_bars, int reduction) {
  std::vector<std::pair<bool, int>> segments;
  for (const char code : pattern) {
    const BarElement element = barcode.ElementOf(code);
    if (!element.Valid) return {};
    if (element.Kind == ElementKind::Space) {
      segments.emplace_back(false, element.Width);
      continue;
    }
    const int narrowed = std::max(1, element.Width - reduction);
    segments.emplace_back(element.Kind == ElementKind::Bar || short_bars, narrowed);
    segments.emplace_back(false, element.Width - narrowed);
  }
  std::vector<int> runs;
  bool dark_last = false;
  for (const auto& [dark, width] : segments) {
    if (width == 0) continue;
    if (!runs.empty() && dark == dark_last)
      runs.back() += width;
    else if (!runs.empty() || dark)
      runs.push_back(width);
    if (!runs.empty()) dark_last = dark;
  }
  if (!runs.empty() && !dark_last) runs.pop_back();
  return runs;
}

int RowsShowing(const TMonoImage& image, const std::vector<int>& intended) {
  int rows = 0;
  for (int y = 0; y < image.Height; ++y)
    if (FindRuns(RowRuns(image, y), intended) >= 0) ++rows;
  return rows;
}

}  // namespace

bool LinearPatternFound(const TMonoImage& image, TBarcode& barcode, int bar_width_reduction) {
  std::string pattern;
  if (!barcode.Encode(pattern)) return false;
  const bool has_short_bars = pattern.find_first_of("ABCD") != std::string::npos;
  const int height = barcode.Height() + 1;  // an element covers Height + 1 rows
  const int short_height = (2 * barcode.Height()) / 5 + 1;
  const std::vector<int> full = IntendedRuns(barcode, pattern, false, bar_width_reduction);
  if (full.empty()) return false;
  if (!has_short_bars) return RowsShowing(image, full) >= std::max(1, height / 2);
  const std::vector<int> all = IntendedRuns(barcode, pattern, true, bar_width_reduction);
  return RowsShowing(image, full) >= std::max(1, (height - short_height) / 2) &&
         RowsShowing(image, all) >= std::max(1, short_height / 2);
}

bool MatrixPatternFound(const TMonoImage& image, const TModuleMatrix& matrix, int largest_module_x) {
  if (matrix.Rows <= 0 || matrix.Cols <= 0 || image.DpiX <= 0) return false;
  int first_dark = 0;
  while (first_dark < matrix.Cols && !matrix.At(0, first_dark)) ++first_dark;
  if (first_dark == matrix.Cols) return false;
  for (int module_x = std::max(1, largest_module_x); module_x >= 1; --module_x) {
    const int module_y = std::max(1, RoundToDots(static_cast<double>(module_x) * image.DpiY / image.DpiX));
    // The top row's runs, from its first dark module to its last.
    std::vector<int> top;
    bool dark = true;
    int last_dark_end = 0;
    for (int col = first_dark; col < matrix.Cols; ++col) {
      if (top.empty() || matrix.At(0, col) != dark) {
        if (!top.empty()) dark = !dark;
        top.push_back(0);
      }
      top.back() += module_x;
      if (dark) last_dark_end = static_cast<int>(top.size());
    }
    top.resize(static_cast<size_t>(last_dark_end));
    for (int y = 0; y + matrix.HeightModules() * module_y <= image.Height; ++y) {
      const int x = FindRuns(RowRuns(image, y), top);
      if (x < 0) continue;
      const int left = x - first_dark * module_x;
      if (left < 0 || left + matrix.Cols * module_x > image.Width) continue;
      bool all = true;
      int row_top = y;
      for (int row = 0; row < matrix.Rows && all; ++row) {
        const int row_height = matrix.RowHeights[static_cast<size_t>(row)] * module_y;
        const int centre_y = row_top + row_height / 2;
        for (int col = 0; col < matrix.Cols && all; ++col)
          all = image.Dark(left + col * module_x + module_x / 2, centre_y) == matrix.At(row, col);
        row_top += row_height;
      }
      if (all) return true;
    }
  }
  return false;
}

}  // namespace tagpress
