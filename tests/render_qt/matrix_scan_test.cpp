// 2D symbols exported by `tagpress --export` and printed to a PDF file, read
// back by ZXing (and zbar for QR Code) to exactly the record's text.

#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/export_command.h"
#include "barcode/matrix_symbol.h"
#include "platform/text_codec.h"
#include "template/barcode_file.h"
#include "tests/render_qt/export_test_support.h"
#include "tests/support/symbol_reader.h"

namespace tagpress {
namespace {

using test_support::ZxingFormat;

// Record texts (UTF-8) every 2D symbology here holds: letters, a link,
// Chinese, and 500 bytes.
std::vector<std::string> Texts() {
  std::string long_text;
  for (int i = 0; long_text.size() < 500; ++i) long_text += "lot " + std::to_string(i) + " ";
  long_text.resize(500);
  return {"tagpress 2D label", "https://example.com/p?id=42&lot=7", "条码标签 二维码 汉字", long_text};
}

struct Symbology {
  int type;
  ZxingFormat format;
};
constexpr Symbology kSymbologies[] = {{bcQrCode, ZxingFormat::QrCode},
                                      {bcDataMatrix, ZxingFormat::DataMatrix},
                                      {bcPdf417, ZxingFormat::Pdf417},
                                      {bcAztec, ZxingFormat::Aztec}};

class MatrixScanTest : public ::testing::Test {
 protected:
  MatrixScanTest() {
    test_support::EnsureGuiApplication();
    ::setenv("TAGPRESS_HOME", dir_.File("home").c_str(), 1);
  }

  // A template of one 90 x 70 mm label per page holding a symbol of `type`,
  // centred (the Aztec reader looks for its bull's eye near the middle).
  // `adjust` changes it further before it is saved.
  std::string Template(int type, bool gs1 = false, int charset = 0,
                       const std::function<void(TBarcodeFile&)>& adjust = nullptr) {
    TBarcodeFile tpl;
    tpl.SetBarType(type);
    tpl.SetLabelWidth(90);
    tpl.SetLabelHeight(70);
    tpl.SetRows(1);
    tpl.SetCols(1);
    tpl.SetUpText("");
    tpl.SetDownText("");
    tpl.SetBarTextVisible(false);
    tpl.SetBarAlignment(2);
    tpl.SetBar2DGS1(gs1);
    tpl.SetBar2DCharset(charset);
    if (adjust) adjust(tpl);
    const std::string path = dir_.File("t" + std::to_string(++files_) + ".bcf");
    tpl.SaveToFile(path);
    return path;
  }

  // A data file of the texts, UTF-8, one record a line, each text quoted.
  std::string Data(const std::vector<std::string>& texts) {
    std::string body;
    for (const std::string& text : texts) body += "\"" + text + "\",,\r\n";
    return dir_.Write("d" + std::to_string(++files_) + ".csv", body);
  }

  struct ExportRun {
    std::string folder;  // of the numbered images
    int status = 0;
    std::string err;  // UTF-8
  };

  // Runs the command-line export.
  ExportRun RunExport(const std::string& data, const std::string& tpl, int dpi) {
    ExportRun run;
    run.folder = dir_.File("images" + std::to_string(++files_));
    const std::string options[] = {"--export=" + run.folder, "--dpi=" + std::to_string(dpi), "--numbered",
                                   data, tpl};
    std::vector<const char*> argv;
    for (const std::string& option : options) argv.push_back(option.c_str());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    run.status = RunExportCommand(line, out.get(), err.get());
    std::rewind(err.get());
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, err.get())) run.err.append(buffer, n);
    return run;
  }

  // A successful export's folder of numbered images.
  std::string Export(const std::string& data, const std::string& tpl, int dpi) {
    const ExportRun run = RunExport(data, tpl, dpi);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.folder;
  }

  // tagpress DATA TEMPLATE -p -h --output=FILE.pdf, its pages turned into
  // colour images at 100 dpi; the command's status and error output.
  struct PrintRun {
    int status = 0;
    std::string err;
    std::string pages;  // prefix of the page images: PREFIX-1.png ...
  };
  PrintRun PrintToPdf(const std::string& data, const std::string& tpl) {
    PrintRun run;
    const std::string name = std::to_string(++files_);
    const std::string pdf = dir_.File("out" + name + ".pdf");
    const std::string err = dir_.File("err" + name + ".txt");
    run.pages = dir_.File("page" + name);
    const std::string command = std::string("'") + TAGPRESS_EXECUTABLE + "' '" + data + "' '" + tpl +
                                "' -p -h --output='" + pdf + "' 2>'" + err + "'";
    run.status = std::system(command.c_str());
    run.err = testing::TempDir::Read(err);
    const std::string convert = "pdftoppm -r 100 -png '" + pdf + "' '" + run.pages + "'";
    EXPECT_EQ(std::system(convert.c_str()), 0) << run.err;
    return run;
  }

  QImage Exported(const std::string& folder, size_t record) {
    return test_support::ReadImage(folder + "/barcode_" + std::to_string(record + 1) + ".bmp");
  }

  testing::TempDir dir_;
  int files_ = 0;
};

TEST_F(MatrixScanTest, ExportedLabelsDecodeToTheirRecordsAtEachResolution) {
  const std::vector<std::string> texts = Texts();
  std::vector<std::string> gbk;
  for (const Symbology& s : kSymbologies) {
    const std::string tpl = Template(s.type);
    const std::string data = Data(texts);
    for (int dpi : {203, 300, 600}) {
      SCOPED_TRACE(::testing::Message() << "type " << s.type << " at " << dpi);
      const std::string folder = Export(data, tpl, dpi);
      for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(test_support::ReadWithZxing(Exported(folder, i), s.format).text, texts[i]);
      }
    }
  }
}

TEST_F(MatrixScanTest, ZbarReadsTheQrCodes) {
  const std::vector<std::string> texts = {"tagpress 2D label", "https://example.com/p?id=42&lot=7",
                                          "条码标签 二维码 汉字"};
  const std::string folder = Export(Data(texts), Template(bcQrCode), 300);
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(test_support::ReadWithZbar(Exported(folder, i)),
              std::vector<std::string>{"QR-Code:" + texts[i]});
}

// The reader here knows GB 18030 by an older ECI number only, so the bytes
// after the ECI 32 designator are compared.
TEST_F(MatrixScanTest, Gb18030CarriesEci32AndTheTextsBytes) {
  const std::string text = "条码标签 二维码 汉字";
  const std::string folder = Export(Data({text}), Template(bcQrCode, false, 1), 300);
  const test_support::ZxingReading reading =
      test_support::ReadWithZxing(Exported(folder, 0), ZxingFormat::QrCode);
  EXPECT_NE(reading.bytes_eci.find("\\000032" + Utf8ToGbk(text)), std::string::npos) << reading.bytes_eci;
}

TEST_F(MatrixScanTest, Gs1ElementStringsCarryTheirFnc1) {
  struct Case {
    int type;
    ZxingFormat format;
    std::string identifier;
  };
  for (const Case& c :
       {Case{bcQrCode, ZxingFormat::QrCode, "]Q3"}, Case{bcDataMatrix, ZxingFormat::DataMatrix, "]d2"}}) {
    SCOPED_TRACE(c.type);
    const std::string folder =
        Export(Data({"(01)09501101530003(17)261231(10)AB12"}), Template(c.type, true), 300);
    const test_support::ZxingReading reading = test_support::ReadWithZxing(Exported(folder, 0), c.format);
    EXPECT_EQ(reading.text, "01095011015300031726123110AB12");
    EXPECT_EQ(reading.symbology_identifier, c.identifier);
  }
}

// tagpress DATA TEMPLATE -p -h --output=FILE.pdf, one label a page, pages
// turned into images by pdftoppm.
TEST_F(MatrixScanTest, PrintedToPdfEveryPageDecodesToItsRecord) {
  const std::vector<std::string> texts = Texts();
  for (const Symbology& s : kSymbologies) {
    SCOPED_TRACE(s.type);
    const std::string pdf = dir_.File("out" + std::to_string(s.type) + ".pdf");
    const std::string pages = dir_.File("page" + std::to_string(s.type));
    const std::string command = std::string("'") + TAGPRESS_EXECUTABLE + "' '" + Data(texts) + "' '" +
                                Template(s.type) + "' -p -h --output='" + pdf +
                                "' && pdftoppm -r 300 -gray -png '" + pdf + "' '" + pages + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(i);
      const QImage page(QString::fromStdString(pages + "-" + std::to_string(i + 1) + ".png"));
      ASSERT_FALSE(page.isNull());
      // The page's corner, where its one label is: 100 x 80 mm at 300 dpi.
      EXPECT_EQ(test_support::ReadWithZxing(page.copy(0, 0, 1181, 945), s.format).text, texts[i]);
    }
  }
}

// The red failure text somewhere on the image.
bool ShowsRedText(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80) return true;
    }
  return false;
}

// Records a symbol cannot hold fail alone, each named with the library's
// reason; the others are exported and printed.
TEST_F(MatrixScanTest, RecordsTheSymbolCannotHoldFailAloneWithTheirReason) {
  const std::string tpl = Template(bcQrCode, false, 0, [](TBarcodeFile& t) { t.SetBar2DSize(1); });
  const std::string data = Data({"HELLO", "", std::string(100, 'x'), "WORLD"});
  const auto expect_reasons = [](const std::string& err) {
    EXPECT_NE(err.find("第 2 条记录：条码数字 \"\" 不符合规范，无法编码：数据为空"), std::string::npos) << err;
    EXPECT_NE(err.find("第 3 条记录：条码数字 \"" + std::string(100, 'x') + "\" 不符合规范，无法编码：Error "),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("第 1 条记录"), std::string::npos) << err;
    EXPECT_EQ(err.find("第 4 条记录"), std::string::npos) << err;
  };

  const ExportRun exported = RunExport(data, tpl, 300);
  EXPECT_EQ(exported.status, 1);
  expect_reasons(exported.err);
  EXPECT_EQ(test_support::ReadWithZxing(Exported(exported.folder, 0), ZxingFormat::QrCode).text, "HELLO");
  EXPECT_EQ(test_support::ReadWithZxing(Exported(exported.folder, 3), ZxingFormat::QrCode).text, "WORLD");
  EXPECT_FALSE(std::filesystem::exists(exported.folder + "/barcode_2.bmp"));

  const PrintRun printed = PrintToPdf(data, tpl);
  EXPECT_NE(printed.status, 0);
  expect_reasons(printed.err);
  const std::string expected[] = {"HELLO", "", "", "WORLD"};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const QImage page(QString::fromStdString(printed.pages + "-" + std::to_string(i + 1) + ".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(ShowsRedText(page), expected[i].empty());
    if (!expected[i].empty()) {
      EXPECT_EQ(test_support::ReadWithZxing(page, ZxingFormat::QrCode).text, expected[i]);
    }
  }
}

// An option no symbol can take is not a reason to refuse the template: every
// label shows the failure text and the error output names the library's
// reason, record by record.
TEST_F(MatrixScanTest, OptionsNoSymbolTakesFailEveryLabelWithTheirReason) {
  struct Case {
    std::function<void(TBarcodeFile&)> adjust;
    const char* reason;  // UTF-8
  };
  const Case cases[] = {
      {[](TBarcodeFile& t) { t.SetBar2DSize(99); }, "尺寸超出范围 0 到 40"},
      {[](TBarcodeFile& t) { t.SetBar2DEcc(-1); }, "纠错等级超出范围 0 到 4"},
      {[](TBarcodeFile& t) { t.SetBar2DModule(0); }, "模块尺寸 0 毫米无效"},
      {[](TBarcodeFile& t) { t.SetBar2DModule(-1); }, "模块尺寸 -1 毫米无效"},
      {[](TBarcodeFile& t) { t.SetBar2DModule(1000); }, "模块尺寸 1000 毫米无效"},
  };
  const std::string data = Data({"HELLO", "WORLD"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string tpl = Template(bcQrCode, false, 0, c.adjust);
    const ExportRun exported = RunExport(data, tpl, 300);
    EXPECT_EQ(exported.status, 1);
    for (const char* record : {"第 1 条记录：条码数字 \"HELLO\" 不符合规范，无法编码：",
                               "第 2 条记录：条码数字 \"WORLD\" 不符合规范，无法编码："})
      EXPECT_NE(exported.err.find(record + std::string(c.reason)), std::string::npos) << exported.err;
  }
  // Printed without a window: the pages carry the failure text.
  const PrintRun printed = PrintToPdf(data, Template(bcQrCode, false, 0, cases[0].adjust));
  EXPECT_NE(printed.status, 0);
  EXPECT_NE(printed.err.find("第 2 条记录：条码数字 \"WORLD\" 不符合规范，无法编码：尺寸超出范围 0 到 40"),
            std::string::npos)
      << printed.err;
  for (int page = 1; page <= 2; ++page)
    EXPECT_TRUE(ShowsRedText(QImage(QString::fromStdString(printed.pages + "-" + std::to_string(page) + ".png"))));
}

}  // namespace
}  // namespace tagpress
