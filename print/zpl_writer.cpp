#include "print/zpl_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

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

// One row's hex digits, compressed; a row that ends in zeros or ones ends
// with ',' or '!' instead. `digits` is room for the row's digits, reused.
void AppendRow(std::string& out, std::string& digits, const std::uint8_t* row, int row_bytes) {
  digits.clear();
  for (int i = 0; i < row_bytes; ++i) {
    digits += kHexDigits[row[i] >> 4];
    digits += kHexDigits[row[i] & 0x0F];
  }
  std::size_t end = digits.size();
  const char last = digits.back();
  char closing = 0;
  if (last == '0' || last == 'F') {
    end = digits.find_last_not_of(last) + 1;  // npos + 1 == 0: the whole row
    closing = last == '0' ? ',' : '!';
  }
  for (std::size_t at = 0; at < end;) {
    std::size_t next = at;
    while (next < end && digits[next] == digits[at]) ++next;
    AppendRun(out, digits[at], static_cast<int>(next - at));
    at = next;
  }
  if (closing) out += closing;
}

std::string DimensionsText(const TMonoImage& image) {
  const std::size_t total = static_cast<std::size_t>(image.RowBytes) * image.Height;
  return std::to_string(total) + "," + std::to_string(total) + "," + std::to_string(image.RowBytes) + ",";
}

}  // namespace

std::string ZplRunLengthHex(const TMonoImage& image) {
  std::string out;
  std::string digits;
  for (int y = 0; y < image.Height; ++y) {
    const bool repeats = y > 0 && std::equal(image.Row(y), image.Row(y) + image.RowBytes, image.Row(y - 1));
    if (repeats)
      out += ':';
    else
      AppendRow(out, digits, image.Row(y), image.RowBytes);
  }
  return out;
}

std::uint16_t Crc16Ccitt(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

std::string ZplZ64(const TMonoImage& image) {
  uLongf size = compressBound(static_cast<uLong>(image.Bits.size()));
  std::string deflated(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, image.Bits.data(),
                static_cast<uLong>(image.Bits.size()), Z_BEST_SPEED) != Z_OK)
    throw ETagpressError("zlib compression failed");
  deflated.resize(size);
  const std::string text = Base64(deflated);
  char crc[5];
  std::snprintf(crc, sizeof crc, "%04X", Crc16Ccitt(text));
  return ":Z64:" + text + ":" + crc;
}

std::string ZplGraphicField(const TMonoImage& image) {
  std::string hex = ZplRunLengthHex(image);
  std::string z64 = ZplZ64(image);
  return "^GFA," + DimensionsText(image) + (z64.size() < hex.size() ? z64 : hex);
}

std::string ZplLabel(const TMonoImage& image, int copies) {
  std::string label = "^XA\n^PW" + std::to_string(image.Width) + "\n^LL" + std::to_string(image.Height) +
                      "\n^LH0,0\n^FO0,0" + ZplGraphicField(image) + "^FS\n^PQ" + std::to_string(copies) +
                      "\n^XZ\n";
  return label;
}

}  // namespace tagpress
