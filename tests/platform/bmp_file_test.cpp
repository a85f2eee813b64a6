#include "platform/bmp_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

std::uint32_t Field(const std::string& bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(BmpFile, UncompressedTwentyFourBitsWithResolution) {
  // Two rows of three pixels: red, green, blue over white, black, grey.
  const std::uint32_t pixels[2][4] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xDEADBEEF},
                                      {0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xDEADBEEF}};
  std::string bmp;
  EncodeBmp24({&pixels[0][0], 3, 2, sizeof pixels[0]}, 300, 200, bmp);
  const size_t row = 12;  // 3 × 3 bytes padded to 4
  ASSERT_EQ(bmp.size(), 54 + 2 * row);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Field(bmp, 2, 4), bmp.size());
  EXPECT_EQ(Field(bmp, 10, 4), 54u);  // pixel data offset
  EXPECT_EQ(Field(bmp, 14, 4), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(Field(bmp, 18, 4), 3u);   // width
  EXPECT_EQ(Field(bmp, 22, 4), 2u);   // height, positive: bottom-up
  EXPECT_EQ(Field(bmp, 26, 2), 1u);   // planes
  EXPECT_EQ(Field(bmp, 28, 2), 24u);  // bits per pixel
  EXPECT_EQ(Field(bmp, 30, 4), 0u);   // BI_RGB
  EXPECT_EQ(Field(bmp, 34, 4), 2 * row);
  EXPECT_EQ(Field(bmp, 38, 4), 11811u);  // 300 dpi
  EXPECT_EQ(Field(bmp, 42, 4), 7874u);   // 200 dpi
  EXPECT_EQ(Field(bmp, 46, 4), 0u);      // no palette
  // The bottom row comes first, blue-green-red, padded with zeros.
  EXPECT_EQ(bmp.substr(54, row), std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80\0\0\0", row));
  EXPECT_EQ(bmp.substr(54 + row, row), std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\0\0\0", row));
}

TEST(BmpFile, OneBitWithPaletteAndResolution) {
  // Two rows of ten dots (two bytes each, MSB first, 1 dark), rows three
  // bytes apart to show that the stride is followed.
  const std::uint8_t dots[2][3] = {{0b10110000, 0b01000000, 0xEE}, {0b00000001, 0b10000000, 0xEE}};
  std::string bmp;
  EncodeBmp1({&dots[0][0], 10, 2, sizeof dots[0]}, 203, 406, bmp);
  const size_t row = 4;  // two bytes padded to four
  const size_t data = 54 + 8;
  ASSERT_EQ(bmp.size(), data + 2 * row);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Field(bmp, 2, 4), bmp.size());
  EXPECT_EQ(Field(bmp, 10, 4), data);  // after the two palette entries
  EXPECT_EQ(Field(bmp, 18, 4), 10u);
  EXPECT_EQ(Field(bmp, 22, 4), 2u);
  EXPECT_EQ(Field(bmp, 28, 2), 1u);  // bits per pixel
  EXPECT_EQ(Field(bmp, 34, 4), 2 * row);
  EXPECT_EQ(Field(bmp, 38, 4), 7992u);   // 203 dpi
  EXPECT_EQ(Field(bmp, 42, 4), 15984u);  // 406 dpi
  EXPECT_EQ(Field(bmp, 46, 4), 2u);      // colours used
  EXPECT_EQ(Field(bmp, 54, 4), 0xFFFFFFu);  // 0: white
  EXPECT_EQ(Field(bmp, 58, 4), 0u);         // 1: black
  // The bottom row first; a dark dot stays a 1 bit; padding is zero.
  EXPECT_EQ(bmp.substr(data, row), std::string("\x01\x80\0\0", row));
  EXPECT_EQ(bmp.substr(data + row, row), std::string("\xB0\x40\0\0", row));
}

TEST(BmpFile, WritesAndReportsFailures) {
  testing::TempDir dir;
  const std::string path = dir.File("a.bmp");
  WriteFileBytes(path, "abc");
  EXPECT_EQ(testing::TempDir::Read(path), "abc");
  WriteFileBytes(path, "x");
  EXPECT_EQ(testing::TempDir::Read(path), "x");
  EXPECT_THROW(WriteFileBytes(dir.File("missing/a.bmp"), "abc"), EFileError);
}

TEST(BmpFile, ReplacesASymbolicLinkInsteadOfWritingThroughIt) {
  testing::TempDir dir;
  const std::string outside = dir.File("outside.bmp");
  const std::string victim = dir.Write("victim", "keep");
  std::filesystem::create_directories(dir.File("images"));
  const std::string dangling = dir.File("images/a.bmp");
  const std::string linked = dir.File("images/b.bmp");
  std::filesystem::create_symlink(outside, dangling);
  std::filesystem::create_symlink(victim, linked);
  WriteFileBytes(dangling, "abc");
  WriteFileBytes(linked, "def");
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_EQ(testing::TempDir::Read(victim), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(testing::TempDir::Read(dangling), "abc");
  EXPECT_EQ(testing::TempDir::Read(linked), "def");
}

TEST(BmpFile, AFailureLeavesNoPartialFileAndGivesTheSystemsReason) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.File("images"));
  try {
    WriteFileBytes(dir.File("images"), "abc");  // a folder in the file's place
    ADD_FAILURE() << "no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(error.Reason(), SystemErrorText(EISDIR));
  }
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left beside it
}

}  // namespace
}  // namespace tagpress
