// ZPL graphic fields: the run-length hex compression as ZPL's programming
// guide lays it down, the :Z64: form read back with zlib, the label around it.

#include "print/zpl_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace tagpress {
namespace {

// An image of the rows given as bytes.
TMonoImage ImageOfRows(const std::vector<std::vector<std::uint8_t>>& rows) {
  // The width is a whole number of bytes, so rows carry no padding bits and row y starts at byte y
  // times the first row's length. Every row must therefore be that long.
  const int row_bytes = static_cast<int>(rows.front().size());
  TMonoImage image = TMonoImage::White(row_bytes * 8, static_cast<int>(rows.size()), 203, 203);
  for (std::size_t y = 0; y < rows.size(); ++y)
    std::copy(rows[y].begin(), rows[y].end(), image.Bits.begin() + static_cast<long>(y * row_bytes));
  return image;
}

std::vector<std::uint8_t> Repeated(std::uint8_t byte, int count) { return std::vector<std::uint8_t>(count, byte); }

// In the cases below, each byte becomes two hex digits. So 64 bytes of 0xAA give 128 'A's, written
// as l (120) plus N (8) before the digit. 220 bytes of 0x55 give 440 digits, which is more than
// the largest prefix zY (419) can count, leaving 21 written as gG.
struct HexCase {
  const char* Name;
  std::vector<std::vector<std::uint8_t>> Rows;
  const char* Expected;
};

// Repeat counts: G=1 ... Y=19, g=20 ... z=400, added up before the digit.
const HexCase kHexCases[] = {
    {"single digits stay plain", {{0x12, 0x34}}, "1234"},
    {"a row of ones ends with !", {{0xFF}}, "!"},
    {"a row of zeros is a comma", {{0x00, 0x00}}, ","},
    {"trailing ones after data", {{0x80, 0xFF}}, "80!"},
    {"trailing zeros after data", {{0x0F, 0x00}}, "0F,"},
    {"a run of two is H", {{0xF0, 0x0F}}, "FH0!"},
    {"twenty is g alone", {Repeated(0x33, 10)}, "g3"},
    {"128 is six twenties and eight: lN", {Repeated(0xAA, 64)}, "lNA"},
    {"440 splits after 419 (zY) into 21 (gG)", {Repeated(0x55, 220)}, "zY5gG5"},
    {"a repeated row is a colon", {{0x12, 0x34}, {0x12, 0x34}, {0x12, 0x34}}, "1234::"},
    {"rows after a repeat are written again", {{0x00, 0x00}, {0x00, 0x00}, {0x12, 0x34}, {0x00, 0x00}}, ",:1234,"},
};

TEST(ZplRunLengthHex, FollowsTheCompressionRules) {
  for (const HexCase& c : kHexCases) EXPECT_EQ(ZplRunLengthHex(ImageOfRows(c.Rows)), c.Expected) << c.Name;
}

// The empty text shows that the register starts at zero.
TEST(Crc16Ccitt, CheckValueOfTheStandardText) {
  EXPECT_EQ(Crc16Ccitt("123456789"), 0x31C3);  // CRC-16/XMODEM check value
  EXPECT_EQ(Crc16Ccitt(""), 0x0000);
}

// Test-only base64 decoder. It stops at the first '=', gathers six bits per character and emits a
// byte whenever eight are pending, so leftover padding bits at the end are dropped.
std::string Base64Decoded(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned group = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    // group is never cleared. Bits shifted out of the top were already emitted, since at most 13
    // bits are ever pending.
    group = (group << 6) | static_cast<unsigned>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

// The field is ':Z64:', then the base64 of the deflated bits, then ':', then four uppercase hex
// digits of the CRC taken over the base64 text alone.
TEST(ZplZ64, InflatesToTheImageAndCarriesTheCrcOfItsText) {
  TMonoImage image = TMonoImage::White(100, 50, 203, 203);
  for (int y = 0; y < 50; ++y)
    for (int x = y; x < 100; x += 7) image.SetDark(x, y, true);
  const std::string field = ZplZ64(image);
  ASSERT_EQ(field.rfind(":Z64:", 0), 0u);
  // The last colon is the one before the CRC, since base64 text holds no colon.
  const std::size_t crc_at = field.rfind(':');
  const std::string text = field.substr(5, crc_at - 5);
  char crc[5];
  std::snprintf(crc, sizeof crc, "%04X", Crc16Ccitt(text));
  EXPECT_EQ(field.substr(crc_at + 1), crc);

  const std::string deflated = Base64Decoded(text);
  // The buffer is 16 bytes larger than the image. uncompress reports the true size, and the bytes
  // are cut to it before comparing.
  std::vector<std::uint8_t> bits(image.Bits.size() + 16);
  uLongf size = bits.size();
  ASSERT_EQ(uncompress(bits.data(), &size, reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()), Z_OK);
  bits.resize(size);
  EXPECT_EQ(bits, image.Bits);
}

// The :Z64: bytes are zlib's one-call compress2 at the fastest level, the
// same for every image however many came before on the thread.
TEST(ZplZ64, DeflatesAsOneCompressCallAtTheFastestLevel) {
  // Four patterned images follow, with step 3 used twice, and then a one-byte blank image. The
  // repeat shows the bytes do not depend on earlier calls.
  std::vector<TMonoImage> images;
  for (const int step : {3, 7, 1, 3}) {
    TMonoImage image = TMonoImage::White(320, 240, 203, 203);
    for (int y = 0; y < 240; y += 2)
      for (int x = (y * step) % 11; x < 320; x += step + 1) image.SetDark(x, y, true);
    images.push_back(image);
  }
  images.push_back(TMonoImage::White(8, 1, 203, 203));
  for (const TMonoImage& image : images) {
    // compressBound gives a buffer large enough for compress2 in one call, and size then shrinks
    // to the bytes actually written.
    uLongf size = compressBound(static_cast<uLong>(image.Bits.size()));
    std::string expected(size, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &size, image.Bits.data(), image.Bits.size(),
                        Z_BEST_SPEED),
              Z_OK);
    expected.resize(size);
    const std::string field = ZplZ64(image);
    EXPECT_EQ(Base64Decoded(field.substr(5, field.rfind(':') - 5)), expected);
  }
}

// Each case checks the head: '^GFA,', the byte total twice, then the bytes per row. The data must
// be the encoding the case names and no longer than either encoding.
TEST(ZplGraphicField, TakesTheSmallerCompression) {
  struct Case {
    const char* Name;
    TMonoImage Image;
    bool Z64;
  };
  TMonoImage noisy = TMonoImage::White(400, 300, 203, 203);
  unsigned seed = 1;
  // A linear congruential generator with a fixed seed fills every byte, giving the same noise on
  // each run.
  for (std::uint8_t& byte : noisy.Bits) byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  TMonoImage stripes = TMonoImage::White(800, 1, 203, 203);
  // Every other dot dark makes each of the 100 bytes 0xAA, which run-length hex writes as a single
  // run of 200 'A' digits.
  for (int x = 0; x < 800; x += 2) stripes.SetDark(x, 0, true);
  const Case cases[] = {
      {"one row of ones: '!' beats any deflate", ImageOfRows({{0xFF}}), false},
      {"noise: run lengths grow the text, deflate keeps it near the bytes", noisy, true},
      {"a row alternating dots, compressed to one run", stripes, false},
  };
  for (const Case& c : cases) {
    const std::string field = ZplGraphicField(c.Image);
    const std::size_t total = c.Image.Bits.size();
    const std::string head =
        "^GFA," + std::to_string(total) + "," + std::to_string(total) + "," + std::to_string(c.Image.RowBytes) + ",";
    ASSERT_EQ(field.rfind(head, 0), 0u) << c.Name;
    const std::string data = field.substr(head.size());
    EXPECT_EQ(data, c.Z64 ? ZplZ64(c.Image) : ZplRunLengthHex(c.Image)) << c.Name;
    EXPECT_LE(data.size(), std::min(ZplZ64(c.Image).size(), ZplRunLengthHex(c.Image).size())) << c.Name;
  }
}

// For every limit below 200 characters, ZplLongestDeflateBelow must give the largest deflate size
// whose Z64 text is strictly shorter. For a limit of 18, 3 bytes give 10 + 4 = 14 characters,
// while 4 bytes give 10 + 8 = 18, which is not below 18. The answer is therefore 3.
TEST(ZplLongestDeflateBelow, ExactlyTheDeflatesWhoseTextIsShorter) {
  // ":Z64:" + base64 (4 characters for every 3 bytes begun) + ":" + 4 digits.
  const auto text_size = [](std::size_t deflated) { return 10 + 4 * ((deflated + 2) / 3); };
  for (std::size_t limit_text = 0; limit_text < 200; ++limit_text)
    for (std::size_t deflated = 1; deflated < 200; ++deflated)
      EXPECT_EQ(deflated <= ZplLongestDeflateBelow(limit_text), text_size(deflated) < limit_text)
          << deflated << " bytes against " << limit_text << " characters";
}

// Images from all run lengths to all noise, the two compressions crossing
// on the way: the field is always the shorter whole text, the run lengths
// on a tie, as if both had been written out.
TEST(ZplGraphicField, SameAsWritingBothAndTakingTheShorter) {
  // Counts the wins on each side, so the test also proves both outcomes were reached.
  int z64_taken = 0;
  int hex_taken = 0;
  unsigned seed = 7;
  for (const int height : {1, 2, 3, 5, 8, 13, 21, 40})
    for (const int width : {16, 64, 200, 320})
      for (int noisy_rows = 0; noisy_rows <= height; ++noisy_rows) {
        // A bar at the left, repeated on every row; then rows of sparse noise.
        TMonoImage image = TMonoImage::White(width, height, 203, 203);
        for (int y = 0; y < height; ++y) {
          // Without noise every row holds only the 10-dot bar, so rows repeat and run-length hex
          // collapses each repeat to a colon. Noisy rows favour deflate instead.
          for (int x = 0; x < 10; ++x) image.SetDark(x, y, true);
          if (y < noisy_rows)
            for (int x = 10; x < width; ++x) image.SetDark(x, y, ((seed = seed * 1103515245 + 12345) >> 16) % 5 == 0);
        }
        const std::string hex = ZplRunLengthHex(image);
        const std::string z64 = ZplZ64(image);
        const std::string field = ZplGraphicField(image);
        // Position 5 is just past '^GFA,'. The next three commas close the total, total and
        // row-byte fields, and the data starts after the last of them.
        const std::string data = field.substr(field.find(',', field.find(',', field.find(',', 5) + 1) + 1) + 1);
        // On a tie, run-length hex is expected, because Z64 is taken only when strictly shorter.
        EXPECT_EQ(data, z64.size() < hex.size() ? z64 : hex)
            << width << " x " << height << " dots, " << noisy_rows << " noisy rows";
        ++(data == z64 ? z64_taken : hex_taken);
      }
  EXPECT_GT(z64_taken, 0);
  EXPECT_GT(hex_taken, 0);
}

TEST(ZplLabel, SizeImageAndCopies) {
  const TMonoImage image = ImageOfRows({{0x0F, 0x00}, {0x0F, 0x00}});
  // The two rows of 0x0F 0x00 make 16 dots by 2, hence ^PW16 and ^LL2 and a 4-byte field of 2
  // bytes per row. The data is 0F plus a comma for the trailing zeros, then a colon for the
  // repeated row. ^PQ3 requests three copies.
  EXPECT_EQ(ZplLabel(image, 3), "^XA\n^PW16\n^LL2\n^LH0,0\n^FO0,0^GFA,4,4,2,0F,:^FS\n^PQ3\n^XZ\n");
}

}  // namespace
}  // namespace tagpress
