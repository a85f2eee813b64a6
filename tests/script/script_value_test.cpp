/*
 * Checks the value layer beneath the executor: how a TkxValue of each type turns into text, how
 * texts are read as integers, reals and date-times, date serial arithmetic, and the Value
 * operators and conversions. Tables pair each input with its expected type and text, or with the
 * exception class the call must raise. Loops under SCOPED_TRACE report the index of a failing row.
 */
#include "script/script_value.h"

#include <gtest/gtest.h>

#include "script/date_time.h"
#include "platform/number_text.h"
#include "script/script_errors.h"
#include "script/text_limit.h"
#include "script/value_operators.h"

namespace tagpress {
namespace {

// Doubles print with up to 15 significant digits, so 1/3 shows fifteen threes and 0.1 + 0.2 shows
// 0.3. 1e15 already switches to exponent form, while the 15-digit 123456789012345 stays plain.
// Currency is scaled by 10000, so 12345 prints 1.2345. A date shows its time only when it has one,
// a zero day part shows only the time, and minutes and seconds are padded to two digits.
TEST(ValueText, FormsOfEveryType) {
  struct Case {
    TkxValue value;
    const char* text;
  };
  const Case cases[] = {
      /* 0 */ {TkxValue(), ""},
      /* 1 */ {TkxValue::Null(), ""},
      /* 2 */ {TkxValue::FromInteger(-42), "-42"},
      /* 3 */ {TkxValue::FromDouble(1.0 / 3.0), "0.333333333333333"},
      /* 4 */ {TkxValue::FromDouble(2.5), "2.5"},
      /* 5 */ {TkxValue::FromDouble(3.0), "3"},
      /* 6 */ {TkxValue::FromDouble(1e20), "1E20"},
      /* 7 */ {TkxValue::FromDouble(1.5e-7), "1.5E-7"},
      /* 8 */ {TkxValue::FromDouble(0.0001), "0.0001"},
      /* 9 */ {TkxValue::FromDouble(0.1 + 0.2), "0.3"},
      /* 10 */ {TkxValue::FromCurrencyScaled(12345), "1.2345"},
      /* 11 */ {TkxValue::FromCurrencyScaled(-15000), "-1.5"},
      /* 12 */ {TkxValue::FromDate(EncodeDate(2024, 1, 5)), "2024-1-5"},
      /* 13 */ {TkxValue::FromDate(EncodeDate(2024, 11, 25) + EncodeTime(7, 5, 9, 0)), "2024-11-25 7:05:09"},
      /* 14 */ {TkxValue::FromDate(EncodeTime(13, 0, 0, 0)), "13:00:00"},
      /* 15 */ {TkxValue::FromBoolean(true), "True"},
      /* 16 */ {TkxValue::FromBoolean(false), "False"},
      /* 17 */ {TkxValue::FromInt64(int64_t{1} << 40), "1099511627776"},
      /* 18 */ {TkxValue::FromDouble(123456789012345.0), "123456789012345"},
      /* 19 */ {TkxValue::FromDouble(1e15), "1E15"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ValueToText(cases[i].value), cases[i].text);
  }
}

// An array has no text form and raises EConvertError.
TEST(ValueText, ArrayHasNoText) {
  EXPECT_THROW(ValueToText(TkxValue::FromArray({TkxValue::FromInteger(1)})), EConvertError);
}

// TryTextToInt allows leading spaces and reads $, 0x and x prefixes as hexadecimal, so $1F is 31.
// Trailing spaces, fractions, empty text and values past the 32-bit range give nullopt.
// TextToIntPrefix reads leading digits only, so a date text gives its year, -12x gives 12, and
// text without digits gives 0.
TEST(NumberText, WholeNumberReading) {
  EXPECT_EQ(TryTextToInt("42"), 42);
  EXPECT_EQ(TryTextToInt(" -7"), -7);
  EXPECT_EQ(TryTextToInt("$1F"), 31);
  EXPECT_EQ(TryTextToInt("0x1f"), 31);
  EXPECT_EQ(TryTextToInt("x10"), 16);
  EXPECT_EQ(TryTextToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(TryTextToInt("2147483648"), std::nullopt);
  EXPECT_EQ(TryTextToInt("3.9"), std::nullopt);
  EXPECT_EQ(TryTextToInt("12 "), std::nullopt);
  EXPECT_EQ(TryTextToInt(""), std::nullopt);
  EXPECT_EQ(TextToIntPrefix("2024-1-5"), 2024);
  EXPECT_EQ(TextToIntPrefix("-12x"), 12);
  EXPECT_EQ(TextToIntPrefix("True"), 0);
}

// Spaces around the number and a missing leading zero are allowed; overflow, inf, a decimal comma
// and an exponent with no digits are not.
TEST(NumberText, RealReading) {
  EXPECT_EQ(TryTextToFloat(" 1.5E-3 "), 1.5e-3);
  EXPECT_EQ(TryTextToFloat("-.5"), -0.5);
  EXPECT_EQ(TryTextToFloat("1e400"), std::nullopt);
  EXPECT_EQ(TryTextToFloat("inf"), std::nullopt);
  EXPECT_EQ(TryTextToFloat("1,5"), std::nullopt);
  EXPECT_EQ(TryTextToFloat("1E"), std::nullopt);
}

// Serial 0 is 1899-12-30, and noon adds 0.5. 2023 had no 29 February. A negative serial keeps its
// day and reads its fraction as a positive time, so -1.25 is the day before at 6:00. A serial too
// large to show as a date gives nullopt.
TEST(DateTime, TextRoundTrip) {
  EXPECT_EQ(TryTextToDateTime("1899-12-30"), 0.0);
  EXPECT_EQ(TryTextToDateTime("1900-1-1"), kDefaultDateTime);
  EXPECT_EQ(TryTextToDateTime("2024-2-29 12:00:00"), EncodeDate(2024, 2, 29) + 0.5);
  EXPECT_EQ(TryTextToDateTime("2023-2-29"), std::nullopt);
  EXPECT_EQ(TryTextToDateTime("6:00"), 0.25);
  EXPECT_EQ(DateTimeToText(-1.25), "1899-12-29 6:00:00");
  EXPECT_EQ(DateTimeToText(1e12), std::nullopt);
}

// 2024-1-1 is 45292, and adding the 31 January days and 28 more gives 29 February at 45351, with 1
// March at 45352. In 2023, 1 March follows 28 February directly. 1900-1-1 is 2, and 2 + 31 + 28
// gives 61 for 1 March 1900.
TEST(DateTime, SerialNumbersAcrossTheYear) {
  // Day numbers counted from 30 December 1899; March is where the leap day
  // starts to count.
  struct Case {
    int year, month, day;
    double serial;
    const char* text;
  };
  const Case cases[] = {
      /* 0 */ {2024, 1, 1, 45292, "2024-1-1"},
      /* 1 */ {2024, 2, 29, 45351, "2024-2-29"},  // the leap day
      /* 2 */ {2024, 3, 1, 45352, "2024-3-1"},    // first of March in a leap year
      /* 3 */ {2024, 3, 31, 45382, "2024-3-31"},
      /* 4 */ {2023, 2, 28, 44985, "2023-2-28"},  // last of February in another year
      /* 5 */ {2023, 3, 1, 44986, "2023-3-1"},    // first of March in another year
      /* 6 */ {2024, 12, 31, 45657, "2024-12-31"},
      /* 7 */ {1900, 3, 1, 61, "1900-3-1"},  // 1900 was no leap year
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
    EXPECT_EQ(DateTimeToText(c.serial), c.text);
    EXPECT_EQ(TryTextToDateTime(c.text), c.serial);
    TDateParts parts;
    // Adding 0.75, six in the evening, checks that a time part does not move the decoded date.
    ASSERT_TRUE(TryDecodeDate(c.serial + 0.75, parts));
    EXPECT_EQ(parts.Year, c.year);
    EXPECT_EQ(parts.Month, c.month);
    EXPECT_EQ(parts.Day, c.day);
  }
}

TEST(DateTime, TimesWithMilliseconds) {
  // 12 h 34 min 56.789 s is 43200000 + 2040000 + 56000 + 789 = 45296789 ms, divided by the
  // milliseconds of a day.
  const double time = 45296789.0 / 86400000.0;  // 12:34:56.789 in milliseconds of a day
  EXPECT_EQ(TryTextToDateTime("12:34:56.789"), time);
  EXPECT_EQ(TryTextToDateTime("2024-3-1 12:34:56.789"), 45352 + time);
  // Digits after the point count as whole milliseconds, so .7 adds 7; a point with no digits is
  // refused.
  EXPECT_EQ(TryTextToDateTime("12:34:56.7"), 45296007.0 / 86400000.0);
  EXPECT_EQ(TryTextToDateTime("12:34:56."), std::nullopt);
  const TTimeParts parts = DecodeTime(45352 + time);
  EXPECT_EQ(parts.Hour, 12);
  EXPECT_EQ(parts.Minute, 34);
  EXPECT_EQ(parts.Second, 56);
  EXPECT_EQ(parts.MilliSecond, 789);
}

// The operator table: each row names the operation, both operands and the
// expected result (type and text), or the error class expected.
enum class Op { Add, Sub, Mul, Div };
// No means the row's type and text are checked. The other values name the exception the call must
// throw, and type and text then go unused.
enum class Fails { No, Convert, ZeroDivide, InvalidOp, Overflow };

// Sends each Op to its operator function; the last return only covers values outside the enum.
TkxValue Apply(Op op, const TkxValue& a, const TkxValue& b) {
  switch (op) {
    case Op::Add:
      return ValueAdd(a, b);
    case Op::Sub:
      return ValueSubtract(a, b);
    case Op::Mul:
      return ValueMultiply(a, b);
    case Op::Div:
      return ValueDivide(a, b);
  }
  return TkxValue();
}

// Two texts join, while a text and a number add as Double, and Null with a number gives Null. /
// gives Double even for 4 / 2. Empty acts as 0 or empty text beside a typed operand. An Integer
// result past 32 bits widens to Int64, as 65536 * 65536 = 4294967296. True counts as -1, so True +
// 5 is 4 and '5' - True is 6. Dates plus or minus days stay Date, two dates subtract to Double,
// and Currency 1 / 3 gives 0.3333.
TEST(ValueOperators, Arithmetic) {
  const auto I = TkxValue::FromInteger;
  const auto D = TkxValue::FromDouble;
  const auto S = [](const char* s) { return TkxValue::FromString(s); };
  const auto B = TkxValue::FromBoolean;
  struct Case {
    Op op;
    TkxValue left, right;
    TVarType type;
    const char* text;
    Fails fails;
  };
  const double day = EncodeDate(2024, 1, 5);
  const Case cases[] = {
      /* 0 */ {Op::Add, S("1"), S("2"), TVarType::String, "12", Fails::No},
      /* 1 */ {Op::Add, S("1"), I(2), TVarType::Double, "3", Fails::No},
      /* 2 */ {Op::Add, S("a"), I(1), TVarType::Empty, "", Fails::Convert},
      /* 3 */ {Op::Add, TkxValue::Null(), I(1), TVarType::Null, "", Fails::No},
      /* 4 */ {Op::Div, I(7), I(2), TVarType::Double, "3.5", Fails::No},
      /* 5 */ {Op::Div, I(4), I(2), TVarType::Double, "2", Fails::No},
      /* 6 */ {Op::Div, I(1), I(0), TVarType::Empty, "", Fails::ZeroDivide},
      /* 7 */ {Op::Div, I(0), I(0), TVarType::Empty, "", Fails::InvalidOp},
      /* 8 */ {Op::Add, TkxValue(), TkxValue(), TVarType::Empty, "", Fails::No},
      /* 9 */ {Op::Div, TkxValue(), TkxValue(), TVarType::Empty, "", Fails::ZeroDivide},
      /* 10 */ {Op::Add, TkxValue(), I(5), TVarType::Integer, "5", Fails::No},
      /* 11 */ {Op::Add, TkxValue(), S("x"), TVarType::String, "x", Fails::No},
      /* 12 */ {Op::Add, I(INT32_MAX), I(1), TVarType::Int64, "2147483648", Fails::No},
      /* 13 */ {Op::Mul, I(65536), I(65536), TVarType::Int64, "4294967296", Fails::No},
      /* 14 */ {Op::Add, B(true), I(5), TVarType::Integer, "4", Fails::No},
      /* 15 */ {Op::Add, B(true), B(true), TVarType::Double, "-2", Fails::No},
      /* 16 */ {Op::Mul, S("3"), S("4"), TVarType::Double, "12", Fails::No},
      /* 17 */ {Op::Add, TkxValue::FromDate(day), I(1), TVarType::Date, "2024-1-6", Fails::No},
      /* 18 */ {Op::Sub, TkxValue::FromDate(day), I(5), TVarType::Date, "2023-12-31", Fails::No},
      /* 19 */
      {Op::Sub, TkxValue::FromDate(day + 2), TkxValue::FromDate(day), TVarType::Double, "2", Fails::No},
      /* 20 */ {Op::Mul, TkxValue::FromCurrencyScaled(15000), I(3), TVarType::Currency, "4.5", Fails::No},
      /* 21 */ {Op::Div, TkxValue::FromCurrencyScaled(10000), I(3), TVarType::Currency, "0.3333", Fails::No},
      /* 22 */ {Op::Add, TkxValue::FromInt64(5), D(0.5), TVarType::Double, "5.5", Fails::No},
      /* 23 */ {Op::Mul, D(1e308), D(10), TVarType::Empty, "", Fails::Overflow},
      /* 24 */ {Op::Sub, S("5"), B(true), TVarType::Double, "6", Fails::No},
  };
  // Rows that must fail check only the exception and skip the result checks.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    switch (c.fails) {
      case Fails::Convert:
        EXPECT_THROW(Apply(c.op, c.left, c.right), EConvertError);
        continue;
      case Fails::ZeroDivide:
        EXPECT_THROW(Apply(c.op, c.left, c.right), EZeroDivide);
        continue;
      case Fails::InvalidOp:
        EXPECT_THROW(Apply(c.op, c.left, c.right), EInvalidOp);
        continue;
      case Fails::Overflow:
        EXPECT_THROW(Apply(c.op, c.left, c.right), EOverflow);
        continue;
      case Fails::No:
        break;
    }
    const TkxValue result = Apply(c.op, c.left, c.right);
    EXPECT_EQ(result.Type(), c.type);
    EXPECT_EQ(ValueToText(result), c.text);
  }
}

// No wider type lies past Int64, so the sum raises EIntOverflow.
TEST(ValueOperators, Int64OverflowIsAnError) {
  EXPECT_THROW(ValueAdd(TkxValue::FromInt64(INT64_MAX), TkxValue::FromInteger(1)), EIntOverflow);
}

// A text two bytes short of kMaxTextResult plus two bytes reaches the limit exactly and is kept;
// one byte more, in either order, raises ETagpressError.
TEST(ValueOperators, JoinedTextsKeepTheTextLimit) {
  const TkxValue near_limit = TkxValue::FromString(std::string(kMaxTextResult - 2, 'a'));
  EXPECT_EQ(ValueAdd(near_limit, TkxValue::FromString("bc")).StringValue().size(), kMaxTextResult);
  EXPECT_THROW(ValueAdd(near_limit, TkxValue::FromString("bcd")), ETagpressError);
  EXPECT_THROW(ValueAdd(TkxValue::FromString("bcd"), near_limit), ETagpressError);
  EXPECT_THROW(ValueAdd(near_limit, near_limit), ETagpressError);
}

// Even an empty array is refused as an operand.
TEST(ValueOperators, ArrayIsNoOperand) {
  EXPECT_THROW(ValueAdd(TkxValue::FromArray({}), TkxValue::FromInteger(1)), EConvertError);
}

// Texts compare by bytes, but a text holding a number compares numerically with a number. Null
// sorts below a number, and Empty equals the empty text. Booleans order False below True, with
// True equal to the text true and to -1 and above the text 0. A date serial equals the same
// integer.
TEST(ValueOperators, Comparisons) {
  const auto I = TkxValue::FromInteger;
  const auto S = [](const char* s) { return TkxValue::FromString(s); };
  const auto B = TkxValue::FromBoolean;
  const TkxValue null = TkxValue::Null();
  struct Case {
    TkxValue left, right;
    int order;
  };
  const Case cases[] = {
      /* 0 */ {S("abc"), S("abd"), -1},
      /* 1 */ {S("B"), S("a"), -1},  // byte order, case-sensitive
      /* 2 */ {S("10"), I(9), 1},    // numeric
      /* 3 */ {null, null, 0},
      /* 4 */ {null, I(-5), -1},
      /* 5 */ {I(-5), null, 1},
      /* 6 */ {TkxValue(), TkxValue(), 0},
      /* 7 */ {TkxValue(), S(""), 0},
      /* 8 */ {B(false), B(true), -1},
      /* 9 */ {B(true), S("true"), 0},
      /* 10 */ {B(true), S("0"), 1},
      /* 11 */ {B(true), I(-1), 0},
      /* 12 */ {S("\xB0\xA1"), S("z"), 1},  // GBK bytes sort above ASCII
      /* 13 */ {TkxValue::FromDate(2), I(2), 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const int order = CompareValues(cases[i].left, cases[i].right);
    // CompareValues may return any magnitude, so only the sign is compared.
    EXPECT_EQ((order > 0) - (order < 0), cases[i].order);
  }
  // Text that is neither a boolean word nor a number cannot be compared with a Boolean.
  EXPECT_THROW(CompareValues(B(true), S("maybe")), EConvertError);
}

// ValueToInteger rounds half to even, 2.5 to 2 and 3.5 to 4, and reads text the same way. Null
// raises EConvertError, and 1e10, past the 32-bit range, raises ERangeError. ValueToBoolean
// accepts TRUE in any case and nonzero numeric text, reads Empty as False, and refuses Null and
// other words.
TEST(ValueConversions, PlatformRules) {
  EXPECT_EQ(ValueToInteger(TkxValue::FromDouble(2.5)), 2);
  EXPECT_EQ(ValueToInteger(TkxValue::FromDouble(3.5)), 4);
  EXPECT_EQ(ValueToInteger(TkxValue::FromString("7.5")), 8);
  EXPECT_THROW(ValueToInteger(TkxValue::Null()), EConvertError);
  EXPECT_THROW(ValueToInteger(TkxValue::FromDouble(1e10)), ERangeError);
  EXPECT_TRUE(ValueToBoolean(TkxValue::FromString("TRUE")));
  EXPECT_TRUE(ValueToBoolean(TkxValue::FromString("2")));
  EXPECT_FALSE(ValueToBoolean(TkxValue()));
  EXPECT_THROW(ValueToBoolean(TkxValue::Null()), EConvertError);
  EXPECT_THROW(ValueToBoolean(TkxValue::FromString("yes")), EConvertError);
}

}  // namespace
}  // namespace tagpress
