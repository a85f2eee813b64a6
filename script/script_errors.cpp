/*
 * Gives the arithmetic errors their fixed messages, builds the detail lines of a syntax error
 * message, and turns a non-finite real result into the matching arithmetic exception.
 */
#include "script/script_errors.h"

#include <cmath>

#include "platform/text_codec.h"

namespace tagpress {

EDivByZero::EDivByZero() : EIntError("Division by zero") {}
ERangeError::ERangeError() : EIntError("Range check error") {}
EIntOverflow::EIntOverflow() : EIntError("Integer overflow") {}
EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}
EOverflow::EOverflow() : EMathError("Floating point overflow") {}

std::string SyntaxErrorDetail(const TSyntaxFault& fault, int32_t line, int32_t column) {
  std::string position = GBK("出错位置：第%d行,第%d位");
  // The "%d" markers are filled in turn: the first gets the line and the next the column.
  position.replace(position.find("%d"), 2, std::to_string(line));
  position.replace(position.find("%d"), 2, std::to_string(column));
  // The detail lines are joined by CR LF, in the order expected, position, content.
  return GBK("脚本语法错！") + "\r\n" + GBK("期待的是：") + fault.Expected + "\r\n" + position + "\r\n" +
         GBK("出错内容：") + fault.Content;
}

double CheckedReal(double value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::isinf(value)) throw EOverflow();
  return value;
}

}  // namespace tagpress
