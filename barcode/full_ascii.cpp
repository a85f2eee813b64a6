/*
 * Translates text into the full-ASCII form of Code 39 or Code 93. Each byte below 128 becomes one
 * or two base-set characters through a table lookup, and bytes of 128 and above are dropped. For
 * Code 93, the shift character of each pair is replaced by the bracket character that the Code 93
 * table lists for its shift values 43-46. FullAsciiEncodable keeps exactly the bytes that
 * ToFullAscii translates, so callers can show what the bars carry.
 */
#include "barcode/full_ascii.h"

#include <array>

namespace tagpress {
namespace {

// ISO/IEC 16388, Annex (full ASCII Code 39), one entry per code 0-127.
constexpr std::array<std::string_view, 128> kFullAscii = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G",  // 0
    "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",  // 8
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W",  // 16
    "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",  // 24
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G",  // 32 space ! " # $ % & '
    "/H", "/I", "/J", "/K", "/L", "/M", "/N", "/O",  // 40 ( ) * + , - . /
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",   // 48
    "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",  // 56 8 9 : ; < = > ?
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",   // 64 @
    "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",   // 72
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",   // 80
    "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",  // 88 [ \ ] ^ _
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G",  // 96 `
    "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",  // 104
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W",  // 112
    "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",  // 120 { | } ~ DEL
};

// Maps the Code 39 shifts "$", "%", "/" to "[", "]", "{"; the default case covers "+", the only
// other first character of a two-character entry.
char Code93Shift(char code39_shift) {
  switch (code39_shift) {
    case '$':
      return '[';
    case '%':
      return ']';
    case '/':
      return '{';
    default:
      return '}';
  }
}

}  // namespace

std::string_view FullAsciiPair(unsigned char code) {
  // Codes 128 and above give an empty view, so ToFullAscii appends nothing for them and the byte
  // is dropped.
  return code < 128 ? kFullAscii[code] : std::string_view();
}

std::string ToFullAscii(std::string_view text, FullAsciiShifts shifts) {
  std::string translated;
  // Two characters per byte is the most any table entry yields.
  translated.reserve(text.size() * 2);
  for (const char c : text) {
    const std::string_view pair = FullAsciiPair(static_cast<unsigned char>(c));
    // Only two-character entries begin with a shift; single entries such as "A" or space are the
    // same in both symbologies. For example, "a" (97) gives "+A" for Code 39 and "}A" for Code 93.
    if (pair.size() == 2 && shifts == FullAsciiShifts::Code93) {
      translated += Code93Shift(pair[0]);
      translated += pair[1];
    } else {
      translated += pair;
    }
  }
  return translated;
}

std::string FullAsciiEncodable(std::string_view text) {
  std::string carried;
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 128) carried += c;
  return carried;
}

}  // namespace tagpress
