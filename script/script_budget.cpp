/*
 * Raises the run's limit errors: Spent writes the limit into a message and throws
 * EScriptLimitError, and Charge adds each value's byte cost to a running total and checks that
 * total.
 */
#include "script/script_budget.h"

#include <string>

#include "platform/text_codec.h"
#include "script/script_errors.h"

namespace tagpress {

namespace {

[[noreturn]] void Spent(const std::string& format, int64_t limit) {
  std::string message = format;
  message.replace(message.find("%s"), 2, std::to_string(limit));
  throw EScriptLimitError(message);
}

}  // namespace

void TScriptBudget::StepsSpent() { Spent(GBK("脚本运行超过< %s >步，已停止！"), kMaxSteps); }

void TScriptBudget::Charge(const TkxValue& value) {
  size_t bytes = 0;
  if (value.Type() == TVarType::String) {
    bytes = value.StringValue().size();
  } else if (value.Type() == TVarType::Array) {
    // An array counts only its element slots, sizeof(TkxValue) each; texts held in the elements
    // add nothing here.
    bytes = value.Elements().size() * sizeof(TkxValue);
  }
  value_bytes_ += static_cast<int64_t>(bytes);
  if (value_bytes_ > kMaxValueBytes) Spent(GBK("脚本运行产生的值超过< %s >字节，已停止！"), kMaxValueBytes);
}

}  // namespace tagpress
