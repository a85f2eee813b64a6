#pragma once

#include <algorithm>

namespace tagpress {

// Positions are worked out in 64 bits from lengths clamped to their key's
// range and handed to the surface and the barcode object within this bound,
// so that their own sums of a few positions cannot overflow either.
inline constexpr long long kMaxCoordinate = 1 << 28;

inline int Dot(long long value) {
  return static_cast<int>(std::clamp(value, -kMaxCoordinate, kMaxCoordinate));
}

// Millimetres to dots at `dpi` dots per inch: dpi ÷ 25.4 × mm, rounded to the
// nearest integer with halves to even. Sums and differences of lengths are
// formed in millimetres and converted once.
int DotsFromMm(int dpi, double mm);

}  // namespace tagpress
