#include "template/key_ranges.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/ascii_text.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "template/barcode_file.h"

namespace tagpress {

namespace {

std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return FloatToText(value);
}

// A real as its line spells it. NaN, infinities and numbers beyond the
// double range read as 0 like any text that does not convert, but what they
// ask for is out of every range.
double SpelledReal(const TBarcodeFile& tpl, std::string_view name) {
  std::string text = tpl.ReadText(name);
  if (const std::optional<double> value = TryTextToFloat(text)) return *value;
  std::string_view body = text;
  while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (end == body.data() + body.size() && !body.empty()) {
    if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    if (error == std::errc() && !std::isfinite(value)) return value;
  }
  return tpl.ReadReal(name);
}

// The value a key's line holds, as the range compares it.
double StoredValue(const TBarcodeFile& tpl, std::string_view name) {
  const TemplateKey* key = FindTemplateKey(name);
  switch (key ? key->type : KeyType::Real) {
    case KeyType::Real:
      return SpelledReal(tpl, name);
    case KeyType::Font: {
      const TFont& font = SameTextAscii(name, "UpTextFont")     ? tpl.UpTextFont()
                          : SameTextAscii(name, "DownTextFont") ? tpl.DownTextFont()
                                                                : tpl.BarTextFont();
      return std::fabs(static_cast<double>(font.Size()));
    }
    default:
      return tpl.ReadInt(name);
  }
}

bool InRange(const KeyRange& range, double value) { return value >= range.minimum && value <= range.maximum; }

// What a key checked per label must hold when a template is loaded: a
// number its type stores (the spelled number, so that an integer beyond 32
// bits is not taken for the 0 it reads as).
struct LoadCheck {
  KeyRange range;
  double value;
};

LoadCheck LoadCheckOf(const TBarcodeFile& tpl, const KeyRange& range) {
  if (!range.per_label) return {range, StoredValue(tpl, range.name)};
  const TemplateKey* key = FindTemplateKey(range.name);
  const bool real = !key || key->type == KeyType::Real;
  const double largest = real ? std::numeric_limits<double>::max() : key_range_detail::kIntMax;
  const double smallest = real ? -largest : key_range_detail::kIntMin;
  return {{range.name, smallest, largest}, SpelledReal(tpl, range.name)};
}

}  // namespace

ETemplateRangeError::ETemplateRangeError(std::string key, double value, const KeyRange& range)
    : ETagpressError(GBK("模板中 ") + key + GBK(" 的值 ") + NumberText(value) + GBK(" 超出允许的范围 ") +
                     NumberText(range.minimum) + GBK(" 到 ") + NumberText(range.maximum) + GBK("。")),
      key_(std::move(key)) {}

const KeyRange* FindKeyRange(std::string_view name) {
  for (const KeyRange& range : kKeyRanges)
    if (SameTextAscii(range.name, name)) return &range;
  return nullptr;
}

double ClampToKeyRange(std::string_view name, double value) {
  const KeyRange* range = FindKeyRange(name);
  if (!range) return value;
  if (std::isnan(value)) return range->minimum;
  return std::fmin(std::fmax(value, range->minimum), range->maximum);
}

double RangedReal(const TBarcodeFile& tpl, std::string_view name) {
  return ClampToKeyRange(name, tpl.ReadReal(name));
}

int RangedInt(const TBarcodeFile& tpl, std::string_view name) {
  return static_cast<int>(ClampToKeyRange(name, tpl.ReadInt(name)));
}

void CheckTemplateRanges(const TBarcodeFile& tpl) {
  for (const KeyRange& range : kKeyRanges) {
    if (tpl.ReadText(range.name).empty()) continue;  // no line: the key's absent value
    const LoadCheck check = LoadCheckOf(tpl, range);
    if (!InRange(check.range, check.value))
      throw ETemplateRangeError(std::string(range.name), check.value, check.range);
  }
}

}  // namespace tagpress
