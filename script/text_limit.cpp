/*
 * Enforces kMaxTextResult: a size equal to the limit passes, and one byte more throws
 * ETagpressError naming the limit.
 */
#include "script/text_limit.h"

#include <string>

#include "platform/errors.h"

namespace tagpress {

void CheckTextSize(size_t size) {
  if (size > kMaxTextResult)
    throw ETagpressError("A text result is limited to " + std::to_string(kMaxTextResult) + " bytes");
}

}  // namespace tagpress
