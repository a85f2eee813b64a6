// Window printing on the current printer's own settings (printers.ini, or
// for a PDF file those named for its calibration): the bar width reduction
// in the preview and the printout, the reduction, scale and offset in the
// scan check, and a label printer spoken to in its own language.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "app/layout_page.h"
#include "app/status_bar.h"
#include "app/scan_check_run.h"
#include "platform/qt/page_calibration.h"
#include "platform/text_codec.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

struct DarkRun {
  int Start = 0;
  int Width = 0;
};

// The dark runs of one row of an image.
std::vector<DarkRun> DarkRuns(const QImage& image, int y) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  const uchar* line = grey.constScanLine(y);
  std::vector<DarkRun> runs;
  for (int x = 0; x < grey.width(); ++x) {
    if (line[x] >= 128) continue;
    if (runs.empty() || runs.back().Start + runs.back().Width != x) runs.push_back({x, 0});
    ++runs.back().Width;
  }
  return runs;
}

// The row across the bars: the one with the most dark runs.
int BarRow(const QImage& image) {
  int best = 0;
  size_t most = 0;
  for (int y = 0; y < image.height(); ++y) {
    const size_t runs = DarkRuns(image, y).size();
    if (runs > most) {
      most = runs;
      best = y;
    }
  }
  return best;
}

int DarkDots(const std::vector<DarkRun>& runs) {
  int dots = 0;
  for (const DarkRun& run : runs) dots += run.Width;
  return dots;
}

class WindowPrinterTest : public WindowTest {
 protected:
  void TearDown() override { CalibratePdfOutput({}); }

  // One EAN-13 label a page at a fixed module, 10 mm from the paper's
  // corner, without texts, lines or headers; printing goes into `pdf`,
  // calibrated with `settings` as the printer they belong to.
  Tfrm_Main& WindowWithEan(int module, const TPrinterSettings& settings, const std::string& pdf) {
    CalibratePdfOutput(settings);
    Tfrm_Main& window = OpenWindow();
    TBarcodeFile& store = window.Store();
    store.SetBarType(bcCodeEAN13);
    store.SetLabelWidth(40);
    store.SetLabelHeight(30);
    store.SetBarHeight(15);
    store.SetBarAutoModul(false);
    store.SetBarModul(module);
    store.SetUpText("");
    store.SetDownText("");
    store.SetRows(1);
    store.SetCols(1);
    store.SetPageLeftGap(10);
    store.SetPageTopGap(10);
    store.SetPrintCutLine(false);
    store.SetPrintHeaderFooter(false);
    window.Records().LinesToRecords({"6901234567892"});
    window.TemplateToControls();
    window.Printers().SetPdfOutput(QString::fromStdString(pdf));
    return window;
  }

  // The scan check of the layout page; the summary or failure list it shows.
  QString CheckLabels() {
    Find<QPushButton>("btnVerifyLabels").click();
    return dialogs_->Last("information").Text;
  }
};

// The top left 60 mm square of a page at its own dots.
constexpr int kCorner = 60 * 1200 / 25;

TEST_F(WindowPrinterTest, BarWidthReductionNarrowsTheBarsOfPreviewAndPrintout) {
  QImage shown[2], printed[2];
  for (int reduction : {0, 1}) {
    SCOPED_TRACE(reduction);
    TPrinterSettings spread;
    spread.BarWidthReduction = reduction;
    const std::string pdf = dir_.File("reduction" + std::to_string(reduction) + ".pdf");
    Tfrm_Main& window = WindowWithEan(3, spread, pdf);
    window.ActionPreviewExecute();
    ASSERT_EQ(window.Document().PageCount(), 1);
    ASSERT_EQ(window.Document().DpiX(), 1200);
    shown[reduction] = QImage(kCorner, kCorner, QImage::Format_Grayscale8);
    shown[reduction].fill(Qt::white);
    {
      QPainter painter(&shown[reduction]);
      window.Document().PaintPage(0, painter);
    }
    window.DirectPrint();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string prefix = dir_.File("printed" + std::to_string(reduction));
    const std::string crop = " -x 0 -y 0 -W " + std::to_string(kCorner) + " -H " + std::to_string(kCorner);
    ASSERT_EQ(
        std::system(("pdftoppm -r 1200 -gray -aa no -aaVector no" + crop + " " + pdf + " " + prefix).c_str()),
        0);
    printed[reduction] = QImage(QString::fromStdString(prefix + "-1.pgm"));
    ASSERT_FALSE(printed[reduction].isNull());
  }
  // The preview at the printer's own dots: every bar exactly one dot
  // narrower, each where it was.
  const int y = BarRow(shown[0]);
  const std::vector<DarkRun> full = DarkRuns(shown[0], y), narrow = DarkRuns(shown[1], y);
  ASSERT_GE(full.size(), 30u);
  ASSERT_EQ(narrow.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(narrow[i].Start, full[i].Start) << "bar " << i;
    EXPECT_EQ(narrow[i].Width, full[i].Width - 1) << "bar " << i;
  }
  // The printout, rendered back from the PDF: the same bars, the same
  // symbol width, one dot less ink per bar (within the rendering's rounding).
  const int printed_y = BarRow(printed[0]);
  const std::vector<DarkRun> printed_full = DarkRuns(printed[0], printed_y);
  const std::vector<DarkRun> printed_narrow = DarkRuns(printed[1], printed_y);
  ASSERT_EQ(printed_full.size(), full.size());
  ASSERT_EQ(printed_narrow.size(), full.size());
  EXPECT_NEAR(printed_narrow.front().Start, printed_full.front().Start, 1);
  EXPECT_NEAR(printed_narrow.back().Start, printed_full.back().Start, 1);
  const int lost = DarkDots(printed_full) - DarkDots(printed_narrow);
  EXPECT_NEAR(lost, static_cast<int>(full.size()), static_cast<int>(full.size()) / 4);
}

TEST_F(WindowPrinterTest, TheScanCheckSeesThePrintersBarWidthReductionAndScale) {
  struct Case {
    int reduction;
    double scale;
    bool passes;
  };
  const Case cases[] = {
      /* 0 */ {0, 100, true},   // 2-dot modules read as they are
      /* 1 */ {3, 100, false},  // 3 dots off every 2-dot bar leave no symbol
      /* 2 */ {0, 40, false},   // a scale far below any printer's: modules under one dot
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    TPrinterSettings printer;
    printer.BarWidthReduction = c.reduction;
    printer.ScalePercent = c.scale;
    WindowWithEan(2, printer, dir_.File("check.pdf"));
    const QString shown = CheckLabels();
    EXPECT_EQ(shown.contains(QStringLiteral("失败 0 个")), c.passes) << shown.toStdString();
    EXPECT_EQ(shown.contains(QStringLiteral("第 1 条记录")), !c.passes) << shown.toStdString();
  }
}

TEST_F(WindowPrinterTest, TheScanCheckReportsALabelTheOffsetPushesOffThePaper) {
  struct Case {
    double offset_x_mm;
    double offset_y_mm;
    bool off;
  };
  const Case cases[] = {
      /* 0 */ {-9.5, 0, false},  // 0.5 mm from the paper's left edge: still on it
      /* 1 */ {-11, 0, true},    // 1 mm beyond the left edge
      /* 2 */ {0, -10.5, true},  // beyond the top edge
      /* 3 */ {15, 15, false},   // moved into the page
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    TPrinterSettings printer;
    printer.OffsetXMm = c.offset_x_mm;
    printer.OffsetYMm = c.offset_y_mm;
    WindowWithEan(3, printer, dir_.File("offset.pdf"));
    const QString shown = CheckLabels();
    EXPECT_EQ(shown.contains(QStringLiteral("校准偏移把标签移出了纸张")), c.off) << shown.toStdString();
    EXPECT_EQ(shown.contains(QStringLiteral("失败 0 个")), !c.off) << shown.toStdString();
  }
}

TEST(LabelsOffThePaper, FollowTheCellsFromTheStartCell) {
  // Two columns of 40 mm labels from 10 mm at 300 dpi; an offset of 120 mm
  // to the right pushes the second column (55 to 95 mm) beyond A4's 210 mm.
  TBarcodeFile tpl;
  tpl.SetLabelWidth(40);
  tpl.SetLabelHeight(30);
  tpl.SetPageLeftGap(10);
  tpl.SetPageColGap(5);
  tpl.SetCols(2);
  tpl.SetRows(2);
  PrintedSheet sheet;
  sheet.PaperWidth = sheet.Printable.Right = 2480;
  sheet.PaperHeight = sheet.Printable.Bottom = 3508;
  sheet.Start = {1, 1, 2};
  sheet.Calibration.OffsetXMm = 120;
  std::vector<ExportRow> rows(5);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].Digits = std::to_string(i + 1);
  std::vector<int> off;
  for (const ScanFinding& finding : LabelsOffThePaper(tpl, rows, false, sheet)) off.push_back(finding.Record);
  // From the cell (1, 2): records 1, 3 and 5 land in the second column.
  EXPECT_EQ(off, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(LabelsOffThePaper(tpl, {rows[0]}, true, sheet).size(), 1u);
  sheet.Calibration.OffsetXMm = 0;
  EXPECT_TRUE(LabelsOffThePaper(tpl, rows, false, sheet).empty());
}

// DarkRun by tests/integration/window_label_printer.sh, which starts the
// spooler with a raw queue whose printers.ini section says ZPL, and names
// the queue, the data file and the template in the environment.
TEST_F(WindowPrinterTest, ALabelPrinterGetsTheLabelsInItsLanguage) {
  const char* queue = std::getenv("TAGPRESS_TEST_LABEL_QUEUE");
  if (!queue) GTEST_SKIP() << "needs the raw queue of window_label_printer.sh";
  Tfrm_Main& window = OpenWindow();
  window.OpenTemplateFile(std::getenv("TAGPRESS_TEST_LABEL_TEMPLATE"));
  window.Records().LoadDataFile(std::getenv("TAGPRESS_TEST_LABEL_DATA"));
  // A layout of many labels a sheet: the label printer takes one a page.
  window.Store().SetRows(0);
  window.Store().SetCols(0);
  ASSERT_TRUE(window.Printers().SelectPrinter(QString::fromUtf8(queue)));
  window.ActionPreviewExecute();
  ASSERT_EQ(dialogs_->Count("error"), 0) << dialogs_->Last("error").Text.toStdString();
  const QLabel& notice = Find<QLabel>("lblPrinterLanguage");
  EXPECT_TRUE(notice.isVisibleTo(&window));
  EXPECT_TRUE(notice.text().contains(QStringLiteral("ZPL"))) << notice.text().toStdString();
  EXPECT_TRUE(notice.text().contains(QStringLiteral("每页一个标签"))) << notice.text().toStdString();
  const PageDocument& pages = window.Document();
  EXPECT_EQ(pages.PageCount(), window.Records().RecordCount());
  EXPECT_EQ(pages.DpiX(), 203);
  EXPECT_EQ(pages.PageWidth(), 320);   // 40 mm at 203 dpi
  EXPECT_EQ(pages.PageHeight(), 240);  // 30 mm

  window.Actions().ActionPrint->trigger();
  EXPECT_EQ(dialogs_->Count("error"), 0) << dialogs_->Last("error").Text.toStdString();

  // Back on a PDF file (never a label printer): the sheet layout as before.
  window.Printers().SetPdfOutput(QString::fromStdString(dir_.File("sheet.pdf")));
  window.ActionPreviewExecute();
  EXPECT_FALSE(notice.isVisibleTo(&window));
  EXPECT_EQ(window.Document().DpiX(), 1200);
  EXPECT_LT(window.Document().PageCount(), window.Records().RecordCount());
}

// Run by window_label_printer.sh once the queue refuses jobs: the print is
// an error naming the printer, and nothing counts as printed.
TEST_F(WindowPrinterTest, ALabelPrinterThatRefusesTheJobIsReported) {
  const char* queue = std::getenv("TAGPRESS_TEST_REFUSING_QUEUE");
  if (!queue) GTEST_SKIP() << "needs the refusing raw queue of window_label_printer.sh";
  Tfrm_Main& window = OpenWindow();
  window.Records().LinesToRecords({"6901234567892", "6901234567908"});
  ASSERT_TRUE(window.Printers().SelectPrinter(QString::fromUtf8(queue)));
  window.ActionPreviewExecute();
  window.Actions().ActionPrint->trigger();
  ASSERT_EQ(dialogs_->Count("error"), 1);
  const QString error = dialogs_->Last("error").Text;
  EXPECT_TRUE(error.contains(QString::fromUtf8(queue))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("没有打印任何标签"))) << error.toStdString();
  EXPECT_FALSE(window.StatusBar().PanelText(2).contains(QStringLiteral("已发送")));
}

}  // namespace
}  // namespace tagpress::testing
