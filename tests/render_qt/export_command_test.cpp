// tagpress --export: the image export from the command line.

#include "app/export_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "tests/render_qt/export_test_support.h"
#include "tests/support/symbol_reader.h"

namespace tagpress {
namespace {

// Result of one RunExportCommand call: its return status and everything it wrote to its two output
// streams.
struct CommandRun {
  int status = 0;
  std::string out, err;  // UTF-8
};

std::string ReadAll(std::FILE* file) {
  // The export leaves the file position at the end of what it wrote, so without the rewind fread
  // would read nothing; the loop then reads 4096-byte chunks until fread returns 0.
  std::rewind(file);
  std::string text;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  return text;
}

class ExportCommandTest : public ::testing::Test {
 protected:
  ExportCommandTest() {
    // A Qt GUI application must exist before any label is drawn or any image is read back.
    test_support::EnsureGuiApplication();
    ::setenv("TAGPRESS_HOME", dir_.File("home").c_str(), 1);  // no working template
    // Three records: two 13-digit codes, the second using the [条码数字] field in its upper text, and
    // a blank row that still yields a label.
    data_ = dir_.Write("data.csv", "6901234567892,up,down\r\n6901234567893,[条码数字],\r\n,,\r\n");
  }

  // Each argument's c_str stays valid while argv is used, because `arguments` lives until Run
  // returns; both temporary files are closed by the fclose deleter once their text has been read.
  CommandRun Run(std::vector<std::string> arguments) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    CommandRun run;
    run.status = RunExportCommand(line, out.get(), err.get());
    run.out = ReadAll(out.get());
    run.err = ReadAll(err.get());
    return run;
  }

  // Never created here, so BadInputEndsWithAMessageAndStatusOne can check that failed runs leave
  // no folder behind.
  std::string Folder() const { return dir_.File("images"); }
  std::string ExportOption() const { return "--export=" + Folder(); }

  testing::TempDir dir_;
  std::string data_;
};

TEST_F(ExportCommandTest, ExportsEveryRecordWithTheWindowsDefaults) {
  const CommandRun run = Run({ExportOption(), data_});
  EXPECT_EQ(run.status, 0) << run.err;
  // The third row is blank: a white image named ".bmp".
  EXPECT_EQ(run.out, "开始导出条码图片...\n全部3个条码已成功导出！\n");
  for (const char* name : {"6901234567892.bmp", "6901234567893.bmp", ".bmp"})
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/" + name)) << name;
  const QImage image = test_support::ReadImage(Folder() + "/6901234567892.bmp");
  TBarcodeFile defaults;
  // With no template, the defaults are drawn at 300 dpi, and 300 / 0.0254 m rounds to the 11811
  // dots per metre checked next.
  EXPECT_EQ(image.width(), LabelImageSize(defaults, 300, 300).Width);
  EXPECT_EQ(image.dotsPerMeterX(), 11811);
  // The default symbology, interleaved 2 of 5, completes an odd count with a leading zero.
  EXPECT_EQ(test_support::ReadWithZbar(image), std::vector<std::string>{"I2/5:06901234567892"});
}

TEST_F(ExportCommandTest, OptionsOfTheWindow) {
  const std::string tpl = dir_.Write("label.bcf", "BarType=6\r\nLabelWidth=60\r\nLabelHeight=40\r\n");
  // A 60 × 40 mm label at 200 × 100 dpi gives 60 / 25.4 × 200 = 472.4 → 472 wide and 40 / 25.4 ×
  // 100 = 157.5 → 157 high; --numbered names files barcode_N in record order.
  CommandRun run = Run({ExportOption(), "--dpi=200x100", "--no-text", "--numbered", data_, tpl});
  EXPECT_EQ(run.status, 0) << run.err;
  const QImage image = test_support::ReadImage(Folder() + "/barcode_2.bmp");
  EXPECT_EQ(image.size(), QSize(472, 157));
  EXPECT_TRUE(std::filesystem::exists(Folder() + "/barcode_3.bmp"));

  // Existing files kept: every row is an error, reported on the error output.
  run = Run({ExportOption(), "--dpi=200x100", "--numbered", "--keep-existing", data_, tpl});
  // The first run left barcode_1 to barcode_3, so with --keep-existing all three records fail and
  // the status is 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("文件" + Folder() + "/barcode_1.bmp已存在，不能导出条码6901234567892\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("发生3个错误, 没有任何条码被导出！\n"), std::string::npos) << run.out;
}

TEST_F(ExportCommandTest, TheFormatGivesTheFilesAndTheirExtension) {
  const std::string tpl = dir_.Write("label.bcf", "BarType=14\r\nLabelWidth=40\r\nLabelHeight=30\r\n");
  const struct {
    const char* option;
    const char* file;
  } cases[] = {{"--format=bmp1", "6901234567892.bmp"},
               {"--format=PNG", "6901234567892.png"},  // case is ignored
               {"--format=svg", "6901234567892.svg"},
               {"--format=pdf", "6901234567892.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Each format starts from an empty folder, so the existence check can only pass on a file this
    // run wrote.
    std::filesystem::remove_all(Folder());
    const CommandRun run = Run({ExportOption(), c.option, "--jobs=2", data_, tpl});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/" + c.file));
  }
}

// Every file of a folder, by name; a PDF file as its page rendered by
// poppler, since the file carries the time it was made.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  // The listing is taken before the loop because pdftoppm writes its .pgm next to each PDF, and
  // those new files must not be visited.
  const std::vector<std::filesystem::directory_entry> entries(std::filesystem::directory_iterator(folder), {});
  for (const auto& entry : entries) {
    std::string path = entry.path().string();
    if (entry.path().extension() == ".pdf") {
      // A PDF that fails to convert is left out of the map, so the count of 40 checked by the
      // caller fails.
      if (std::system(("pdftoppm -r 100 -gray -singlefile '" + path + "' '" + path + "'").c_str()) != 0) continue;
      path += ".pgm";
    }
    // Keyed by the original name even when the content is the rendered page, so runs compare name
    // by name.
    files[entry.path().filename().string()] = testing::TempDir::Read(path);
  }
  return files;
}

TEST_F(ExportCommandTest, AnyNumberOfJobsWritesTheSameFiles) {
  // Texts that differ from record to record: a number counted up from the
  // digits, and today's date.
  std::string records;
  // The numbers run from 10000 to 10000 + 39 × 37 = 11443, so every code has 13 digits, from
  // 6901234510000 to 6901234511443.
  for (int k = 0; k < 40; ++k) records += "69012345" + std::to_string(10000 + k * 37) + ",,\r\n";
  const std::string data = dir_.Write("many.csv", records);
  // The template is written in GBK because its texts hold Chinese field names.
  const std::string tpl = dir_.Write(
      "label.bcf", Utf8ToGbk("BarType=14\r\nLabelWidth=40\r\nLabelHeight=30\r\n"
                             "UpText=\"No. [StrInc(条码数字, 9, 13, 7)]\"\r\n"
                             "DownText=\"[FormatDateTime('yyyy-mm-dd', Today)]\"\r\n"));
  for (const char* format : {"--format=bmp", "--format=bmp1", "--format=png", "--format=svg", "--format=pdf"}) {
    SCOPED_TRACE(format);
    std::map<std::string, std::string> one;
    for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
      std::filesystem::remove_all(Folder());
      const CommandRun run = Run({ExportOption(), format, jobs, "--numbered", data, tpl});
      ASSERT_EQ(run.status, 0) << run.err;
      // The --jobs=1 run sets the reference; the --jobs=4 run must produce a map equal to it, with
      // the same names and the same bytes.
      if (one.empty())
        one = FilesIn(Folder());
      else
        EXPECT_TRUE(FilesIn(Folder()) == one) << jobs;
    }
    EXPECT_EQ(one.size(), 40u);
    // Guards against every label coming out identical, which would make the comparison above prove
    // little.
    EXPECT_NE(one.begin()->second, std::next(one.begin())->second);  // the labels differ
  }
}

TEST_F(ExportCommandTest, BadInputEndsWithAMessageAndStatusOne) {
  // A 0 × 0 label fails the size check, and 5000 mm at 600 dpi gives 5000 / 25.4 × 600 = 118110
  // pixels, which is also refused.
  const std::string tiny = dir_.Write("tiny.bcf", "LabelWidth=0\r\nLabelHeight=0\r\n");
  const std::string huge = dir_.Write("huge.bcf", "LabelWidth=5000\r\nLabelHeight=5000\r\n");
  // An empty file at this path keeps the export from creating a folder beneath it.
  const std::string blocker = dir_.Write("blocker", "");
  // The 40 mm left offset pushes a 40 mm label past the printable area of the page.
  const std::string offset = dir_.Write("offset.bcf", "LabelWidth=40\r\nLabelHeight=30\r\nLabelLeft=40\r\n");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;  // part of the error output
  };
  // --dpi=100000 parses and fails the pixel-size check, while 99999999999 is expected to fail as a
  // number already.
  const Case cases[] = {
      {{"--export=", data_}, "--export needs a folder"},
      {{ExportOption()}, "needs a data file"},
      {{ExportOption(), dir_.File("missing.csv")}, "data file not found"},
      {{ExportOption(), data_, dir_.File("missing.bcf")}, "template file not found"},
      {{ExportOption(), "--dpi=abc", data_}, "--dpi takes a whole number"},
      {{ExportOption(), "--dpi=300x", data_}, "--dpi takes a whole number"},
      {{ExportOption(), "--dpi=0", data_}, "图像分辨率 0 * 0 dpi 无效"},
      {{ExportOption(), "--dpi=-300", data_}, "图像分辨率 -300 * -300 dpi 无效"},
      {{ExportOption(), "--dpi=100000", data_}, "像素无效"},
      {{ExportOption(), "--dpi=99999999999", data_}, "--dpi takes a whole number"},
      {{ExportOption(), "--format=gif", data_}, "--format takes one of bmp, bmp1, png, svg, pdf, zpl, tspl: gif"},
      {{ExportOption(), data_, tiny}, "条码图像的尺寸 0 * 0 像素无效"},
      // A file naming no template key is no template: refused, not drawn at 0 x 0.
      {{ExportOption(), data_, dir_.Write("empty.bcf", "")}, "empty.bcf\": 不是条码模板文件"},
      {{ExportOption(), "--dpi=600", data_, huge}, "条码图像的尺寸 118110 * 118110 像素无效"},
      {{"--export=" + blocker + "/images", data_}, "无法创建文件夹"},
      {{ExportOption(), data_, dir_.Write("blocks.bcf", "BarNumInOne=65535\r\n")}, "BarNumInOne"},
      {{ExportOption(), data_, offset}, "标签尺寸超出页面的可打印区域"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const CommandRun run = Run(cases[i].arguments);
    // Every failure ends with status 1 and writes only to the error output, none to standard
    // output.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(cases[i].message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // None of these runs creates the images folder.
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(ExportCommandTest, DigitsOfAnyBytesAreExportedInsideTheFolder) {
  // The rows hold a parent-directory path, a slash, raw non-UTF-8 bytes, and a quoted CSV field
  // holding a backslash.
  const std::string data = dir_.Write(
      "bytes.csv", std::string("../escape,a,b\r\nA/B,,\r\n\x01\x02\xff\xfe\x80,,\r\n\"x\\y\",,\r\n"));
  // Code 128 B draws bars for any bytes (the digits-only default would show
  // the failure text, and such labels are not exported).
  const std::string tpl = dir_.Write("label.bcf", "BarType=6\r\nLabelWidth=60\r\nLabelHeight=40\r\n");
  const CommandRun run = Run({ExportOption(), "--numbered", data, tpl});
  EXPECT_EQ(run.status, 0) << run.err;
  const CommandRun named = Run({"--export=" + dir_.File("named"), data, tpl});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(std::filesystem::exists(dir_.File("named/.._escape.bmp")));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("named/A_B.bmp")));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("named/x_y.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("escape.bmp")));
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.File("named"))) ++files;
  // Four files for four records: the raw-byte row still gets a file, and nothing lands outside the
  // folder.
  EXPECT_EQ(files, 4u);
}

TEST_F(ExportCommandTest, WarningsAndFailuresGoToStandardErrorWithTheirReason) {
  // Interleaved 2 of 5, the default, completes the 13 digits with a leading zero.
  const std::string warning1 = "第 1 条记录：条码数字 \"6901234567892\" 被编码为 \"06901234567892\"\n";
  const std::string warning2 = "第 2 条记录：条码数字 \"6901234567893\" 被编码为 \"06901234567893\"\n";
  CommandRun run = Run({ExportOption(), data_});
  EXPECT_EQ(run.status, 0);
  // Interleaved 2 of 5 takes an even count of digits, so each 13-digit record is warned about; the
  // blank third record is not.
  EXPECT_EQ(run.err, warning1 + warning2);
  EXPECT_EQ(run.out, "开始导出条码图片...\n全部3个条码已成功导出！\n");

  std::filesystem::remove_all(Folder());
  // With --strict a warned record is not exported, while the blank record still is, and the status
  // becomes 1.
  run = Run({ExportOption(), "--strict", data_});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, warning1 + warning2);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/6901234567892.bmp"));
  EXPECT_TRUE(std::filesystem::exists(Folder() + "/.bmp"));
  EXPECT_NE(run.out.find("导出任务完成，其中1个条码成功导出，2个条码未能导出。"), std::string::npos)
      << run.out;

  const std::string letters = dir_.Write("letters.csv", "12,,\r\nAB,,\r\n");
  // The images folder from the last run is kept; a folder named 12.bmp makes saving record 1 fail
  // with the EISDIR error text.
  std::filesystem::create_directories(Folder() + "/12.bmp");  // a folder in the file's place
  run = Run({ExportOption(), letters});
  EXPECT_EQ(run.status, 1);
  // The system error text is converted from GBK before it is compared with the UTF-8 output.
  EXPECT_EQ(run.err, "保存条码12 失败！（" + GbkToUtf8(SystemErrorText(EISDIR)) +
                         "）\n第 2 条记录：条码数字 \"AB\" 不符合规范，无法编码\n");
  // "AB" cannot be encoded in the default digits-only symbology, so no file is written for it.
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/AB.bmp"));
}

}  // namespace
}  // namespace tagpress
