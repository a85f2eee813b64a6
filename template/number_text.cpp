/*
 * Formats a double with a fixed number of decimals, and reads a boolean from "true" or "false" in
 * any letter case or from any number, where non-zero is true.
 */
#include "template/number_text.h"

#include <cfloat>
#include <charconv>

#include "platform/ascii_text.h"

namespace tagpress {

std::string FormatFixed(double value, int decimals) {
  // Room for every finite double: up to 309 digits before the point.
  char buffer[DBL_MAX_10_EXP + 64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "0";
  std::string text(buffer, result.ptr);
  // A value that rounds to zero loses its sign: -0.001 at 2 decimals gives "-0.00", which is left
  // as "0.00".
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0.00"
  return text;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (SameTextAscii(text, "true")) return true;
  if (SameTextAscii(text, "false")) return false;
  if (auto number = TryTextToFloat(text)) return *number != 0;
  return std::nullopt;
}

}  // namespace tagpress
