// Every export format carries a label that independent readers decode to the
// record's digits at the resolutions of label printers, with its resolution
// or its size in the file.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <memory>
#include <regex>

#include "platform/bmp_file.h"
#include "platform/text_codec.h"
#include "tests/render_qt/export_test_support.h"
#include "tests/support/symbol_reader.h"

namespace tagpress {
namespace {

using test_support::ReadWithZbar;
using test_support::ReadWithZxing;
using test_support::ZxingFormat;

std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  return text;
}

// The file as an image at `dpi`: bitmaps as they are, vectors drawn by
// tools that are not ours.
QImage ImageOf(const std::string& file, ExportFormat format, int dpi) {
  const std::string png = file + ".png";
  const std::string resolution = std::to_string(dpi);
  switch (format) {
    case ExportFormat::Svg:
      EXPECT_EQ(std::system(("rsvg-convert -b white -d " + resolution + " -p " + resolution + " -o '" + png +
                             "' '" + file + "'")
                                .c_str()),
                0);
      return test_support::ReadImage(png);
    case ExportFormat::Pdf:
      EXPECT_EQ(
          std::system(("pdftoppm -r " + resolution + " -gray -png -singlefile '" + file + "' '" + file + "'").c_str()),
          0);
      return test_support::ReadImage(png);
    default:
      return test_support::ReadImage(file);
  }
}

struct FormatCase {
  ExportFormat format;
  const char* file;  // the name the export gives the first row's file
  int depth;         // bits per pixel of a black-and-white label's bitmap; 0: a vector file
};

const FormatCase kFormats[] = {
    {ExportFormat::Bmp, "barcode_1.bmp", 32},  // Qt reads 24-bit files as 32-bit images
    {ExportFormat::Bmp1, "barcode_1.bmp", 1},
    {ExportFormat::Png, "barcode_1.png", 1},
    {ExportFormat::Svg, "barcode_1.svg", 0},
    {ExportFormat::Pdf, "barcode_1.pdf", 0},
};

constexpr int kResolutions[] = {203, 300};

class ExportFormatTest : public ::testing::Test {
 protected:
  // A 40 × 30 mm EAN-13 label with texts above and below the bars and its
  // digits under them.
  ExportFormatTest() {
    tpl_.SetBarType(bcCodeEAN13);
    tpl_.SetLabelWidth(40);
    tpl_.SetLabelHeight(30);
    tpl_.SetLabelLeft(0);
    tpl_.SetLabelTop(0);
    tpl_.SetBarGap(4);
    tpl_.SetBarHeight(12);
    tpl_.SetUpText("");
    tpl_.SetDownText("");
    options_.NameAfterDigits = false;
  }

  // Without text lines and digits the label is bars only: black and white.
  std::string Export(ExportFormat format, int dpi, bool texts) {
    tpl_.SetBarTextVisible(texts);
    options_.Format = format;
    options_.DpiX = options_.DpiY = dpi;
    options_.ExportTexts = texts;
    std::filesystem::remove_all(dir_.File("out"));
    const ExportResult result =
        test_support::ExportToFolder({{"690123456789", "UP1", "DOWN2"}}, tpl_, barcode_, options_, dir_.File("out"));
    EXPECT_TRUE(result.AllExported()) << GbkToUtf8(result.Error);
    return dir_.File("out");
  }

  testing::TempDir dir_;
  TBarcodeFile tpl_;
  TBarcode barcode_;
  ExportOptions options_;
};

TEST_F(ExportFormatTest, EveryFormatScansAsTheRecordsDigits) {
  for (const FormatCase& c : kFormats) {
    for (const int dpi : kResolutions) {
      SCOPED_TRACE(::testing::Message() << InfoOf(c.format).Name << " at " << dpi << " dpi");
      const std::string file = Export(c.format, dpi, true) + "/" + c.file;
      const QImage image = ImageOf(file, c.format, dpi);
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(ReadWithZxing(image, ZxingFormat::Ean13).text, "6901234567892");
      EXPECT_EQ(ReadWithZbar(image), std::vector<std::string>{"EAN-13:6901234567892"});
    }
  }
}

TEST_F(ExportFormatTest, BitmapsCarryTheirResolutionAndBlackAndWhiteIsOneBit) {
  for (const FormatCase& c : kFormats) {
    if (c.depth == 0) continue;
    for (const int dpi : kResolutions) {
      SCOPED_TRACE(::testing::Message() << InfoOf(c.format).Name << " at " << dpi << " dpi");
      const QImage image = test_support::ReadImage(Export(c.format, dpi, false) + "/" + c.file);
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.dotsPerMeterX(), PixelsPerMetre(dpi));
      EXPECT_EQ(image.dotsPerMeterY(), PixelsPerMetre(dpi));
      EXPECT_EQ(image.depth(), c.depth);
      const ExportImageSize size = LabelImageSize(tpl_, dpi, dpi);
      EXPECT_EQ(image.size(), QSize(size.Width, size.Height));
    }
  }
}

TEST_F(ExportFormatTest, TextsInWholeDotsKeepABlackAndWhiteLabelsPngOneBitAsTheOneBitBmp) {
  // Texts are drawn without grey edges for the formats that end as dots, so
  // a label with texts stays black and white.
  const std::string folder = Export(ExportFormat::Png, 300, true);
  const QImage png = test_support::ReadImage(folder + "/barcode_1.png");
  Export(ExportFormat::Bmp1, 300, true);
  const QImage bmp1 = test_support::ReadImage(folder + "/barcode_1.bmp");
  ASSERT_FALSE(png.isNull());
  ASSERT_FALSE(bmp1.isNull());
  EXPECT_EQ(png.depth(), 1);
  EXPECT_EQ(png.dotsPerMeterX(), PixelsPerMetre(300));
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), bmp1.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportFormatTest, AColouredLabelMakesAnEightBitPngThatKeepsItsColours) {
  tpl_.SetBarColor(0x0000C0);  // dark red
  const std::string folder = Export(ExportFormat::Png, 300, false);
  const QImage png = test_support::ReadImage(folder + "/barcode_1.png");
  Export(ExportFormat::Bmp, 300, false);
  const QImage bmp = test_support::ReadImage(folder + "/barcode_1.bmp");
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.depth(), 8);
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), bmp.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportFormatTest, VectorFilesHaveTheLabelsSizeAndKeepTextsAsText) {
  for (const int dpi : kResolutions) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const ExportImageSize size = LabelImageSize(tpl_, dpi, dpi);
    const double width_mm = size.Width * 25.4 / dpi, height_mm = size.Height * 25.4 / dpi;

    const std::string svg = testing::TempDir::Read(Export(ExportFormat::Svg, dpi, true) + "/barcode_1.svg");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match, std::regex(R"(width="([0-9.]+)mm" height="([0-9.]+)mm")")));
    EXPECT_NEAR(std::stod(match[1]), width_mm, 0.05);
    EXPECT_NEAR(std::stod(match[2]), height_mm, 0.05);
    EXPECT_NE(svg.find(">UP1<"), std::string::npos);
    EXPECT_NE(svg.find(">DOWN2<"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos);  // no bitmap inside

    // Qt rounds a page to whole points.
    const std::string info = Output("pdfinfo '" + Export(ExportFormat::Pdf, dpi, true) + "/barcode_1.pdf'");
    ASSERT_TRUE(std::regex_search(info, match, std::regex(R"(Page size: +([0-9.]+) x ([0-9.]+) pts)"))) << info;
    EXPECT_NEAR(std::stod(match[1]), width_mm / 25.4 * 72, 1.0);
    EXPECT_NEAR(std::stod(match[2]), height_mm / 25.4 * 72, 1.0);
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages: +1\n)"))) << info;
  }
}

}  // namespace
}  // namespace tagpress
