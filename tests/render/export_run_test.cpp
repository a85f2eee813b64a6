/*
 * Drives RunExport end to end with a fake bitmap whose encoded file is the list of texts drawn on
 * it, so each written file shows which row it holds. The fixture's Run wires an observer that
 * collects log lines, problems and row-done calls, and a bitmap factory that records each
 * requested pixel size and can return null or a bitmap that throws on save. Tests check file
 * names, file contents, the counts in ExportResult and the exact log messages, including runs that
 * are refused before they start.
 */
#include "render/export_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "barcode/matrix_symbol.h"
#include "platform/errors.h"
#include "platform/recording_surface.h"
#include "platform/text_codec.h"
#include "render/export_messages.h"
#include "render/label_fit.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

// Records what is drawn; the encoded file holds the texts of the label, so
// a test can tell which row a file holds.
class RecordingBitmap : public LabelBitmap {
 public:
  // The surface runs at 96 dpi; only the texts drawn on it matter here, not their metrics.
  RecordingBitmap() : surface_(96) {}
  Surface& Canvas() override { return surface_; }
  // Appends the text of every TextOut and TextRect call, each followed by "|", then clears the
  // recorded calls so the next file holds only its own row; a row A1, up, down gives
  // "up|A1|down|". With throw_on_save it throws std::runtime_error before writing anything, which
  // exercises an exception that is not a file error.
  void Encode(ExportFormat, std::string& out) override {
    if (throw_on_save) throw std::runtime_error("unexpected");
    out.clear();
    for (const SurfaceCall& call : surface_.Calls())
      if (call.Kind == SurfaceCallKind::TextOut || call.Kind == SurfaceCallKind::TextRect)
        out += call.Text + "|";
    surface_.ClearCalls();
  }
  TMonoImage Mono() const override { return {}; }
  // Writes content to path and throws EFileError when the file can't be opened; the tests use it
  // to set up files the run must meet.
  static void WriteOrThrow(const std::string& path, const std::string& content) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw EFileError(path, "cannot open");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
  }
  RecordingSurface surface_;
  bool throw_on_save = false;
};

// Every test starts from a Code 128B template of 60 x 40 mm and an output folder that does not
// exist yet, so RunExport must create it.
class ExportRunTest : public ::testing::Test {
 protected:
  ExportRunTest() {
    tpl_.SetBarType(bcCode128B);
    tpl_.SetLabelWidth(60);
    tpl_.SetLabelHeight(40);
    options_.Folder = dir_.File("images");
  }

  // Clears log_, problems_ and sizes_ so each call reports only its own run, while done_ keeps
  // collecting across calls. AddProblem is set only when problems_apart_ is true, so by default
  // warnings and failures reach log_.
  ExportResult Run(const std::vector<ExportRow>& rows) {
    log_.clear();
    problems_.clear();
    sizes_.clear();
    ExportObserver observer;
    observer.AddLog = [this](const std::string& line) { log_.push_back(line); };
    if (problems_apart_) observer.AddProblem = [this](const std::string& line) { problems_.push_back(line); };
    observer.RowDone = [this](int row, int count) { done_.emplace_back(row, count); };
    // Records every requested width and height in dots; no_memory_ makes it return null, which
    // RunExport refuses before starting.
    const LabelBitmapFactory factory = [this](int width, int height, int,
                                              int) -> std::unique_ptr<LabelBitmap> {
      sizes_.push_back({width, height});
      if (no_memory_) return nullptr;
      auto bitmap = std::make_unique<RecordingBitmap>();
      bitmap->throw_on_save = throw_on_save_;
      return bitmap;
    };
    return RunExport(rows, tpl_, barcode_, options_, factory, observer);
  }

  std::string Image(const std::string& name) const {
    return testing::TempDir::Read(options_.Folder + "/" + name);
  }
  bool HasImage(const std::string& name) const {
    return std::filesystem::exists(options_.Folder + "/" + name);
  }

  testing::TempDir dir_;
  TBarcodeFile tpl_;
  TBarcode barcode_;
  ExportOptions options_;
  std::vector<std::string> log_;
  bool problems_apart_ = false;  // warnings and failures to problems_ instead of log_
  std::vector<std::string> problems_;
  std::vector<std::pair<int, int>> sizes_;
  std::vector<std::pair<int, int>> done_;
  bool no_memory_ = false;
  bool throw_on_save_ = false;
};

// Texts are drawn upper line, digits, lower line, so an empty upper and lower text leaves only the
// digits. RowDone gets the 1-based row and the row count.
TEST_F(ExportRunTest, WritesOneImagePerRowIntoTheCreatedFolder) {
  options_.Folder = dir_.File("new/nested/images");
  const ExportResult result = Run({{"A1", "up", "down"}, {"B2", "", ""}});
  EXPECT_TRUE(result.AllExported());
  EXPECT_EQ(result.Exported, 2);
  EXPECT_EQ(Image("A1.bmp"), "up|A1|down|");
  EXPECT_EQ(Image("B2.bmp"), "B2|");
  EXPECT_EQ(log_, (std::vector<std::string>{GBK("开始导出条码图片..."), GBK("全部2个条码已成功导出！")}));
  EXPECT_EQ(done_, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

// At the default resolution 60 x 40 mm is 708.7 x 472.4 dots, rounded to 709 x 472; at 200 x 100
// dpi it is 472.4 x 157.48, giving 472 x 157.
TEST_F(ExportRunTest, ImagesHaveTheLabelSizeAtTheResolution) {
  Run({{"A1", "", ""}});
  EXPECT_EQ(sizes_, (std::vector<std::pair<int, int>>{{709, 472}}));
  options_.DpiX = 200;
  options_.DpiY = 100;
  Run({{"A1", "", ""}});
  EXPECT_EQ(sizes_, (std::vector<std::pair<int, int>>{{472, 157}}));
}

// A name already used in the run gets _2, _3 and so on, and empty digits give .bmp and then
// _2.bmp. Each renamed file is logged with its full path.
TEST_F(ExportRunTest, ANameIsUsedOnceInARun) {
  const std::vector<ExportRow> rows = {
      {"A1", "first", ""}, {"A1", "second", ""}, {"", "", ""}, {"", "", ""}, {"A1", "third", ""}};
  ExportResult result = Run(rows);
  EXPECT_EQ(result.Exported, 5);
  EXPECT_EQ(Image("A1.bmp"), "first|A1|");
  EXPECT_EQ(Image("A1_2.bmp"), "second|A1|");
  EXPECT_EQ(Image("A1_3.bmp"), "third|A1|");
  EXPECT_TRUE(HasImage(".bmp"));
  EXPECT_TRUE(HasImage("_2.bmp"));
  const std::string renamed = GBK("条码") + "A1" + GBK(" 的文件名已被前面的条码使用，图像保存为 ");
  EXPECT_EQ(log_, (std::vector<std::string>{
                      GBK("开始导出条码图片..."), renamed + options_.Folder + "/A1_2.bmp",
                      GBK("条码 的文件名已被前面的条码使用，图像保存为 ") + options_.Folder + "/_2.bmp",
                      renamed + options_.Folder + "/A1_3.bmp", GBK("全部5个条码已成功导出！")}));

  // A second run replaces the files of the first, name for name.
  result = Run({{"A1", "again", ""}, {"A1", "again2", ""}});
  EXPECT_EQ(result.Exported, 2);
  EXPECT_EQ(Image("A1.bmp"), "again|A1|");
  EXPECT_EQ(Image("A1_2.bmp"), "again2|A1|");

  // Existing files kept: every row whose name is taken fails.
  options_.DeleteExisting = false;
  // With DeleteExisting off, all five names from the earlier runs already exist (A1, A1_2, A1_3,
  // .bmp, _2.bmp), so every row fails and A1.bmp keeps the second run's content.
  result = Run(rows);
  EXPECT_EQ(result.Exported, 0);
  EXPECT_EQ(result.Failed, 5);
  const std::string exists = GBK("文件") + options_.Folder + "/A1_2.bmp" + GBK("已存在，不能导出条码") + "A1";
  EXPECT_NE(std::find(log_.begin(), log_.end(), exists), log_.end());
  EXPECT_EQ(log_.back(), GBK("发生5个错误, 没有任何条码被导出！"));
  EXPECT_EQ(Image("A1.bmp"), "again|A1|");
}

// A 13-digit EAN-13 number with a wrong check digit is still written but counted as warned, and
// letters fail and leave no file; problems_apart_ sends both messages to problems_, and the
// summary is still the last log line.
TEST_F(ExportRunTest, DigitsCarriedOtherwiseWarnAndUnencodableOnesFail) {
  tpl_.SetBarType(bcCodeEAN13);
  problems_apart_ = true;
  const std::vector<ExportRow> rows = {{"6901234567890", "", ""}, {"690123456789", "", ""}, {"ABC", "", ""}};
  ExportResult result = Run(rows);
  EXPECT_EQ(result.Exported, 2);
  EXPECT_EQ(result.Failed, 1);
  EXPECT_EQ(result.Warned, 1);
  EXPECT_EQ(problems_, (std::vector<std::string>{
                           GBK("第 1 条记录：条码数字 \"6901234567890\" 被编码为 \"6901234567892\""),
                           GBK("第 3 条记录：条码数字 \"ABC\" 不符合规范，无法编码")}));
  EXPECT_TRUE(HasImage("6901234567890.bmp"));
  EXPECT_TRUE(HasImage("690123456789.bmp"));
  EXPECT_FALSE(HasImage("ABC.bmp"));  // it would show the failure text only
  EXPECT_EQ(log_.back(), GBK("导出任务完成，其中2个条码成功导出，1个条码未能导出。"));

  // Removes the first run's images so the strict run's files are checked from nothing.
  std::filesystem::remove_all(options_.Folder);
  // Strict turns the warned row into a failure; only the 12-digit row, whose check digit is just
  // completed, is written.
  options_.Strict = true;
  result = Run(rows);
  EXPECT_EQ(result.Exported, 1);
  EXPECT_EQ(result.Failed, 2);
  EXPECT_EQ(problems_.size(), 2u);
  EXPECT_FALSE(HasImage("6901234567890.bmp"));
  EXPECT_TRUE(HasImage("690123456789.bmp"));
}

// A name that exists as a symbolic link, even a dangling one, counts as taken while existing files
// are kept. When they are deleted the link itself is removed and a regular file written in its
// place, so the link's target outside the folder is never created and the victim keeps its
// content.
TEST_F(ExportRunTest, SymbolicLinksOfTheNameAreReplacedNeverWrittenThrough) {
  std::filesystem::create_directories(options_.Folder);
  const std::string outside = dir_.File("outside.bmp");
  const std::string victim = dir_.Write("victim", "keep");
  std::filesystem::create_symlink(outside, options_.Folder + "/A1.bmp");  // dangling
  std::filesystem::create_symlink(victim, options_.Folder + "/B2.bmp");

  options_.DeleteExisting = false;
  ExportResult result = Run({{"A1", "", ""}, {"B2", "", ""}});
  EXPECT_EQ(result.Failed, 2);  // a link of the name is a file of the name
  EXPECT_FALSE(std::filesystem::exists(outside));

  options_.DeleteExisting = true;
  result = Run({{"A1", "", ""}, {"B2", "", ""}});
  EXPECT_EQ(result.Exported, 2);
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_EQ(testing::TempDir::Read(victim), "keep");
  for (const char* name : {"A1.bmp", "B2.bmp"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(options_.Folder + "/" + name)) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(options_.Folder + "/" + name)) << name;
  }
}

// NameAfterDigits off names each file barcode_ plus the 1-based row number, so equal digits never
// clash; ExportTexts off leaves only the digits on the label.
TEST_F(ExportRunTest, NumberedNamesAndNoText) {
  options_.NameAfterDigits = false;
  options_.ExportTexts = false;
  Run({{"A1", "up", "down"}, {"A1", "up", "down"}, {"C3", "", ""}});
  EXPECT_EQ(Image("barcode_1.bmp"), "A1|");
  EXPECT_EQ(Image("barcode_2.bmp"), "A1|");
  EXPECT_EQ(Image("barcode_3.bmp"), "C3|");
  EXPECT_FALSE(HasImage("A1.bmp"));
}

// A row with no digits still counts as exported, but its file holds no text, since the label draws
// nothing.
TEST_F(ExportRunTest, EmptyDigitsGiveAnImageWithNothingOnIt) {
  const ExportResult result = Run({{"", "up", "down"}});
  EXPECT_EQ(result.Exported, 1);
  EXPECT_EQ(Image(".bmp"), "");
}

// Slashes and backslashes in the digits become underscores, so ../x is written as .._x.bmp inside
// the folder and nothing appears in its parent.
TEST_F(ExportRunTest, DigitsCannotNameFilesOutsideTheFolder) {
  const ExportResult result = Run({{"../x", "", ""}, {"A/B", "", ""}, {"C\\D", "", ""}});
  EXPECT_EQ(result.Exported, 3);
  EXPECT_TRUE(HasImage(".._x.bmp"));
  EXPECT_TRUE(HasImage("A_B.bmp"));
  EXPECT_TRUE(HasImage("C_D.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("x.bmp")));
}

// A folder named A1.bmp makes saving that row fail with the system text for EISDIR; the log holds
// the start line, that failure and the summary, and B2 is still written.
TEST_F(ExportRunTest, AFailedSaveIsLoggedAndTheRunGoesOn) {
  std::filesystem::create_directories(options_.Folder + "/A1.bmp");  // a folder in the file's place
  const ExportResult result = Run({{"A1", "", ""}, {"B2", "", ""}});
  EXPECT_EQ(result.Exported, 1);
  EXPECT_EQ(result.Failed, 1);
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[1], GBK("保存条码") + "A1" + GBK(" 失败！（") + SystemErrorText(EISDIR) + GBK("）"));
  EXPECT_TRUE(HasImage("B2.bmp"));
}

TEST_F(ExportRunTest, AFileThatCannotBeDeletedIsLogged) {
  // A folder the run may read but not change. The superuser may change any
  // folder, so then the run goes on in a child process as an ordinary user.
  std::filesystem::create_directories(options_.Folder);
  // The old content lets the test check afterwards that the failed deletion left the file as it
  // was.
  RecordingBitmap::WriteOrThrow(options_.Folder + "/A1.bmp", "old");
  ::chmod(dir_.path().c_str(), 0755);
  ::chmod(options_.Folder.c_str(), 0555);
  // Runs the export and checks the single failure and its log line, built with the EACCES system
  // text; returning a bool lets a forked child report the result through its exit status.
  const auto run = [this] {
    const ExportResult result = Run({{"A1", "", ""}});
    return result.Failed == 1 && log_.size() == 3 &&
           log_[1] == GBK("文件") + options_.Folder + "/A1.bmp" + GBK("删除失败，无法导出条码: ") + "A1" +
                          GBK("（") + SystemErrorText(EACCES) + GBK("）");
  };
  bool logged = false;
  if (::geteuid() != 0) {
    logged = run();
  } else {
    // The child drops to a non-zero group and user id before running; a failed drop or a failed
    // check gives exit status 1, and _exit ends the child without the test framework's own exit
    // handling.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(dropped && run() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit with status 0 counts as logged.
    logged = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ::chmod(options_.Folder.c_str(), 0755);
  EXPECT_TRUE(logged);
  EXPECT_EQ(testing::TempDir::Read(options_.Folder + "/A1.bmp"), "old");
}

// An exception that is not a file error ends the run with the summary logged first, counting the
// row that broke off as the one failure, and then reaches the caller; RowDone is never called for
// that row.
TEST_F(ExportRunTest, AnUnexpectedErrorEndsTheRunAfterTheSummary) {
  throw_on_save_ = true;
  EXPECT_THROW(Run({{"A1", "", ""}, {"B2", "", ""}}), std::runtime_error);
  EXPECT_EQ(log_.back(), GBK("发生1个错误, 没有任何条码被导出！"));  // the row that broke off
  EXPECT_EQ(done_.size(), 0u);
}

// Resolutions and pixel sizes are checked before anything is logged, any bitmap requested or the
// folder created. Sizes follow mm x dpi / 25.4: 60 mm at 100000 dpi is 236220 dots and 5000 mm at
// 600 dpi is 118110, both refused although 100000 dpi itself passes the resolution check, and -10
// mm at 300 dpi is -118.
TEST_F(ExportRunTest, RefusesRunsThatCannotStart) {
  struct Case {
    double width_mm, height_mm;
    int dpi_x, dpi_y;
    const char* message_start;  // UTF-8
  };
  const Case cases[] = {
      {60, 40, 0, 300, "图像分辨率 0 * 300 dpi 无效"},
      {60, 40, 300, -5, "图像分辨率 300 * -5 dpi 无效"},
      {60, 40, 100001, 100001, "图像分辨率 100001 * 100001 dpi 无效"},
      {60, 40, 100000, 100000, "条码图像的尺寸 236220 * 157480 像素无效"},
      {0, 0, 300, 300, "条码图像的尺寸 0 * 0 像素无效"},
      {-10, 40, 300, 300, "条码图像的尺寸 -118 * 472 像素无效"},
      {5000, 5000, 600, 600, "条码图像的尺寸 118110 * 118110 像素无效"},
      {1e300, 40, 300, 300, "条码图像的尺寸 无穷大 * 472 像素无效"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    tpl_.SetLabelWidth(cases[i].width_mm);
    tpl_.SetLabelHeight(cases[i].height_mm);
    options_.DpiX = cases[i].dpi_x;
    options_.DpiY = cases[i].dpi_y;
    const ExportResult result = Run({{"A1", "", ""}});
    EXPECT_FALSE(result.Started);
    // Error messages are GBK, so the UTF-8 expectation is converted before checking that Error
    // starts with it; a failure prints the message back in UTF-8.
    EXPECT_EQ(result.Error.rfind(Utf8ToGbk(cases[i].message_start), 0), 0u) << GbkToUtf8(result.Error);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(sizes_.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(options_.Folder));
}

// The label as a whole must fit its size, as on a printed page.
TEST_F(ExportRunTest, RefusesALabelThatDoesNotFit) {
  struct Case {
    const char* key;
    double value;
  };
  const Case cases[] = {
      {"LabelLeft", 1e308},  // content starts past the label's right edge
      {"LabelTop", 40},      // no content height at all
      {"BarHeight", 1e308},  // bars taller than the label
      {"BarHeight", 40.5},
  };
  // Each case starts from a fresh template so only the one written key differs; 40.5 mm of bars
  // already exceeds the 40 mm label height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    tpl_ = TBarcodeFile();
    tpl_.SetLabelWidth(60);
    tpl_.SetLabelHeight(40);
    tpl_.WriteReal(c.key, c.value);
    const ExportResult result = Run({{"A1", "", ""}});
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.Error, ENoLabelFits().what());
    EXPECT_TRUE(sizes_.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(options_.Folder));
}

// A 2D symbol takes its height from its modules: the bar height is no limit.
TEST_F(ExportRunTest, A2DSymbolFitsWhateverTheBarHeight) {
  tpl_ = TBarcodeFile();
  tpl_.SetLabelWidth(60);
  tpl_.SetLabelHeight(40);
  tpl_.SetBarHeight(40.5);
  tpl_.SetBarType(bcQrCode);
  const ExportResult result = Run({{"A1", "", ""}});
  EXPECT_TRUE(result.Started) << GbkToUtf8(result.Error);
  EXPECT_EQ(sizes_.size(), 1u);
}

// A regular file where a parent folder should be makes creation fail, and the message starts with
// the folder's path; a folder path that is itself a regular file is refused as well.
TEST_F(ExportRunTest, RefusesAFolderThatCannotBeCreated) {
  RecordingBitmap::WriteOrThrow(dir_.File("file"), "");
  options_.Folder = dir_.File("file/images");
  ExportResult result = Run({{"A1", "", ""}});
  EXPECT_FALSE(result.Started);
  EXPECT_EQ(result.Error.rfind(GBK("无法创建文件夹 ") + options_.Folder + ": ", 0), 0u)
      << GbkToUtf8(result.Error);
  EXPECT_TRUE(log_.empty());

  options_.Folder = dir_.File("file");
  result = Run({{"A1", "", ""}});
  EXPECT_FALSE(result.Started);
}

// A null bitmap from the factory refuses the run, with the requested 709 x 472 size in the
// message.
TEST_F(ExportRunTest, RefusesABitmapThatCannotBeAllocated) {
  no_memory_ = true;
  const ExportResult result = Run({{"A1", "", ""}});
  EXPECT_FALSE(result.Started);
  EXPECT_EQ(result.Error, GBK("内存不足，无法创建 709 * 472 像素的条码图像。"));
}

// The summary has three forms: all exported when nothing failed, even for zero rows; a split count
// when some rows of each kind exist; and errors only when nothing was exported.
TEST(ExportMessages, SummaryAndProgressTexts) {
  EXPECT_EQ(ExportSummaryText(3, 0), GBK("全部3个条码已成功导出！"));
  EXPECT_EQ(ExportSummaryText(0, 0), GBK("全部0个条码已成功导出！"));
  EXPECT_EQ(ExportSummaryText(2, 10), GBK("导出任务完成，其中2个条码成功导出，10个条码未能导出。"));
  EXPECT_EQ(ExportSummaryText(0, 1), GBK("发生1个错误, 没有任何条码被导出！"));
  EXPECT_EQ(ExportReadyText(12), GBK("共有 12 条码数据, 点击[导出]按钮开始!"));
  EXPECT_EQ(ExportRowDoneText(7), GBK("第 7 个条码已完成."));
}

}  // namespace
}  // namespace tagpress
