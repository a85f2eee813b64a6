#include "print/zpl_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/base64.h"
#include "platform/errors.h"

namespace tagpress {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// One hex digit repeated `count` times: the count as ZPL letters (g–z for
// multiples of 20 up to 400, G–Y for 1–19) before the digit. A run longer
// than one prefix can say is split.
void AppendRun(std::string& out, char digit, int count) {
  constexpr int kLongest = 400 + 19;
  while (count > 0) {
    const int part = std::min(count, kLongest);
    if (part > 1) {
      if (part >= 20) out += static_cast<char>('g' + part / 20 - 1);
      if (part % 20 != 0) out += static_cast<char>('G' + part % 20 - 1);
    }
    out += digit;
    count -= part;
  }
}

// The hex digit `at` of a row: the high half of byte at / 2 first.
inline int Nibble(const std::uint8_t* row, int at) {
  return (at & 1) ? row[at >> 1] & 0x0F : row[at >> 1] >> 4;
}

// One row's hex digits, compressed; a row that ends in zeros or ones ends
// with ',' or '!' instead.
void AppendRow(std::string& out, const std::uint8_t* row, int row_bytes) {
  int end = 2 * row_bytes;
  const int last = Nibble(row, end - 1);
  char closing = 0;
  if (last == 0x0 || last == 0xF) {
    const std::uint8_t whole = last == 0x0 ? 0x00 : 0xFF;
    int bytes = row_bytes;
    while (bytes > 0 && row[bytes - 1] == whole) --bytes;
    end = 2 * bytes;
    if (end > 0 && Nibble(row, end - 1) == last) --end;
    closing = last == 0x0 ? ',' : '!';
  }
  for (int at = 0; at < end;) {
    const int digit = Nibble(row, at);
    int next = at + 1;
    while (next < end && Nibble(row, next) == digit) ++next;
    AppendRun(out, kHexDigits[digit], next - at);
    at = next;
  }
  if (closing) out += closing;
}

std::string DimensionsText(const TMonoImage& image) {
  const std::size_t total = static_cast<std::size_t>(image.RowBytes) * image.Height;
  return std::to_string(total) + "," + std::to_string(total) + "," + std::to_string(image.RowBytes) + ",";
}

// CRC-16 CCITT of every byte value, for a byte at a time.
using Crc16Table = std::array<std::uint16_t, 256>;
constexpr Crc16Table MakeCrc16Table() {
  Crc16Table table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) {
    unsigned crc = byte << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    table[byte] = static_cast<std::uint16_t>(crc);
  }
  return table;
}
constexpr Crc16Table kCrc16Table = MakeCrc16Table();

// A zlib stream at the fastest level, as compress2 sets it up, kept by
// each thread for all its labels: reset, it deflates to the same bytes.
class Deflater {
 public:
  Deflater() {
    if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) throw ETagpressError("zlib compression failed");
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // `bytes` deflated when that takes at most `limit` bytes; nothing when it
  // takes more.
  std::optional<std::string> Deflate(const std::vector<std::uint8_t>& bytes, std::size_t limit) {
    if (deflateReset(&stream_) != Z_OK) throw ETagpressError("zlib compression failed");
    // One byte more than the limit, so that zlib never stops on a stream
    // that fills its room exactly.
    std::string deflated(limit + 1, '\0');
    stream_.next_in = const_cast<Bytef*>(bytes.data());
    stream_.avail_in = static_cast<uInt>(bytes.size());
    stream_.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream_.avail_out = static_cast<uInt>(deflated.size());
    const int status = deflate(&stream_, Z_FINISH);
    if (status == Z_OK || status == Z_BUF_ERROR) return std::nullopt;  // out of room
    if (status != Z_STREAM_END) throw ETagpressError("zlib compression failed");
    if (stream_.total_out > limit) return std::nullopt;
    deflated.resize(stream_.total_out);
    return deflated;
  }

 private:
  z_stream stream_{};
};

// The image's bytes deflated (zlib, fastest level) when that takes at most
// `limit` bytes; nothing when it takes more. The bytes do not depend on the
// limit.
std::optional<std::string> Deflated(const TMonoImage& image, std::size_t limit) {
  thread_local Deflater deflater;
  return deflater.Deflate(image.Bits, limit);
}

// ":Z64:", the deflated bytes in base64, ":" and the CRC of the base64 text.
std::string Z64Text(std::string_view deflated) {
  const std::string text = Base64(deflated);
  char crc[5];
  std::snprintf(crc, sizeof crc, "%04X", Crc16Ccitt(text));
  return ":Z64:" + text + ":" + crc;
}

}  // namespace

std::string ZplRunLengthHex(const TMonoImage& image) {
  std::string out;
  for (int y = 0; y < image.Height; ++y) {
    const bool repeats = y > 0 && std::equal(image.Row(y), image.Row(y) + image.RowBytes, image.Row(y - 1));
    if (repeats)
      out += ':';
    else
      AppendRow(out, image.Row(y), image.RowBytes);
  }
  return out;
}

std::uint16_t Crc16Ccitt(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (const char c : bytes)
    crc = static_cast<std::uint16_t>((crc << 8) ^ kCrc16Table[((crc >> 8) ^ static_cast<unsigned char>(c)) & 0xFF]);
  return crc;
}

std::size_t ZplLongestDeflateBelow(std::size_t text_size) {
  // ":Z64:" + base64 + ":" + four hex digits: 10 characters and 4 for
  // every 3 bytes begun.
  constexpr std::size_t kFrame = 10;
  return text_size > kFrame + 1 ? 3 * ((text_size - kFrame - 1) / 4) : 0;
}

std::string ZplZ64(const TMonoImage& image) {
  return Z64Text(*Deflated(image, compressBound(static_cast<uLong>(image.Bits.size()))));
}

std::string ZplGraphicField(const TMonoImage& image) {
  std::string hex = ZplRunLengthHex(image);
  // A deflate too long to win is given up as soon as it outgrows the run
  // lengths; then it is neither encoded nor checked.
  const std::optional<std::string> deflated = Deflated(image, ZplLongestDeflateBelow(hex.size()));
  return "^GFA," + DimensionsText(image) + (deflated ? Z64Text(*deflated) : hex);
}

std::string ZplLabel(const TMonoImage& image, int copies) {
  std::string label = "^XA\n^PW" + std::to_string(image.Width) + "\n^LL" + std::to_string(image.Height) +
                      "\n^LH0,0\n^FO0,0" + ZplGraphicField(image) + "^FS\n^PQ" + std::to_string(copies) +
                      "\n^XZ\n";
  return label;
}

}  // namespace tagpress
