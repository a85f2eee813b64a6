/*
 * Keeps a table of owned variables, looked up by name with ASCII case ignored. When the table is
 * sorted, names stay in ascending order: lookups binary-search and Add inserts at the matching
 * position. Otherwise lookups scan linearly and new entries go to the end. Add refuses a name
 * already present, while Append skips that check on an unsorted table.
 */
#include "script/script_variants.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_codec.h"
#include "platform/ascii_text.h"
#include "script/script_errors.h"

namespace tagpress {

namespace {

std::string FormatWithText(const std::string& format, std::string_view text) {
  std::string result = format;
  const size_t at = result.find("%s");
  result.replace(at, 2, text);
  return result;
}

}  // namespace

// The sort is stable, so equal names keep their order. Turning sorting off leaves the order as it
// is.
void TkxScriptVariants::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
      return CompareTextAscii(a->VarName(), b->VarName()) < 0;
    });
  }
  sorted_ = sorted;
}

// Returns the first position whose name is not less than `name`. For example, with a, c, e and
// "d": middle 1 (c<d) gives low 2, then middle 2 (e) gives high 2, so the result is 2.
size_t TkxScriptVariants::LowerBound(std::string_view name) const {
  size_t low = 0;
  size_t high = items_.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (CompareTextAscii(items_[middle]->VarName(), name) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int TkxScriptVariants::IndexOf(std::string_view name) const {
  if (sorted_) {
    const size_t at = LowerBound(name);
    // The lower bound may land on a different name, so equality is checked before returning.
    if (at < items_.size() && SameTextAscii(items_[at]->VarName(), name)) return static_cast<int>(at);
    return -1;
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (SameTextAscii(items_[i]->VarName(), name)) return static_cast<int>(i);
  }
  return -1;
}

TkxScriptVar* TkxScriptVariants::Find(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : items_[static_cast<size_t>(index)].get();
}

TkxScriptVar& TkxScriptVariants::Add(std::string_view name) {
  if (Exists(name)) throw EScriptError(FormatWithText(GBK("变量< %s >已经定义！"), name));
  auto variable = std::make_unique<TkxScriptVar>(std::string(name));
  // The reference stays valid after the move, because the variable itself does not move.
  TkxScriptVar& added = *variable;
  if (sorted_) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(LowerBound(name)), std::move(variable));
  } else {
    items_.push_back(std::move(variable));
  }
  return added;
}

TkxScriptVar& TkxScriptVariants::Append(std::string_view name) {
  // An unsorted table does no duplicate check, so the caller keeps names distinct.
  if (sorted_) return Add(name);
  items_.push_back(std::make_unique<TkxScriptVar>(std::string(name)));
  return *items_.back();
}

TkxScriptVar& TkxScriptVariants::Items(int index) const {
  if (index < 0 || index >= Count()) {
    std::string message = GBK("变量索引< %d >超出范围！");
    message.replace(message.find("%d"), 2, std::to_string(index));
    throw EScriptError(message);
  }
  return *items_[static_cast<size_t>(index)];
}

}  // namespace tagpress
