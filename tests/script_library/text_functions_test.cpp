/*
 * Checks the script library's text functions on byte-counted GBK text, where a two-byte character
 * is never split or matched through its second byte. The tests cover byte slicing, substring
 * search with 1-based positions, trimming and letter case, repetition, incrementing number fields,
 * hex output and decimal rounding. Several tests check how results stay under kMaxTextResult and
 * throw ETagpressError past it.
 */
#include "script/library/text_functions.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text_codec.h"

namespace tagpress {
namespace {

TEST(TextFunctions, BytePositions) {
  // Counts are in bytes: a count past the length returns the whole text, and a negative count
  // returns nothing.
  EXPECT_EQ(RightBytes("abc", 5), "abc");
  EXPECT_EQ(RightBytes("abc", 2), "bc");
  EXPECT_EQ(RightBytes("abc", -1), "");
  // Index 0 gives the same "ab" as index 1 would, so positions are 1-based. Index 5 with count 10
  // is clipped at the end to "ef", and index 7, past the six bytes, gives "".
  EXPECT_EQ(CopyBytes("abcdef", 0, 2), "ab");
  EXPECT_EQ(CopyBytes("abcdef", 3, 2), "cd");
  EXPECT_EQ(CopyBytes("abcdef", 5, 10), "ef");
  EXPECT_EQ(CopyBytes("abcdef", 7, 1), "");
  EXPECT_EQ(CopyBytes("abcdef", 2, 0), "");
  EXPECT_EQ(LeftBytes("abc", -1), "");
  EXPECT_EQ(LeftBytes("abc", 2), "ab");
  EXPECT_EQ(LeftBytes(GBK("条码"), 2), GBK("条"));  // a Chinese character is two bytes
}

TEST(TextFunctions, TextPosFindsWholeCharactersOnly) {
  // Positions are 1-based, and 0 means no match. An empty part never matches, and matching is
  // case-sensitive.
  EXPECT_EQ(TextPos("b", "abc"), 2);
  EXPECT_EQ(TextPos("", "abc"), 0);
  EXPECT_EQ(TextPos("x", "abc"), 0);
  EXPECT_EQ(TextPos("B", "abc"), 0);
  EXPECT_EQ(TextPos(GBK("码"), GBK("条码")), 3);
  // 丶 is 81 64: its second byte "d" is not the letter d.
  EXPECT_EQ(TextPos("d", "\x81\x64"), 0);
  // The lead byte 0x81 takes the following "d" as its second byte, so the only whole-character "d"
  // is the third byte.
  EXPECT_EQ(TextPos("d",
                    "\x81\x64"
                    "d"),
            3);
  // A match that starts on a second byte is passed over for a later one,
  // also when the two overlap.
  EXPECT_EQ(TextPos("ab",
                    "\x81"
                    "abab"),
            4);
  // Byte 2 is the second byte of 0x81, so the match at 2 is skipped. The next "aa" starts at 3 and
  // overlaps the skipped one.
  EXPECT_EQ(TextPos("aa",
                    "\x81"
                    "aaa"),
            3);
}

TEST(TextFunctions, TextPosWithPartsThatRepeatThemselves) {
  struct Case {
    std::string part, text;
    int position;
  };
  const Case cases[] = {
      /* 0 */ {"aab", "aaab", 2},
      /* 1 */ {"abab", "abaabab", 4},
      /* 2 */ {"abcabd", "abcabcabd", 4},
      /* 3 */ {"aaa", "aa", 0},  // a part longer than the text
      /* 4 */ {std::string(1000, 'a') + "b", std::string(100000, 'a') + "b", 99001},
      /* 5 */ {std::string(1000, 'a') + "b", std::string(100000, 'a'), 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextPos(cases[i].part, cases[i].text), cases[i].position);
  }
}

TEST(TextFunctions, TrimAndLetterCase) {
  EXPECT_EQ(TrimTextLeft("  a "), "a ");
  EXPECT_EQ(TrimTextRight("  a "), "  a");
  // Only single-byte letters change case. The 0x64 inside the two-byte character stays as it is.
  EXPECT_EQ(UpperLetters("abc"
                         "\x81\x64"
                         "d"),
            "ABC"
            "\x81\x64"
            "D");
  EXPECT_EQ(LowerLetters("ABC"
                         "\x81\x44"
                         "D"),
            "abc"
            "\x81\x44"
            "d");
  EXPECT_TRUE(SameTextIgnoringCase("Abc", "aBC"));
  EXPECT_FALSE(SameTextIgnoringCase("\x81\x64", "\x81\x44"));  // two different characters
}

TEST(TextFunctions, RepeatText) {
  // The count is the number of extra copies, so 2 gives three "ab". A count of zero or below
  // returns the text once.
  EXPECT_EQ(RepeatText("ab", 2), "ababab");
  EXPECT_EQ(RepeatText("ab", 0), "ab");
  EXPECT_EQ(RepeatText("ab", -3), "ab");
  EXPECT_EQ(RepeatText("", 1000000000), "");
  // One "a" plus kMaxTextResult - 1 copies is exactly kMaxTextResult bytes. One more copy exceeds
  // the limit and throws.
  EXPECT_EQ(RepeatText("a", kMaxTextResult - 1).size(), kMaxTextResult);
  EXPECT_THROW(RepeatText("a", kMaxTextResult), ETagpressError);
  EXPECT_THROW(RepeatText("abc", 2000000000), ETagpressError);
}

TEST(TextFunctions, IncrementNumberFieldAndBillNumbers) {
  // Bounds are 1-based bytes, so 3..6 is "0099". Adding 1 gives 100, padded back to the field's
  // four digits.
  EXPECT_EQ(IncrementNumberField("AB0099CD", 3, 6, 1), "AB0100CD");
  // When the result outgrows the field, the text grows, here from "999" to "1000".
  EXPECT_EQ(IncrementNumberField("A999", 2, 4, 1), "A1000");
  EXPECT_EQ(IncrementNumberField("X-05", 2, 4, 1), "X--4");
  EXPECT_EQ(IncrementNumberField("AB0099CD", 3, 6, 10), "AB0109CD");
  EXPECT_EQ(IncrementNumberField("A0010", 2, 5, -1), "A0009");
  EXPECT_EQ(IncrementNumberField("ABCD", 2, 3, 1), "ABCD");
  // Bounds 0..99 cover the whole text, which must then be a number as a whole.
  EXPECT_EQ(IncrementNumberField("A12", 0, 99, 1), "A12");  // "A12" is no number
  EXPECT_EQ(IncrementNumberField("12", 0, 99, 1), "13");
  EXPECT_EQ(IncrementNumberField("12", 3, 2, 1), "12");
  EXPECT_EQ(IncrementBillNumber("NO.0099"), "NO.0100");
  // "A12B34", with two separate digit runs, comes back unchanged, as does "ABC" with none.
  EXPECT_EQ(IncrementBillNumber("A12B34"), "A12B34");
  EXPECT_EQ(IncrementBillNumber("ABC"), "ABC");
  EXPECT_EQ(IncrementBillNumber(GBK("单号9")), GBK("单号10"));
}

TEST(TextFunctions, IncrementChainsStopAtTheTextLimit) {
  std::string text(kMaxTextResult - 1, 'A');
  text += "9";
  EXPECT_THROW(IncrementBillNumber(text), ETagpressError);  // would grow past the limit
}

TEST(TextFunctions, Hex) {
  // The width pads with zeros. -1 prints as its 32-bit pattern even though that is wider than 2,
  // and a width of zero or below adds no padding.
  EXPECT_EQ(HexText(255, 4), "00FF");
  EXPECT_EQ(HexText(-1, 2), "FFFFFFFF");
  EXPECT_EQ(HexText(0, 0), "0");
  EXPECT_EQ(HexText(26, -5), "1A");
  EXPECT_THROW(HexText(1, 2000000000), ETagpressError);
}

TEST(TextFunctions, RoundToDigits) {
  // Negative digits keep decimals (-2 keeps two) and positive digits round to tens or hundreds (2
  // rounds to hundreds).
  EXPECT_DOUBLE_EQ(RoundToDigits(1234.5678, -2), 1234.57);
  EXPECT_DOUBLE_EQ(RoundToDigits(1234.5678, 2), 1200);
  EXPECT_DOUBLE_EQ(RoundToDigits(2.5, 0), 2);
  EXPECT_DOUBLE_EQ(RoundToDigits(3.5, 0), 4);
  EXPECT_DOUBLE_EQ(RoundToDigits(250, 2), 200);                  // halves to even
  EXPECT_DOUBLE_EQ(RoundToDigits(1234.5678, 256 - 2), 1234.57);  // the digits are a signed byte
}

}  // namespace
}  // namespace tagpress
