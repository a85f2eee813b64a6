#pragma once
// The largest text the script engine makes. Every text that the executor or
// a library function builds is held to it, so that no expression can
// exhaust memory by doubling a text again and again.

#include <cstddef>

namespace tagpress {

// The largest text the engine may produce (1 MiB).
inline constexpr size_t kMaxTextResult = size_t{1} << 20;

// Throws ETagpressError when a text of `size` bytes would exceed kMaxTextResult.
void CheckTextSize(size_t size);

}  // namespace tagpress
