// What the bars carry compared with what they were asked to carry.

#include "barcode/encode_report.h"

#include <gtest/gtest.h>

#include "barcode/barcode.h"
#include "platform/text_codec.h"

namespace tagpress {
namespace {

// Each case sets the type, text and check flag, runs Width() to encode and compares EncodedText()
// with what the bars carry. For case 13, the EAN-13 check digit of 690123456789 is worked out like
// this: the digits in odd places, 6+0+2+4+6+8, make 26, and three times the even ones, 3×34, make
// 102. The total is 128, so the check digit is 10−8 = 2. For case 8, Code 39 values A=10 and B=11
// sum to 21, which is "L".
TEST(EncodedText, IsWhatTheBarsCarry) {
  struct Case {
    TBarcodeType typ;
    std::string text;
    bool checksum;
    std::string encoded;
    const char* why;
  };
  // Case 14 keeps the last seven digits, 4567012. With EAN-8 weights 3,1,3,1,3,1,3 they sum to 49,
  // so the check digit 1 is appended.
  const Case cases[] = {
      /* 0 */ {bcCode_2_5_interleaved, "1234567", false, "01234567", "odd count: a leading zero"},
      /* 1 */ {bcCode_2_5_interleaved, "123456", false, "123456", "pairs as given"},
      /* 2 */ {bcCode_2_5_industrial, " 123 ", false, "123", "digits-only texts are trimmed"},
      /* 3 */ {bcCode128C, "12345", false, "012345", "odd count: a leading zero"},
      /* 4 */ {bcCodeEAN128C, "12345", false, "12345", "last digit in code set B"},
      /* 5 */ {bcCode128A, "Ab", false, "A ", "no lower case in code set A: a space"},
      /* 6 */ {bcCode128B, "Ab1", false, "Ab1", "all in code set B"},
      /* 7 */ {bcCode39, "a*B", false, "B", "lower case and \"*\" are not Code 39 data"},
      /* 8 */ {bcCode39, "AB", true, "ABL", "the check character readers return"},
      /* 9 */ {bcCode39Extended, "ab\xB0", false, "ab", "full ASCII: codes above 127 dropped"},
      /* 10 */ {bcCode93Extended, "a\xB0", false, "a", "full ASCII: codes above 127 dropped"},
      /* 11 */ {bcCode93, "TEST93", false, "TEST93", "check characters are not shown"},
      /* 12 */ {bcCodeEAN13, "123", false, "0000000000123", "completed on the left"},
      /* 13 */ {bcCodeEAN13, "690123456789", true, "6901234567892", "check digit appended"},
      /* 14 */ {bcCodeEAN8, "1234567012", true, "45670121", "the last seven and their check digit"},
      /* 15 */ {bcCodeUPC_A, "12345", false, "000000012345", "completed on the left"},
      /* 16 */ {bcCodeUPC_A, "0360002914523", false, "036000291452", "the thirteenth is not encoded"},
      /* 17 */ {bcCodeUPC_E0, "1234569", false, "1234565", "the parity carries the check digit"},
      /* 18 */ {bcCodeUPC_Supp5, "524951", false, "52495", "five digits"},
      /* 19 */ {bcCodeUPC_Supp2, "7", false, "07", "two digits"},
      /* 20 */ {bcCodeMSI, "1234", false, "1234", "as given"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Failures name the case index and its reason, since all cases share one test body.
    SCOPED_TRACE(::testing::Message() << "case " << i << ": " << cases[i].why);
    TBarcode barcode;
    barcode.SetTyp(cases[i].typ);
    barcode.SetText(cases[i].text);
    barcode.SetChecksum(cases[i].checksum);
    // EncodedText() is read only after Width() has encoded the symbol. A zero width would mean the
    // encoding failed, so the case stops there.
    ASSERT_GT(barcode.Width(), 0);
    EXPECT_EQ(barcode.EncodedText(), cases[i].encoded);
    // The same again: encoding twice carries the same.
    barcode.Width();
    // A second Width() must not stack changes: "1234567" stays "01234567" and does not grow
    // another leading zero.
    EXPECT_EQ(barcode.EncodedText(), cases[i].encoded);
  }
}

// A failing encode after a successful one must clear the earlier EncodedText. The report then
// counts as failed and warns without counting as changed.
TEST(EncodedText, IsEmptyAndTheReportFailedWhenNothingCanBeEncoded) {
  TBarcode barcode;
  barcode.SetTyp(bcCodeEAN13);
  barcode.SetText("6901234567892");
  // This first encode succeeds, so the empty text checked below proves that a failure resets it.
  barcode.Width();
  barcode.SetText("69O123");  // a letter O
  EXPECT_EQ(barcode.Width(), 0);
  EXPECT_EQ(barcode.EncodedText(), "");
  // The blanks around the given text are trimmed in Given.
  const TEncodeReport report = barcode.Report(" 69O123 ");
  EXPECT_TRUE(report.Failed);
  EXPECT_EQ(report.Given, "69O123");
  // Nothing was carried, so nothing counts as changed; Warns() is true through Failed alone.
  EXPECT_FALSE(report.Changed());
  EXPECT_TRUE(report.Warns());
}

// Changed() tolerates blanks around the given text and a correct appended check digit. Case 1
// gains 2, which is the right digit, so it is not changed. Case 3 had 0 in its place, so it is.
TEST(EncodeReport, ChangedWhenTheBarsCarryOtherDataThanGiven) {
  struct Case {
    std::string given, encoded;
    bool changed;
    const char* why;
  };
  const Case cases[] = {
      /* 0 */ {"6901234567892", "6901234567892", false, "as given"},
      /* 1 */ {"690123456789", "6901234567892", false, "a check digit appended"},
      /* 2 */ {" 690123456789\t", "6901234567892", false, "blanks around the digits"},
      /* 3 */ {"6901234567890", "6901234567892", true, "check digit replaced"},
      /* 4 */ {"69012345678921", "6901234567892", true, "cut"},
      /* 5 */ {"1", "1000000000009", true, "completed"},
      /* 6 */ {"1234567", "01234567", true, "a leading zero"},
      /* 7 */ {"a*B", "B", true, "characters dropped"},
      /* 8 */ {"Ab", "A ", true, "a character replaced"},
      /* 9 */ {"", "", false, "nothing given, nothing carried"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i << ": " << cases[i].why);
    // With Failed false, Warns() must equal Changed() in every case.
    const TEncodeReport report{cases[i].given, cases[i].encoded, false};
    EXPECT_EQ(report.Changed(), cases[i].changed);
    EXPECT_EQ(report.Warns(), cases[i].changed);
  }
}

// EncodeReportText returns GBK text, converted here to UTF-8 to compare. It begins with the record
// number.
TEST(EncodeReport, LinesNameTheRecordTheGivenAndTheEncodedData) {
  const TEncodeReport changed{"1234567", "01234567", false};
  EXPECT_EQ(GbkToUtf8(EncodeReportText(3, changed)),
            "第 3 条记录：条码数字 \"1234567\" 被编码为 \"01234567\"");
  const TEncodeReport failed{"ABC", "", true};
  EXPECT_EQ(GbkToUtf8(EncodeReportText(12, failed)), "第 12 条记录：条码数字 \"ABC\" 不符合规范，无法编码");
  // A report that neither changed nor failed gives no line at all.
  EXPECT_EQ(EncodeReportText(1, TEncodeReport{"690123456789", "6901234567892", false}), "");
}

// A failure carrying a fourth member gets that reason appended after a colon.
TEST(EncodeReport, AFailureWithAReasonNamesIt) {
  const TEncodeReport failed{"(01)1", "", true, "Error 259: Invalid data length for AI (01)"};
  EXPECT_EQ(GbkToUtf8(EncodeReportText(4, failed)),
            "第 4 条记录：条码数字 \"(01)1\" 不符合规范，无法编码：Error 259: Invalid data length for AI (01)");
}

}  // namespace
}  // namespace tagpress
