#pragma once
// The errors of the script engine.
//
// EScriptError carries the engine's own (Chinese, GBK) messages. The value
// rules raise the arithmetic errors below and EConvertError, in the manner of
// a runtime library: they are not EScriptError, so Evaluate can tell them
// apart and translate the two it must (zero divide and overflow).

#include <cstdint>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace tagpress {

// The engine's exception with one message.
class EScriptError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};

// Where the parser met a token it did not expect, and what it expected.
struct TSyntaxFault {
  std::string Expected;  // the display name of what was expected
  std::string Content;   // the text of the token found
  int32_t Position = 0;  // 1-based byte position of that token in the parsed text
};

// A syntax error: the message and the fault it reports.
class EScriptSyntaxError : public EScriptError {
 public:
  EScriptSyntaxError(const std::string& message, TSyntaxFault fault)
      : EScriptError(message), fault_(std::move(fault)) {}
  const TSyntaxFault& Fault() const { return fault_; }

 private:
  TSyntaxFault fault_;
};

// The detail lines of a syntax error message for a fault found at the given
// line and column: what was expected, where, and what stood there.
std::string SyntaxErrorDetail(const TSyntaxFault& fault, int32_t line, int32_t column);

// A run that spent its budget of steps or of value bytes (see
// TScriptBudget). No TRY block catches it: the run ends.
class EScriptLimitError : public EScriptError {
 public:
  using EScriptError::EScriptError;
};

// A plain exception of the engine that is no EScriptError: a wrong function
// start, a DIM name that clashes with a parameter, an undefined self, a
// duplicate library function. Evaluate passes it on unchanged.
class EScriptPlainError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};

// Integer arithmetic errors.
class EIntError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};
class EDivByZero : public EIntError {
 public:
  EDivByZero();
};
class ERangeError : public EIntError {
 public:
  ERangeError();
};
class EIntOverflow : public EIntError {
 public:
  EIntOverflow();
};

// Floating-point arithmetic errors.
class EMathError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};
class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};
class EOverflow : public EMathError {
 public:
  EOverflow();
};

// Checks a floating-point result: an infinity is an overflow, a NaN an
// invalid operation. Returns the value when it is finite.
double CheckedReal(double value);

}  // namespace tagpress
