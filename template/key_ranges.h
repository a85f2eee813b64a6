#pragma once
// The range of every numeric template key: what a label and a page can hold.
// One row per key, beside the key table. The window's controls take their
// limits from it and show a value outside it clamped; runs without a window
// refuse such a value, naming the key; the renderer and the page composer
// read every length clamped to it, so no value can overflow their dot
// arithmetic. The 2D symbol's options are the exception: the renderer reads
// them as stored and a value the encoder or the geometry refuses becomes the
// failure text of each label, so runs without a window refuse only a value
// the key's type cannot hold.

#include <limits>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace tagpress {

class TBarcodeFile;

// The longest page side a printer or PDF file takes (200 inches), in mm.
inline constexpr double kMaxPageMm = 5000;
// Rows or columns of one page: the layout page's spin edits.
inline constexpr double kMaxGridCells = 999;
// The largest font of a label, in points (about 35 cm).
inline constexpr double kMaxFontPoints = 1000;

struct KeyRange {
  std::string_view name;
  double minimum;
  double maximum;
  // Checked label by label when drawn, not when a template is loaded.
  bool per_label = false;
};

namespace key_range_detail {
inline constexpr double kIntMin = std::numeric_limits<int>::min();
inline constexpr double kIntMax = std::numeric_limits<int>::max();
}  // namespace key_range_detail

// Reals are millimetres; fonts are point sizes (their magnitude, as a
// positive height counts the character cell); colours take any value, system
// colours being negative; the serial generator's keys are bounded by its own
// controls.
inline constexpr KeyRange kKeyRanges[] = {
    {"BackgroundColor", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"BarModul", 1, 49},
    {"BarType", 0, 27},  // 23 to 27: the 2D symbols
    {"BarHeight", 0, kMaxPageMm},
    {"BarGap", 0, kMaxPageMm},
    {"BarColor", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"BarAlignment", 0, 2},
    {"BarTextFont", 1, kMaxFontPoints},
    {"BarTextGap", 0, kMaxPageMm},
    {"UpTextFont", 1, kMaxFontPoints},
    // 10
    {"UpTextRowGap", 0, kMaxPageMm},
    {"UpTextBarGap", 0, kMaxPageMm},
    {"UpTextAlignment", 0, 2},
    {"DownTextFont", 1, kMaxFontPoints},
    {"DownTextRowGap", 0, kMaxPageMm},
    {"DownTextBarGap", 0, kMaxPageMm},
    {"DownTextAlignment", 0, 2},
    {"LabelWidth", 0, kMaxPageMm},
    {"LabelHeight", 0, kMaxPageMm},
    {"BarNumInOne", 1, 9},
    // 20
    {"LabelPutDirection", 0, 1},
    {"LabelTop", -1000, kMaxPageMm},  // negative: content moved up, for pre-printed stock
    {"LabelLeft", -1000, kMaxPageMm},
    {"PageLeftGap", -1000, kMaxPageMm},  // negative: into the printer's unprintable margin
    {"PageTopGap", -1000, kMaxPageMm},
    {"Rows", 0, kMaxGridCells},  // 0: as many as fit
    {"Cols", 0, kMaxGridCells},
    {"PageRowGap", 0, kMaxPageMm},
    {"PageColGap", 0, kMaxPageMm},
    {"CutLineSize", 0, 100},
    // 30
    {"CutLineColor", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"LSHInc", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"LSHSum", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"LSHBegin", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"LSHEnd", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"LSHRepeat", key_range_detail::kIntMin, key_range_detail::kIntMax},
    {"Bar2DModule", 0, kMaxPageMm, true},  // the renderer refuses 0 and more than it can draw
    {"Bar2DEcc", 0, 9, true},    // PDF417's levels 0 to 8 as 1 to 9; the others use fewer
    {"Bar2DSize", 0, 84, true},  // Han Xin's largest version; each symbology checks its own
    {"Bar2DCharset", 0, 1, true},
};

// A template value outside its key's range.
class ETemplateRangeError : public ETagpressError {
 public:
  ETemplateRangeError(std::string key, double value, const KeyRange& range);
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

// The range of that key (letter case ignored), or nullptr.
const KeyRange* FindKeyRange(std::string_view name);

// The value moved into the key's range; NaN becomes the minimum. Keys
// without a range keep the value.
double ClampToKeyRange(std::string_view name, double value);

// Typed reads clamped to the key's range.
double RangedReal(const TBarcodeFile& tpl, std::string_view name);
int RangedInt(const TBarcodeFile& tpl, std::string_view name);

// Throws ETemplateRangeError for the first key, in table order, whose line
// holds a value outside its range (for a key checked per label: a value its
// type cannot hold). Keys without a line are not checked.
void CheckTemplateRanges(const TBarcodeFile& tpl);

}  // namespace tagpress
