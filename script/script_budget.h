#pragma once
// The work and memory one run of the executor may spend. A label bracket is
// evaluated afresh for every label; whatever its text, it must end quickly
// and in bounded memory, so a run stops with EScriptLimitError once either
// budget is spent.

#include <cstddef>
#include <cstdint>

#include "script/script_value.h"

namespace tagpress {

class TScriptBudget {
 public:
  // Statements run, expression nodes evaluated and loop passes made.
  static constexpr int64_t kMaxSteps = 10'000'000;
  // Bytes of the values the run makes: every text stored as the result of
  // an expression node (literal, variable read, operator, function call)
  // counts its length, every array its element slots. It bounds the memory
  // the run can hold and the bytes that library functions are handed.
  static constexpr int64_t kMaxValueBytes = int64_t{64} << 20;

  // Starts a fresh run.
  void Reset() {
    steps_ = 0;
    value_bytes_ = 0;
  }
  // Counts one step; EScriptLimitError beyond kMaxSteps.
  void Step() {
    if (++steps_ > kMaxSteps) StepsSpent();
  }
  // Counts the bytes of a value the run made; EScriptLimitError beyond
  // kMaxValueBytes.
  void Charge(const TkxValue& value);

  int64_t Steps() const { return steps_; }
  int64_t ValueBytes() const { return value_bytes_; }

 private:
  [[noreturn]] static void StepsSpent();

  int64_t steps_ = 0;
  int64_t value_bytes_ = 0;
};

}  // namespace tagpress
