/*
 * These tests check EncodeMatrixSymbol, which turns GBK or GS1 text into a module matrix for the
 * 2D types. They cover the symbol sizes, PDF417 row heights, failures that leave an empty matrix,
 * and exact equality with symbols the zint library builds on its own. The reference symbols are
 * created through zint directly and freed by SymbolDeleter. QR modules are compared bit by bit
 * from the library's encoded rows, and Han Xin modules from its rendered bitmap. Text is converted
 * from GBK to UTF-8 before it reaches zint, except GS1 text.
 */
#include "barcode/matrix_symbol.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <functional>
#include <memory>

#include "platform/text_codec.h"

namespace tagpress {
namespace {

// A QR side is 4×version+17 modules: version 1 gives 21, and Size 5 gives 4×5+17 = 37.
TEST(EncodeMatrixSymbol, SizesOfTheUsualSymbols) {
  struct Case {
    int type;
    std::string text;
    TMatrixOptions options;
    int rows, cols;
  };
  const Case cases[] = {
      {bcQrCode, "HELLO", {}, 21, 21},                        // version 1 at level M
      {bcQrCode, "HELLO", {.Size = 5}, 37, 37},               // the size asked for
      {bcDataMatrix, "123456", {}, 10, 10},                   // the smallest square
      {bcAztec, "A", {}, 15, 15},                             // compact, one layer
      {bcHanXin, "A", {}, 23, 23},                            // version 1
      {bcQrCode, GBK("条码"), {.Charset = 1}, 21, 21},        // GB 18030 with ECI
      {bcHanXin, GBK("汉信码标签"), {.Charset = 1}, 23, 23},  // its Chinese mode
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const TMatrixEncoding encoding = EncodeMatrixSymbol(cases[i].type, cases[i].text, cases[i].options);
    // The library's error text is printed when an encoding that should succeed fails.
    ASSERT_FALSE(encoding.Failed()) << encoding.Error;
    EXPECT_EQ(encoding.Matrix.Rows, cases[i].rows);
    EXPECT_EQ(encoding.Matrix.Cols, cases[i].cols);
    // Each row here is one module tall, so the total height equals the row count.
    EXPECT_EQ(encoding.Matrix.HeightModules(), cases[i].rows);
  }
}

// Every PDF417 row counts three modules, so the height is 3×Rows; ten rows, for example, give 30.
TEST(EncodeMatrixSymbol, Pdf417RowsStandThreeModulesTall) {
  const TMatrixEncoding encoding = EncodeMatrixSymbol(bcPdf417, "PDF417 label", {});
  ASSERT_FALSE(encoding.Failed()) << encoding.Error;
  ASSERT_GT(encoding.Matrix.Rows, 2);
  for (int height : encoding.Matrix.RowHeights) EXPECT_EQ(height, 3);
  EXPECT_EQ(encoding.Matrix.HeightModules(), 3 * encoding.Matrix.Rows);
}

// Each case must fail and leave an empty matrix, whether the cause is the data, the Size, Ecc or
// Charset range, or a non-matrix type.
TEST(EncodeMatrixSymbol, BadInputFailsWithAReason) {
  struct Case {
    int type;
    std::string text;
    TMatrixOptions options;
  };
  const Case cases[] = {
      {bcQrCode, std::string(3000, 'x'), {}},                         // too long for QR
      {bcQrCode, std::string(100, 'x'), {.Size = 1}},                 // too long for version 1
      {bcDataMatrix, "(01)09501101530004(17)261231", {.Gs1 = true}},  // wrong check digit
      {bcQrCode, "(99999)12", {.Gs1 = true}},                         // unknown AI
      {bcDataMatrix, "(01)0950110153000", {.Gs1 = true}},             // (01) one digit short
      {bcPdf417, "(01)09501101530003", {.Gs1 = true}},                // no GS1 in PDF417 here
      {bcQrCode, "", {}},                                             // empty
      {bcQrCode, std::string("A\x81", 2), {}},                        // a lead byte without its trail
      {bcQrCode, "A", {.Size = 41}},                                  // no such version
      {bcAztec, "A", {.Size = -1}},                                   //
      {bcHanXin, "A", {.Size = 85}},                                  //
      {bcQrCode, "A", {.Ecc = 5}},                                    // no such level
      {bcPdf417, "A", {.Ecc = 10}},                                   //
      {bcQrCode, "A", {.Charset = 2}},                                // no such character set
      {bcDataMatrix, "A", {.Size = 1000}},                            //
      {22, "A", {}},                                                  // a linear type
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const TMatrixEncoding encoding = EncodeMatrixSymbol(cases[i].type, cases[i].text, cases[i].options);
    EXPECT_TRUE(encoding.Failed());
    EXPECT_EQ(encoding.Matrix.Rows, 0);
  }
}

// Ecc 9 must be accepted for Data Matrix and give exactly the modules of the default.
TEST(EncodeMatrixSymbol, DataMatrixIgnoresTheErrorLevel) {
  const TMatrixEncoding plain = EncodeMatrixSymbol(bcDataMatrix, "ABC", {});
  const TMatrixEncoding leveled = EncodeMatrixSymbol(bcDataMatrix, "ABC", {.Ecc = 9});
  ASSERT_FALSE(leveled.Failed()) << leveled.Error;
  EXPECT_EQ(plain.Matrix.Dark, leveled.Matrix.Dark);
}

// With this deleter, unique_ptr frees the zint symbol on every exit, including an ASSERT's early
// return.
struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The library's own matrix of a symbol, one entry per module.
std::vector<unsigned char> LibraryMatrix(const std::function<void(zint_symbol&)>& configure,
                                         const std::string& data) {
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  configure(*symbol);
  // Results below ZINT_ERROR, that is warnings, still count as a symbol.
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())),
            ZINT_ERROR)
      << symbol->errtxt;
  // Rows are appended in order, matching the row-major layout of Matrix.Dark compared below.
  std::vector<unsigned char> dark;
  for (int r = 0; r < symbol->rows; ++r)
    for (int c = 0; c < symbol->width; ++c) dark.push_back((symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1);
  return dark;
}

// QR Code's mask is chosen outside the library, faster: the symbol is the
// one the library makes when it chooses the mask itself.
TEST(EncodeMatrixSymbol, QrMatrixEqualsTheLibrarysOwnSymbol) {
  std::string long_text;
  // The text "lot 0 lot 1 ..." is built until it reaches at least 500 bytes.
  for (int i = 0; long_text.size() < 500; ++i) long_text += "lot " + std::to_string(i) + " ";
  struct Case {
    std::string text;  // GBK
    TMatrixOptions options;
  };
  const Case cases[] = {
      {"HELLO", {}},
      {"https://example.com/p/6901234567892?lot=20261212", {.Size = 5}},
      {GBK("红富士苹果 500g 条码标签"), {}},
      {GBK("红富士苹果 500g 条码标签"), {.Charset = 1}},
      {"(01)09501101530003(17)261231(10)AB12", {.Gs1 = true}},
      {long_text, {}},                      // version 13: version information, many alignment patterns
      {std::string(2000, '7'), {.Ecc = 4}}, //
      {"tagpress", {.Ecc = 1}},             //
      {"tagpress", {.Ecc = 3, .Size = 40}}, // the largest symbol
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const TMatrixEncoding encoding = EncodeMatrixSymbol(bcQrCode, c.text, c.options);
    ASSERT_FALSE(encoding.Failed()) << encoding.Error;
    const auto configure = [&](zint_symbol& symbol) {
      symbol.symbology = BARCODE_QRCODE;
      // Ecc 0 means the default, passed to the library as level 2.
      symbol.option_1 = c.options.Ecc == 0 ? 2 : c.options.Ecc;
      symbol.option_2 = c.options.Size;
      // GS1 text goes in with its AIs in parentheses. With a character set the text goes as
      // Unicode, otherwise as raw bytes.
      symbol.input_mode = c.options.Gs1 ? GS1_MODE | GS1PARENS_MODE : c.options.Charset ? UNICODE_MODE : DATA_MODE;
      // ECI 32 makes the library encode the Unicode text in GB 18030.
      if (c.options.Charset) symbol.eci = 32;
    };
    // GS1 text is passed unconverted; all other text is converted from GBK to UTF-8 first.
    EXPECT_EQ(encoding.Matrix.Dark, LibraryMatrix(configure, c.options.Gs1 ? c.text : GbkToUtf8(c.text)));
  }
}

// Han Xin, which no reader here decodes: the matrix equals the library's own
// picture of the symbol, one pixel per module.
TEST(EncodeMatrixSymbol, HanXinMatrixEqualsTheLibrarysPicture) {
  const std::string inputs[] = {"tagpress", GBK("汉信码 条码标签 2026"), std::string(200, '7')};
  for (const std::string& gbk : inputs) {
    // The trace shows the input's size rather than its GBK bytes.
    SCOPED_TRACE(gbk.size());
    const TMatrixEncoding encoding = EncodeMatrixSymbol(bcHanXin, gbk, {});
    ASSERT_FALSE(encoding.Failed()) << encoding.Error;

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = BARCODE_HANXIN;
    // Half scale gives one pixel per module in the rendered bitmap.
    symbol->scale = 0.5f;
    const std::string utf8 = GbkToUtf8(gbk);
    ASSERT_LT(ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                                         static_cast<int>(utf8.size()), 0),
              ZINT_ERROR)
        << symbol->errtxt;
    ASSERT_EQ(symbol->bitmap_width, encoding.Matrix.Cols);
    ASSERT_EQ(symbol->bitmap_height, encoding.Matrix.Rows);
    for (int r = 0; r < encoding.Matrix.Rows; ++r)
      for (int c = 0; c < encoding.Matrix.Cols; ++c) {
        // The bitmap holds three bytes per pixel, row by row, and a first byte below 128 counts as
        // dark. At width 23, for example, r=1 and c=2 read index 3×(23+2) = 75.
        const bool dark = symbol->bitmap[3 * (r * symbol->bitmap_width + c)] < 128;
        ASSERT_EQ(encoding.Matrix.At(r, c), dark) << r << "," << c;
      }
  }
}

}  // namespace
}  // namespace tagpress
