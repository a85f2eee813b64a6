// Runs through the export window: files written into a temporary folder, the
// log, the progress bar and texts while the rows go, the folder opened after
// a successful run, and the runs that are refused before their first row.

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>

#include "platform/qt/qt_text.h"
#include "render/export_messages.h"
#include "render/export_run.h"
#include "tests/render_ui/export_window_fixture.h"

namespace tagpress {
namespace {

class ExportWindowRunTest : public test_support::ExportWindowTest {
 protected:
  // Points the window at `folder` through the folder chooser.
  void ChooseFolder(const std::string& folder) {
    // The fixture's folder chooser returns browse_answer_ when SpeedButton1 is clicked, so setting
    // it first makes the path field hold `folder` with a trailing slash.
    browse_answer_ = QString::fromStdString(folder);
    Child<QToolButton>("SpeedButton1")->click();
  }

  // Reads every lbError item in order, so a test can compare the whole log with one QStringList.
  QStringList Log() {
    QStringList lines;
    auto* log = Child<QListWidget>("lbError");
    for (int i = 0; i < log->count(); ++i) lines << log->item(i)->text();
    return lines;
  }

  // A missing or unreadable file gives a null image of size 0 x 0, so a comparison fails instead
  // of crashing.
  static QSize ImageSize(const std::string& path) { return QImage(QString::fromStdString(path)).size(); }

  // Digits, upper text and lower text per row. The first two have 13 digits, which the template's
  // symbology pads with a leading zero, producing log warnings. "42" passes without one.
  std::vector<ExportRow> rows_{{"6901234567892", "up", "down"}, {"6901234567893", "", ""}, {"42", "", ""}};
};

// Each of its three progress steps is sampled in the middle of the run, so this checks the
// window's state while rows are still being written, not only at the end.
TEST_F(ExportWindowRunTest, RunWritesOneImagePerRowAndReportsProgress) {
  Open(rows_);
  window_->show();
  // The folder does not exist yet, so the run itself must create it.
  const std::string folder = dir_.File("images");  // created by the run
  ChooseFolder(folder);

  struct Step {
    int value;
    QString text;
    bool export_enabled;
    bool closed;
  };
  std::vector<Step> steps;
  auto* progress = Child<QProgressBar>("pb");
  auto* label = Child<QLabel>("labPB");
  auto* run = Child<QPushButton>("btnExport");
  // valueChanged fires once per row while the run is going. The slot tries both Button2 and
  // close() at that moment and records whether the window gave way.
  QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
    // Closing the window while it runs would pull it from under the run.
    Child<QPushButton>("Button2")->click();
    // close() returns false when the window refuses to close; that result is what `closed` keeps.
    const bool closed = window_->close();
    steps.push_back({value, label->text(), run->isEnabled(), closed});
  });
  // The checks below assume every row has been written by the time click() returns.
  run->click();

  // 60 / 25.4 × 300 = 708.66, rounded to 709; 40 / 25.4 × 300 = 472.44, rounded to 472.
  const QSize size(709, 472);  // 60 × 40 mm at 300 dpi
  for (const char* name : {"6901234567892.bmp", "6901234567893.bmp", "42.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ImageSize(folder + "/" + name), size);
  }
  // Interleaved 2 of 5 completes 13 digits with a leading zero: the log warns.
  EXPECT_EQ(Log(), (QStringList{
                       QStringLiteral("开始导出条码图片..."),
                       QStringLiteral("第 1 条记录：条码数字 \"6901234567892\" 被编码为 \"06901234567892\""),
                       QStringLiteral("第 2 条记录：条码数字 \"6901234567893\" 被编码为 \"06901234567893\""),
                       QStringLiteral("全部3个条码已成功导出！")}));
  // One step per row, with values 1 to 3; the starting value 0 adds no step.
  ASSERT_EQ(steps.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const Step& step = steps[k - 1];
    EXPECT_EQ(step.value, k);
    EXPECT_EQ(step.text, QStringLiteral("第 %1 个条码已完成.").arg(k));
    EXPECT_FALSE(step.export_enabled);
    EXPECT_FALSE(step.closed);
  }
  // Neither the Button2 click nor close() during the run took the window away.
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(progress->maximum(), 3);
  EXPECT_EQ(progress->value(), 3);
  EXPECT_EQ(label->text(), QStringLiteral("导出任务结束！"));
  EXPECT_TRUE(run->isEnabled());
  // Only a successful run opens its folder, given with the trailing slash the path field shows.
  EXPECT_EQ(opened_folders_, std::vector<QString>{QString::fromStdString(folder) + "/"});
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(window_->close());
}

TEST_F(ExportWindowRunTest, OptionsReachTheRunAndARepeatedRunReportsExistingFiles) {
  Open(rows_);
  const std::string folder = dir_.File("numbered");
  ChooseFolder(folder);
  // With cbFileName off, files are named barcode_N by row number. With cbDelete off, existing
  // files are kept, which the second run depends on.
  Child<QCheckBox>("cbFileName")->setChecked(false);
  Child<QCheckBox>("cbDelete")->setChecked(false);
  // The spaces around 200 are accepted. 60 mm at 200 dpi is 472.44, giving 472; 40 mm at 100 dpi
  // is 157.48, giving 157.
  Child<QLineEdit>("edtDPI_X")->setText(" 200 ");
  Child<QLineEdit>("edtDPI_Y")->setText("100");
  auto* run = Child<QPushButton>("btnExport");

  run->click();
  for (const char* name : {"barcode_1.bmp", "barcode_2.bmp", "barcode_3.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ImageSize(folder + "/" + name), QSize(472, 157));
  }
  ASSERT_EQ(opened_folders_.size(), 1u);

  // The second run finds every file in place and may not replace it.
  run->click();
  // Expected second-run log: the start line, then for each row its padding warning (rows 1 and 2
  // only) and its file-exists line, then a summary counting 3 errors.
  QStringList expected{QStringLiteral("开始导出条码图片...")};
  for (int k = 1; k <= 3; ++k) {
    if (k <= 2)  // 13 digits in interleaved 2 of 5: a leading zero
      expected << QStringLiteral("第 %1 条记录：条码数字 \"%2\" 被编码为 \"0%2\"")
                      .arg(k)
                      .arg(QString::fromStdString(rows_[k - 1].Digits));
    // ExportFileExistsText gives GBK bytes, decoded here so they can be compared with the list's
    // text.
    expected << QStringFromGbk(
        ExportFileExistsText(folder + "/barcode_" + std::to_string(k) + ".bmp", rows_[k - 1].Digits));
  }
  expected << QStringLiteral("发生3个错误, 没有任何条码被导出！");
  EXPECT_EQ(Log(), expected);
  // expected[2] is row 1's file-exists line, after the start line and row 1's warning. This pins
  // the GBK text to its literal wording.
  EXPECT_EQ(expected[2], QStringLiteral("文件%1/barcode_1.bmp已存在，不能导出条码6901234567892")
                             .arg(QString::fromStdString(folder)));
  EXPECT_EQ(opened_folders_.size(), 1u);  // nothing new to show
  EXPECT_EQ(Child<QLabel>("labPB")->text(), QStringLiteral("导出任务结束！"));
  // The bar still reaches 3 even though every row failed.
  EXPECT_EQ(Child<QProgressBar>("pb")->value(), 3);
  EXPECT_TRUE(run->isEnabled());
}

TEST_F(ExportWindowRunTest, RefusedRunsShowWhyAndWriteNothing) {
  struct Case {
    const char* dpi_x;
    const char* dpi_y;
    QString error;
  };
  // The first three values fail integer parsing. 0 parses but is refused by the resolution check
  // with its own message.
  const Case cases[] = {
      /* 1 */ {"abc", "300", QStringLiteral("'abc' 不是有效的整数")},
      /* 2 */ {"300", "", QStringLiteral("'' 不是有效的整数")},
      /* 3 */ {"300", "1.5", QStringLiteral("'1.5' 不是有效的整数")},
      /* 4 */ {"0", "300", QStringFromGbk(ExportBadResolutionText(0, 300))},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i + 1);
    Open(rows_);
    const std::string folder = dir_.File("refused");
    ChooseFolder(folder);
    Child<QLineEdit>("edtDPI_X")->setText(c.dpi_x);
    Child<QLineEdit>("edtDPI_Y")->setText(c.dpi_y);
    // Cleared just before the click, so only this click's error is compared.
    errors_.clear();
    Child<QPushButton>("btnExport")->click();
    EXPECT_EQ(errors_, std::vector<QString>{c.error});
    // Refused before its first row, the run does not even create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(opened_folders_.empty());
    EXPECT_EQ(Child<QLabel>("labPB")->text(), QStringLiteral("共有 3 条码数据, 点击[导出]按钮开始!"));
    EXPECT_TRUE(Child<QPushButton>("btnExport")->isEnabled());
    EXPECT_FALSE(window_->Running());
  }
}

TEST_F(ExportWindowRunTest, PrinterResolutionComesFromTheChosenPrinter) {
  Open(rows_);
  const std::string folder = dir_.File("printer");
  ChooseFolder(folder);
  Child<QRadioButton>("rbPrinterDpi")->click();
  Child<QPushButton>("btnExport")->click();

  // With no printer installed, the run is refused with this message and nothing is written.
  if (printers_->PrinterNames().isEmpty()) {
    EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("没有安装打印机")});
    EXPECT_FALSE(std::filesystem::exists(folder));
    return;
  }
  EXPECT_TRUE(errors_.empty());
  // The first installed printer is the one chosen by default.
  EXPECT_EQ(printers_->CurrentPrinterName(), printers_->PrinterNames().front());
  // The expected size comes from the template's label and the printer's two resolutions.
  const ExportImageSize size = LabelImageSize(tpl_, printers_->DpiX(), printers_->DpiY());
  EXPECT_EQ(ImageSize(folder + "/42.bmp"), QSize(size.Width, size.Height));
}

TEST_F(ExportWindowRunTest, TheChosenFormatNamesTheFilesAndIsProposedByTheNextWindow) {
  Open(rows_);
  auto* format = Child<QComboBox>("cbbFormat");
  ASSERT_EQ(format->currentText(), QStringLiteral("BMP 24位彩色"));  // the default
  const std::string folder = dir_.File("png");
  ChooseFolder(folder);
  Child<QCheckBox>("cbFileName")->setChecked(false);
  format->setCurrentIndex(format->findText(QStringLiteral("PNG")));
  Child<QPushButton>("btnExport")->click();
  // 300 dpi is 300 / 0.0254 = 11811 dots per metre, so the PNG carries the run's resolution.
  EXPECT_EQ(QImage(QString::fromStdString(folder + "/barcode_1.png")).dotsPerMeterX(), 11811);
  EXPECT_FALSE(std::filesystem::exists(folder + "/barcode_1.bmp"));
  ASSERT_TRUE(window_->close());

  // A new window proposes the format the last run used.
  Open(rows_);
  EXPECT_EQ(Child<QComboBox>("cbbFormat")->currentText(), QStringLiteral("PNG"));
  Child<QComboBox>("cbbFormat")->setCurrentIndex(0);  // leaves the default for the other tests
  ChooseFolder(dir_.File("bmp"));
  // This run uses index 0, so the next window starts at the default again.
  Child<QPushButton>("btnExport")->click();
  Open(rows_);
  EXPECT_EQ(Child<QComboBox>("cbbFormat")->currentIndex(), 0);
}

}  // namespace
}  // namespace tagpress
