/*
 * Does the engine's + - * / and its three-way comparison. Each operand is mapped to a
 * TOperandClass, and a table indexed by the left and right classes picks the class the operation
 * runs in: Integer with String runs as Real, Integer with Int64 as Int64, and Date wins over every
 * class except Null. Arithmetic then passes the values to the integer, currency, date, text or
 * real routine, and these detect overflow and division by zero and throw. CompareValues uses the
 * same table, but handles Null first.
 */
#include "script/value_operators.h"

#include <cmath>
#include <cstring>

#include "script/date_time.h"
#include "platform/number_text.h"
#include "script/script_errors.h"
#include "script/text_limit.h"

namespace tagpress {

namespace {

using C = TOperandClass;

// Rows: left operand class, columns: right operand class, both in the order
// Empty, Null, Integer, Real, Currency, String, Boolean, Date, Int64.
constexpr C kE = C::Empty, kN = C::Null, kI = C::Integer, kR = C::Real, kC = C::Currency, kS = C::String,
            kB = C::Boolean, kD = C::Date, kL = C::Int64;
// clang-format off
constexpr TOperandClass kOperationClass[9][9] = {
    //            E   N   I   R   C   S   B   D   L
    /* Empty    */ {kE, kN, kI, kR, kC, kS, kB, kD, kL},
    /* Null     */ {kN, kN, kN, kN, kN, kN, kN, kN, kN},
    /* Integer  */ {kI, kN, kI, kR, kC, kR, kI, kD, kL},
    /* Real     */ {kR, kN, kR, kR, kC, kR, kR, kD, kR},
    /* Currency */ {kC, kN, kC, kC, kC, kC, kC, kD, kC},
    /* String   */ {kS, kN, kR, kR, kC, kS, kB, kD, kR},
    /* Boolean  */ {kB, kN, kI, kR, kC, kB, kB, kD, kL},
    /* Date     */ {kD, kN, kD, kD, kD, kD, kD, kD, kD},
    /* Int64    */ {kL, kN, kL, kR, kC, kR, kL, kD, kL},
};
// clang-format on

enum class TArithmetic { Add, Subtract, Multiply, Divide };

// Integer reading of an operand of the Integer or Int64 class.
int64_t IntegerOf(const TkxValue& value) {
  // Boolean True reads as -1 and Empty as 0, so True + 1 in the Integer class gives 0.
  switch (value.Type()) {
    case TVarType::Empty:
      return 0;
    case TVarType::Boolean:
      return value.BooleanValue() ? -1 : 0;
    default:
      return value.IntegerValue();
  }
}

double RealDivide(double x, double y) {
  // 0 / 0 raises EInvalidOp and any other division by zero raises EZeroDivide; other results pass
  // through CheckedReal.
  if (y == 0) {
    if (x == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return CheckedReal(x / y);
}

TkxValue RealArithmetic(TArithmetic op, double x, double y) {
  switch (op) {
    case TArithmetic::Add:
      return TkxValue::FromDouble(CheckedReal(x + y));
    case TArithmetic::Subtract:
      return TkxValue::FromDouble(CheckedReal(x - y));
    case TArithmetic::Multiply:
      return TkxValue::FromDouble(CheckedReal(x * y));
    case TArithmetic::Divide:
      return TkxValue::FromDouble(RealDivide(x, y));
  }
  return TkxValue::Null();
}

// Integer arithmetic in 64 bits; `narrow` gives an Integer when the result
// fits 32 bits (two Integers widen to Int64 instead of wrapping).
TkxValue IntegerArithmetic(TArithmetic op, int64_t x, int64_t y, bool narrow) {
  // Add, subtract and multiply detect overflow of the 64-bit result and raise EIntOverflow. With
  // `narrow`, 2147483647 + 1 gives the Int64 2147483648, while 2 + 3 stays an Integer.
  int64_t result = 0;
  bool overflow = false;
  switch (op) {
    case TArithmetic::Add:
      overflow = __builtin_add_overflow(x, y, &result);
      break;
    case TArithmetic::Subtract:
      overflow = __builtin_sub_overflow(x, y, &result);
      break;
    case TArithmetic::Multiply:
      overflow = __builtin_mul_overflow(x, y, &result);
      break;
    case TArithmetic::Divide:
      // Division always goes through reals, so 7 / 2 gives 3.5 even for two Integers.
      return TkxValue::FromDouble(RealDivide(static_cast<double>(x), static_cast<double>(y)));
  }
  if (overflow) throw EIntOverflow();
  if (narrow && result >= INT32_MIN && result <= INT32_MAX)
    return TkxValue::FromInteger(static_cast<int32_t>(result));
  return TkxValue::FromInt64(result);
}

int64_t CurrencyOf(const TkxValue& value) {
  // Currency is held scaled by 10000: 1.5 is 15000, and Boolean True is -10000, that is, -1.
  switch (value.Type()) {
    case TVarType::Currency:
      return value.CurrencyScaled();
    case TVarType::Empty:
      return 0;
    case TVarType::Boolean:
      return value.BooleanValue() ? -10000 : 0;
    case TVarType::Single:
    case TVarType::Double:
    case TVarType::Date:
    case TVarType::String:
      // Reals, dates and texts go through their real reading and then the Currency conversion.
      return TkxValue::FromCurrency(ValueToReal(value)).CurrencyScaled();
    default: {
      int64_t scaled = 0;
      // Integer kinds are scaled by multiplication; a value whose scaled form leaves 64 bits
      // raises EOverflow.
      if (__builtin_mul_overflow(value.IntegerValue(), int64_t{10000}, &scaled)) throw EOverflow();
      return scaled;
    }
  }
}

// Divides a 128-bit value and rounds half to even.
int64_t RoundedQuotient(__int128 numerator, __int128 denominator) {
  // A negative divisor moves its sign to the numerator, so the halfway test compares against a
  // positive divisor; the remainder keeps the numerator's sign.
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  __int128 quotient = numerator / denominator;
  __int128 remainder = numerator % denominator;
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  // Ties go to the even neighbour: 25/10 gives 2, 35/10 gives 4 and -35/10 gives -4. A quotient
  // outside 64 bits raises EOverflow.
  if (twice > denominator || (twice == denominator && (quotient % 2) != 0))
    quotient += remainder < 0 ? -1 : 1;
  if (quotient > INT64_MAX || quotient < INT64_MIN) throw EOverflow();
  return static_cast<int64_t>(quotient);
}

TkxValue CurrencyArithmetic(TArithmetic op, int64_t x, int64_t y) {
  int64_t result = 0;
  switch (op) {
    case TArithmetic::Add:
      if (__builtin_add_overflow(x, y, &result)) throw EOverflow();
      break;
    case TArithmetic::Subtract:
      if (__builtin_sub_overflow(x, y, &result)) throw EOverflow();
      break;
    case TArithmetic::Multiply:
      // Both factors carry the 10000 scale, so the 128-bit product is divided by 10000 once: 1.5 ×
      // 2.5 is 15000 × 25000 / 10000 = 37500, that is, 3.75.
      result = RoundedQuotient(static_cast<__int128>(x) * y, 10000);
      break;
    case TArithmetic::Divide:
      if (y == 0) {
        if (x == 0) throw EInvalidOp();
        throw EZeroDivide();
      }
      // The dividend is scaled up first to keep four decimals: 3.75 / 1.5 is 37500 × 10000 / 15000
      // = 25000, that is, 2.5.
      result = RoundedQuotient(static_cast<__int128>(x) * 10000, y);
      break;
  }
  return TkxValue::FromCurrencyScaled(result);
}

// The day number of a Date-class operand.
double DayNumberOf(const TkxValue& value) {
  // A text that reads as a date or time gives its day number; any other text falls back to its
  // real reading.
  if (value.Type() == TVarType::String) {
    if (auto date = TryTextToDateTime(value.StringValue())) return *date;
  }
  return ValueToReal(value);
}

TkxValue DateArithmetic(TArithmetic op, const TkxValue& left, const TkxValue& right) {
  const double x = DayNumberOf(left);
  const double y = DayNumberOf(right);
  switch (op) {
    case TArithmetic::Add:
      return TkxValue::FromDate(CheckedReal(x + y));
    case TArithmetic::Subtract:
      // Only Date minus Date gives a plain day count. Subtracting from a Date in any other way, or
      // any addition, gives a Date again, while * and / give plain reals.
      if (left.Type() == TVarType::Date && right.Type() == TVarType::Date) {
        return TkxValue::FromDouble(CheckedReal(x - y));
      }
      return TkxValue::FromDate(CheckedReal(x - y));
    case TArithmetic::Multiply:
      return TkxValue::FromDouble(CheckedReal(x * y));
    case TArithmetic::Divide:
      return TkxValue::FromDouble(RealDivide(x, y));
  }
  return TkxValue::Null();
}

// The two texts joined; the joined text is held to the engine's text limit
// before it is built.
TkxValue ConcatenatedText(const TkxValue& left, const TkxValue& right) {
  std::string text = ValueToText(left);
  const std::string tail = ValueToText(right);
  // The combined size is checked before appending, so an oversized text is never built.
  CheckTextSize(text.size() + tail.size());
  text += tail;
  return TkxValue::FromString(std::move(text));
}

TkxValue Arithmetic(TArithmetic op, const TkxValue& left, const TkxValue& right) {
  // Null on either side gives Null. Two Empties give Empty, except that division raises
  // EZeroDivide. The String class joins texts only for +; with other operators, as with the Real
  // and Boolean classes, it falls through to real arithmetic, so "6" - "2" converts both sides.
  switch (OperationClass(OperandClassOf(left), OperandClassOf(right))) {
    case C::Null:
      return TkxValue::Null();
    case C::Empty:
      if (op == TArithmetic::Divide) throw EZeroDivide();
      return TkxValue();
    case C::Integer:
      return IntegerArithmetic(op, IntegerOf(left), IntegerOf(right), true);
    case C::Int64:
      return IntegerArithmetic(op, IntegerOf(left), IntegerOf(right), false);
    case C::Currency:
      return CurrencyArithmetic(op, CurrencyOf(left), CurrencyOf(right));
    case C::String:
      if (op == TArithmetic::Add) return ConcatenatedText(left, right);
      break;
    case C::Date:
      return DateArithmetic(op, left, right);
    case C::Real:
    case C::Boolean:
      break;
  }
  return RealArithmetic(op, ValueToReal(left), ValueToReal(right));
}

template <typename T>
int ThreeWay(T x, T y) {
  return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

// An Array reaches ThrowConvertError toward Double; Word and LongWord share the Int64 class with
// Int64 itself.
TOperandClass OperandClassOf(const TkxValue& value) {
  switch (value.Type()) {
    case TVarType::Empty:
      return C::Empty;
    case TVarType::Null:
      return C::Null;
    case TVarType::Smallint:
    case TVarType::Integer:
    case TVarType::ShortInt:
    case TVarType::Byte:
      return C::Integer;
    case TVarType::Single:
    case TVarType::Double:
      return C::Real;
    case TVarType::Currency:
      return C::Currency;
    case TVarType::String:
      return C::String;
    case TVarType::Boolean:
      return C::Boolean;
    case TVarType::Date:
      return C::Date;
    case TVarType::Word:
    case TVarType::LongWord:
    case TVarType::Int64:
      return C::Int64;
    case TVarType::Array:
      break;
  }
  ThrowConvertError(value.Type(), TVarType::Double);
}

TOperandClass OperationClass(TOperandClass left, TOperandClass right) {
  // The enum's order matches the table's rows and columns, so the values index it directly:
  // Integer (2) with String (5) reads row 2, column 5, which gives Real.
  return kOperationClass[static_cast<int>(left)][static_cast<int>(right)];
}

TkxValue ValueAdd(const TkxValue& left, const TkxValue& right) {
  return Arithmetic(TArithmetic::Add, left, right);
}
TkxValue ValueSubtract(const TkxValue& left, const TkxValue& right) {
  return Arithmetic(TArithmetic::Subtract, left, right);
}
TkxValue ValueMultiply(const TkxValue& left, const TkxValue& right) {
  return Arithmetic(TArithmetic::Multiply, left, right);
}
TkxValue ValueDivide(const TkxValue& left, const TkxValue& right) {
  return Arithmetic(TArithmetic::Divide, left, right);
}

int CompareValues(const TkxValue& left, const TkxValue& right) {
  const TOperandClass left_class = OperandClassOf(left);
  const TOperandClass right_class = OperandClassOf(right);
  // Null sorts below everything: Null with Null gives 0, Null on the left gives -1 and Null on the
  // right gives 1.
  if (left_class == C::Null || right_class == C::Null) {
    return (left_class == C::Null ? 0 : 1) - (right_class == C::Null ? 0 : 1);
  }
  switch (OperationClass(left_class, right_class)) {
    case C::Null:
    case C::Empty:
      return 0;
    case C::Integer:
    case C::Int64:
      return ThreeWay(IntegerOf(left), IntegerOf(right));
    case C::Real:
      return ThreeWay(ValueToReal(left), ValueToReal(right));
    case C::Currency:
      return ThreeWay(CurrencyOf(left), CurrencyOf(right));
    // Texts compare byte by byte, with case counting, and the result is folded to -1, 0 or 1.
    case C::String: {
      const std::string x = ValueToText(left);
      const std::string y = ValueToText(right);
      return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
    }
    case C::Boolean:
      // Booleans compare as 0 and 1 after conversion, so False is below True.
      return ThreeWay(static_cast<int>(ValueToBoolean(left)), static_cast<int>(ValueToBoolean(right)));
    case C::Date:
      // A text that reads as a date compares with a Date by day number.
      return ThreeWay(DayNumberOf(left), DayNumberOf(right));
  }
  return 0;
}

}  // namespace tagpress
