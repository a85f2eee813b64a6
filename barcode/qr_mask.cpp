#include "barcode/qr_mask.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tagpress {

namespace {

// A row or a column of modules, dark bits set, module i at bit i + kPad:
// kPad light modules stand beyond each end, as outside the symbol.
constexpr int kPad = 4;
constexpr int kMaxQrSize = 177;  // modules across version 40
constexpr int kLineWords = 3;    // the largest symbol and its padding

struct Line {
  std::array<uint64_t, kLineWords> w{};

  void Set(int i) { w[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
  void Assign(int i, bool dark) {
    const uint64_t bit = uint64_t{1} << (i & 63);
    uint64_t& word = w[static_cast<size_t>(i >> 6)];
    word = dark ? word | bit : word & ~bit;
  }
  int Count() const {
    int n = 0;
    for (uint64_t word : w) {
      // Bits counted in parallel: without a popcount instruction in the
      // target, std::popcount is a library call per word.
      word -= (word >> 1) & 0x5555555555555555;
      word = (word & 0x3333333333333333) + ((word >> 2) & 0x3333333333333333);
      word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0F;
      n += static_cast<int>((word * 0x0101010101010101) >> 56);
    }
    return n;
  }
  // Bit i of the result: bit i + k of this line (k < 64).
  Line Next(int k) const {
    Line out;
    for (int i = 0; i < kLineWords; ++i) {
      out.w[i] = w[i] >> k;
      if (k > 0 && i + 1 < kLineWords) out.w[i] |= w[i + 1] << (64 - k);
    }
    return out;
  }
  // Bit i of the result: bit i - k of this line (k < 64).
  Line Previous(int k) const {
    Line out;
    for (int i = kLineWords - 1; i >= 0; --i) {
      out.w[i] = w[i] << k;
      if (k > 0 && i > 0) out.w[i] |= w[i - 1] >> (64 - k);
    }
    return out;
  }
  friend Line operator&(Line a, const Line& b) {
    for (int i = 0; i < kLineWords; ++i) a.w[i] &= b.w[i];
    return a;
  }
  friend Line operator|(Line a, const Line& b) {
    for (int i = 0; i < kLineWords; ++i) a.w[i] |= b.w[i];
    return a;
  }
  friend Line operator^(Line a, const Line& b) {
    for (int i = 0; i < kLineWords; ++i) a.w[i] ^= b.w[i];
    return a;
  }
  Line operator~() const {
    Line out;
    for (int i = 0; i < kLineWords; ++i) out.w[i] = ~w[i];
    return out;
  }
};

// Whether data mask `mask` darkens the module at (row, col) before the XOR.
bool MaskDarkens(int mask, int row, int col) {
  switch (mask) {
    case 0:
      return (row + col) % 2 == 0;
    case 1:
      return row % 2 == 0;
    case 2:
      return col % 3 == 0;
    case 3:
      return (row + col) % 3 == 0;
    case 4:
      return (row / 2 + col / 3) % 2 == 0;
    case 5:
      return (row * col) % 2 + (row * col) % 3 == 0;
    case 6:
      return ((row * col) % 2 + (row * col) % 3) % 2 == 0;
    default:
      return ((row + col) % 2 + (row * col) % 3) % 2 == 0;
  }
}

// Every mask repeats after 12 rows and after 12 columns.
constexpr int kMaskPeriod = 12;

// Centres of the alignment patterns along one side.
std::vector<int> AlignmentCentres(int version, int size) {
  if (version == 1) return {};
  const int count = version / 7 + 2;
  const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
  std::vector<int> centres(static_cast<size_t>(count));
  centres[0] = 6;
  for (int i = count - 1, at = size - 7; i >= 1; --i, at -= step) centres[static_cast<size_t>(i)] = at;
  return centres;
}

// The modules of a symbol as rows and as columns.
struct Lines {
  std::vector<Line> rows, cols;
  explicit Lines(int size) : rows(static_cast<size_t>(size)), cols(static_cast<size_t>(size)) {}
  void Set(int row, int col) {
    rows[static_cast<size_t>(row)].Set(col + kPad);
    cols[static_cast<size_t>(col)].Set(row + kPad);
  }
  void Assign(int row, int col, bool dark) {
    rows[static_cast<size_t>(row)].Assign(col + kPad, dark);
    cols[static_cast<size_t>(col)].Assign(row + kPad, dark);
  }
};

// Every module that is no data: finders with their separators, the format
// and version information, timing patterns and alignment patterns.
Lines FunctionModules(int size) {
  const int version = (size - 17) / 4;
  Lines function(size);
  const auto mark = [&](int row0, int col0, int rows, int cols) {
    for (int r = row0; r < row0 + rows; ++r)
      for (int c = col0; c < col0 + cols; ++c) function.Set(r, c);
  };
  mark(0, 0, 9, 9);         // top-left finder, separator, format information
  mark(0, size - 8, 9, 8);  // top-right
  mark(size - 8, 0, 8, 9);  // bottom-left
  mark(6, 0, 1, size);      // timing
  mark(0, 6, size, 1);
  if (version >= 7) {
    mark(0, size - 11, 6, 3);  // version information
    mark(size - 11, 0, 3, 6);
  }
  const std::vector<int> centres = AlignmentCentres(version, size);
  const size_t last = centres.empty() ? 0 : centres.size() - 1;
  for (size_t i = 0; i < centres.size(); ++i)
    for (size_t j = 0; j < centres.size(); ++j) {
      if ((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)) continue;  // the finders
      mark(centres[i] - 2, centres[j] - 2, 5, 5);
    }
  return function;
}

// The 15 format bits for error correction bits `ecc` and `mask`, masked.
int FormatBits(int ecc, int mask) {
  const int data = ecc << 3 | mask;
  int remainder = data;
  for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
  return ((data << 10) | (remainder & 0x3FF)) ^ 0x5412;
}

// Calls visit(i, row, col) for every place of format bit i (0 to 14), both
// copies.
template <typename Visit>
void ForEachFormatPlace(int size, Visit visit) {
  for (int i = 0; i <= 5; ++i) visit(i, i, 8);
  visit(6, 7, 8);
  visit(7, 8, 8);
  visit(8, 8, 7);
  for (int i = 9; i < 15; ++i) visit(i, 8, 14 - i);
  for (int i = 0; i < 8; ++i) visit(i, 8, size - 1 - i);
  for (int i = 8; i < 15; ++i) visit(i, size - 15 + i, 8);
}

// The error correction bits the symbol's format information carries.
int EccBitsOf(const TModuleMatrix& m) {
  int bits = 0;
  ForEachFormatPlace(m.Cols, [&](int i, int row, int col) { bits |= (m.At(row, col) ? 1 : 0) << i; });
  return ((bits ^ 0x5412) >> 13) & 3;
}

constexpr int kRunPenalty = 3, kBlockPenalty = 3, kFinderPenalty = 40, kBalancePenalty = 10;

// The bits of the modules themselves, and of the modules with their padding.
struct LineSpan {
  Line inside, padded;
  explicit LineSpan(int size) {
    for (int i = 0; i < size + 2 * kPad; ++i) {
      padded.Set(i);
      if (i >= kPad && i < size + kPad) inside.Set(i);
    }
  }
};

// Penalty of one line: runs of five or more of one colour, and each
// finder-like 1:1:3:1:1 pattern with four light modules on one side.
int LinePenalty(const Line& dark, const LineSpan& span) {
  // Bit i: modules i to i + 4 of one colour.
  const Line same = ~(dark ^ dark.Next(1)) & span.inside & span.inside.Next(1);
  const Line five = same & same.Next(1) & same.Next(2) & same.Next(3);
  // A run of n >= 5 sets n - 4 bits of `five` and scores n - 2.
  int penalty = five.Count() + 2 * (five & ~five.Previous(1)).Count();
  const Line light = ~dark & span.padded;
  const Line pattern =
      dark & light.Next(1) & dark.Next(2) & dark.Next(3) & dark.Next(4) & light.Next(5) & dark.Next(6);
  const Line light_before = light.Previous(1) & light.Previous(2) & light.Previous(3) & light.Previous(4);
  const Line light_after = light.Next(7) & light.Next(8) & light.Next(9) & light.Next(10);
  penalty += (pattern & (light_before | light_after)).Count() * kFinderPenalty;
  return penalty;
}

int Penalty(const Lines& dark, const LineSpan& span, int size) {
  int penalty = 0;
  int dark_count = 0;
  for (int i = 0; i < size; ++i) {
    const Line& row = dark.rows[static_cast<size_t>(i)];
    penalty += LinePenalty(row, span) + LinePenalty(dark.cols[static_cast<size_t>(i)], span);
    dark_count += row.Count();
    if (i + 1 < size) {
      // 2 x 2 blocks of one colour whose top left is in this row.
      const Line& below = dark.rows[static_cast<size_t>(i) + 1];
      const Line block =
          ~(row ^ below) & ~(row ^ row.Next(1)) & ~(below ^ below.Next(1)) & span.inside & span.inside.Next(1);
      penalty += block.Count() * kBlockPenalty;
    }
  }
  // Each full 5 % the share of dark modules departs from half.
  const int total = size * size;
  const int k = (std::abs(dark_count * 20 - total * 10) + total - 1) / total - 1;
  return penalty + k * kBalancePenalty;
}

// Each mask over whole rows (by row mod 12) and whole columns (by column
// mod 12) of the largest symbol, made once.
struct MaskLines {
  std::array<Line, kMaskPeriod> rows, cols;
};

const std::array<MaskLines, 8>& AllMasks() {
  static const std::array<MaskLines, 8> masks = [] {
    std::array<MaskLines, 8> all;
    for (int mask = 0; mask < 8; ++mask)
      for (int p = 0; p < kMaskPeriod; ++p)
        for (int i = 0; i < kMaxQrSize; ++i) {
          if (MaskDarkens(mask, p, i)) all[static_cast<size_t>(mask)].rows[static_cast<size_t>(p)].Set(i + kPad);
          if (MaskDarkens(mask, i, p)) all[static_cast<size_t>(mask)].cols[static_cast<size_t>(p)].Set(i + kPad);
        }
    return all;
  }();
  return masks;
}

// `plain` with mask `mask` over its data modules.
Lines Masked(const Lines& plain, const Lines& function, const LineSpan& span, int mask, int size) {
  const MaskLines& mask_lines = AllMasks()[static_cast<size_t>(mask)];
  Lines out(size);
  for (size_t i = 0; i < static_cast<size_t>(size); ++i) {
    out.rows[i] = plain.rows[i] ^ (mask_lines.rows[i % kMaskPeriod] & ~function.rows[i] & span.inside);
    out.cols[i] = plain.cols[i] ^ (mask_lines.cols[i % kMaskPeriod] & ~function.cols[i] & span.inside);
  }
  return out;
}

}  // namespace

int BestQrMask(const TModuleMatrix& masked0) {
  const int size = masked0.Cols;
  if (size < 21 || size > kMaxQrSize || masked0.Rows != size || (size - 17) % 4 != 0) return 0;  // no QR Code symbol
  const Lines function = FunctionModules(size);
  Lines given(size);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c)
      if (masked0.At(r, c)) given.Set(r, c);
  const LineSpan span(size);
  const Lines plain = Masked(given, function, span, 0, size);  // mask 0 undone
  const int ecc = EccBitsOf(masked0);
  int best = 0, best_penalty = 0;
  for (int mask = 0; mask < 8; ++mask) {
    Lines candidate = Masked(plain, function, span, mask, size);
    const int format = FormatBits(ecc, mask);
    ForEachFormatPlace(size, [&](int i, int row, int col) { candidate.Assign(row, col, (format >> i) & 1); });
    const int penalty = Penalty(candidate, span, size);
    if (mask == 0 || penalty < best_penalty) {
      best = mask;
      best_penalty = penalty;
    }
  }
  return best;
}

}  // namespace tagpress
