/*
 * Keeps one script executor tied to a global variable table and feeds it each label's state.
 * SetBarcodeDigits refreshes the digits variable, and SetRecordFields rebuilds the field variables
 * only when the columns change, then stores each cell typed by its column kind. ExpandExpressions
 * evaluates each bracketed span against those variables. The digits pointer and the field pointers
 * point into the table, so they are taken again whenever the table is cleared.
 */
#include "print/label_text_context.h"

#include "platform/text_codec.h"
#include "platform/ascii_text.h"
#include "platform/number_text.h"
#include "script/date_time.h"

#include <cstdio>
#include "script/library/file_functions.h"
#include "script/script_value.h"

namespace tagpress {

LabelTextContext::LabelTextContext() : digits_(&globals_.Add(GBK("条码数字"))) {
  digits_->SetValue(TkxValue::FromString(""));
  executor_.GlobalVars = &globals_;
  executor_.UseStdFuncLib = true;
}

void LabelTextContext::SetBarcodeDigits(const std::string& digits) {
  digits_->SetValue(TkxValue::FromString(digits));
}

namespace {

// An empty cell is always an empty String, whatever its kind. A number or date that does not parse
// stays a String: "12-31" in a date column matches only two of the three fields and stays text.
TkxValue FieldValue(const std::string& text, FieldKind kind) {
  if (text.empty()) return TkxValue::FromString("");
  if (kind == FieldKind::Number) {
    if (const std::optional<double> number = TryTextToFloat(text)) return TkxValue::FromDouble(*number);
  } else if (kind == FieldKind::Date) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) == 3 && IsValidDate(year, month, day))
      return TkxValue::FromDate(EncodeDate(year, month, day));
  }
  return TkxValue::FromString(text);
}

}  // namespace

void LabelTextContext::SetRecordFields(const TFieldColumns& columns, const TFieldValues& values) {
  if (columns != columns_) {
    // Variables of another table's columns go; the digits keep their value.
    const TkxValue digits = digits_->Value();
    // Clearing the table frees every variable, so the digits pointer is taken again and the saved
    // value is put back.
    globals_.Clear();
    field_vars_.clear();
    digits_ = &globals_.Add(GBK("条码数字"));
    digits_->SetValue(digits);
    for (const TFieldColumn& column : columns) {
      TkxScriptVar* variable = nullptr;
      // A name already in the table gets a null slot and is never written. This covers the digits
      // name and a repeat of an earlier column's name.
      if (!globals_.Exists(column.Name)) variable = &globals_.Add(column.Name);
      field_vars_.push_back(variable);
    }
    columns_ = columns;
  }
  for (std::size_t c = 0; c < field_vars_.size(); ++c) {
    if (!field_vars_[c]) continue;
    static const std::string empty;
    // A record shorter than its columns gives each missing cell the empty value.
    field_vars_[c]->SetValue(FieldValue(c < values.size() ? values[c] : empty, columns_[c].Kind));
  }
}

std::string LabelTextContext::ExpandExpressions(const std::string& text) {
  // Brackets are searched character by character: the second byte of a
  // Chinese character may be "[" or "]" and is no bracket.
  size_t open = FindOnCharacter(text, "[");
  if (open == std::string::npos) return text;
  FileChangesAllowed no_file_changes(false);
  std::string result;
  result.reserve(text.size());
  size_t pos = 0;
  // For "A[1+2]B" the loop copies A, evaluates 1+2 and appends 3, then copies B, giving A3B.
  while (open != std::string::npos) {
    result.append(text, pos, open - pos);
    const size_t close = FindOnCharacter(text, "]", open);
    // An opening bracket with no closing one ends the search, and the text from that bracket
    // onward is appended unchanged.
    if (close == std::string::npos) {
      pos = open;
      break;
    }
    const std::string_view expression(text.data() + open + 1, close - open - 1);
    bool replaced = false;
    try {
      if (executor_.Evaluate(expression)) {
        result += executor_.ResultVar().AsString();
        replaced = true;
      }
    } catch (...) {
      // A failing expression leaves its bracket as written.
    }
    if (!replaced) result.append(text, open, close - open + 1);
    pos = close + 1;
    open = FindOnCharacter(text, "[", pos);
  }
  result.append(text, pos, std::string::npos);
  return result;
}

}  // namespace tagpress
