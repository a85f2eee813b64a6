// The label-stock picker of the layout page and the printer settings window
// with its calibration page.
#include "app/stock_picker.h"

#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <cmath>
#include <cstdlib>

#include "app/mm_edit.h"
#include "app/printer_settings_dialog.h"
#include "platform/qt/printer_service.h"
#include "platform/text_codec.h"
#include "print/printer_settings_file.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

// The settings folder is the test's own.
class SettingsHome {
 public:
  // Saves any earlier TAGPRESS_HOME and points the variable at the test folder, so stocks.ini and
  // printers.ini are read and written there. The final argument 1 overwrites an existing value.
  explicit SettingsHome(const std::string& dir) {
    if (const char* old = std::getenv("TAGPRESS_HOME")) old_ = old;
    ::setenv("TAGPRESS_HOME", dir.c_str(), 1);
  }
  // When nothing was saved, the variable is removed instead of being set back.
  ~SettingsHome() {
    if (old_.empty())
      ::unsetenv("TAGPRESS_HOME");
    else
      ::setenv("TAGPRESS_HOME", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

class StockPickerTest : public WindowTest {
 protected:
  // dir_ belongs to the base class and is built first. The variable is therefore set before any
  // test body opens the window.
  SettingsHome home_{dir_.path().string()};
};

// Converts printer dots to millimetres at 25.4 mm per inch. For example, 1181 dots at 300 dpi
// gives 1181 × 25.4 / 300 ≈ 99.99 mm.
double MmOf(int dots, int dpi) { return dots * 25.4 / dpi; }

TEST_F(StockPickerTest, ChoosingAStockFillsTheWholeLayoutAtOnce) {
  Tfrm_Main& window = OpenWindow();
  QComboBox& stocks = Find<QComboBox>("cbbLabelStock");
  // Entry 0 holds the current layout, so a real stock must be found at an index above 0.
  EXPECT_GE(stocks.count(), 41);  // the current layout, then the stocks
  const int index = stocks.findText(QStringLiteral("Avery-L7160"));
  ASSERT_GT(index, 0);
  stocks.setCurrentIndex(index);
  // setCurrentIndex does not emit activated, so the signal is raised by hand to reach the picker
  // as a user choice would.
  emit stocks.activated(index);
  const TBarcodeFile& store = window.Store();
  EXPECT_DOUBLE_EQ(store.LabelWidth(), 63.5);
  EXPECT_DOUBLE_EQ(store.LabelHeight(), 38.1);
  EXPECT_EQ(store.Cols(), 3);
  EXPECT_EQ(store.Rows(), 7);
  EXPECT_DOUBLE_EQ(store.PageColGap(), 2.54);
  EXPECT_DOUBLE_EQ(store.PageRowGap(), 0);
  // The controls show it.
  EXPECT_EQ(Find<QSpinBox>("edtCols").value(), 3);
  EXPECT_EQ(Find<QSpinBox>("edtRows").value(), 7);
  // The expected top gap equals (297 − 7 × 38.1) / 2 = 15.15 mm.
  EXPECT_NEAR(Find<MmEdit>("edtPageTopGap").value(), 15.15, 0.005);
  // A roll's paper is the label (on a PDF file, so with or without printers).
  window.Printers().SetPdfOutput(QString::fromStdString(dir_.File("out.pdf")));
  StockPicker& picker = *window.findChild<StockPicker*>();
  ASSERT_TRUE(picker.Choose(QStringLiteral("Roll-100x150")));
  PrinterService& printers = window.Printers();
  // Paper sizes are held in whole points (1/72 in ≈ 0.353 mm), so a tolerance of 0.36 mm allows
  // one point of rounding.
  EXPECT_NEAR(MmOf(printers.PaperWidth(), printers.DpiX()), 100, 0.36);  // whole points
  EXPECT_NEAR(MmOf(printers.PaperHeight(), printers.DpiY()), 150, 0.36);
  EXPECT_EQ(Find<QSpinBox>("edtRows").value(), 1);
  // An unknown stock name is reported as false.
  EXPECT_FALSE(picker.Choose(QStringLiteral("No-Such-Stock")));
}

TEST_F(StockPickerTest, OwnStocksAreSavedBesideThePrinterSettings) {
  Tfrm_Main& window = OpenWindow();
  StockPicker& picker = *window.findChild<StockPicker*>();
  ASSERT_TRUE(picker.Choose(QStringLiteral("Avery-L7163")));
  window.Store().SetPageTopGap(20);
  // The section name is written in GBK with CRLF line endings, as the two searches below expect.
  EXPECT_TRUE(picker.SaveOwnStock(QStringLiteral("我的标签")));
  const std::string saved = TempDir::Read(dir_.File("stocks.ini"));
  EXPECT_NE(saved.find("[" + GBK("我的标签") + "]\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("MarginTop=20\r\n"), std::string::npos);
  EXPECT_GE(Find<QComboBox>("cbbLabelStock").findText(QStringLiteral("我的标签")), 0);

  // Its layout comes back when it is chosen again.
  ASSERT_TRUE(picker.Choose(QStringLiteral("Avery-L7160")));
  // Choosing another stock first ensures that the values checked next come from the saved stock
  // and not from what was left in place.
  ASSERT_TRUE(picker.Choose(QStringLiteral("我的标签")));
  EXPECT_DOUBLE_EQ(window.Store().PageTopGap(), 20);
  // 99.1 is the label width of the stock chosen before saving, which shows the whole layout was
  // stored and not just the top gap.
  EXPECT_DOUBLE_EQ(window.Store().LabelWidth(), 99.1);

  // What cannot be a stock is refused with the reason shown.
  struct Case {
    QString name;
    int rows;
    double top;
  };
  // Each case must be refused: rows 0 means as many as fit, and 40 + 266.7 = 306.7 mm overruns the
  // 297 mm page.
  const Case refused[] = {
      {QStringLiteral("a[b]"), 7, 15},      // not a section name
      {QStringLiteral("as many"), 0, 15},   // rows as many as fit
      {QStringLiteral("too low"), 7, 40},   // 40 + 7 x 38.1 > 297
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name.toStdString());
    window.Store().SetRows(c.rows);
    window.Store().SetPageTopGap(c.top);
    EXPECT_FALSE(picker.SaveOwnStock(c.name));
    EXPECT_FALSE(Find<QLabel>("lblStockWarnings").text().isEmpty());
  }
  // After all the refusals the file is identical byte for byte, so a refusal writes nothing.
  EXPECT_EQ(TempDir::Read(dir_.File("stocks.ini")), saved);
}

TEST_F(StockPickerTest, SettingsWindowShowsEveryFieldAndKeepsWhatTheFileHeld) {
  OpenWindow();
  dir_.Write("printers.ini", "[Label]\r\nOffsetXMm=1.5\r\nScalePercent=300\r\nLanguage=TSPL\r\nLanguageDpi=300\r\n"
                             "BarWidthReduction=2\r\nVendorKey=x\r\n[Other]\r\nOffsetYMm=3\r\n");
  QPrinter printer;
  PrinterSettingsDialog dialog(QStringLiteral("Label"), printer);
  const TPrinterSettings shown = dialog.Settings();
  EXPECT_DOUBLE_EQ(shown.OffsetXMm, 1.5);
  EXPECT_DOUBLE_EQ(shown.ScalePercent, 100);  // 300 was left out
  EXPECT_EQ(shown.Language, PrinterLanguage::Tspl);
  EXPECT_EQ(shown.LanguageDpi, 300);
  EXPECT_EQ(shown.BarWidthReduction, 2);
  EXPECT_TRUE(dialog.findChild<QLabel*>("lblSettingsProblems")->text().contains(QStringLiteral("第 3 行")));
  EXPECT_EQ(dialog.findChild<QComboBox*>("cbbPrinterLanguage")->count(), 3);
  EXPECT_EQ(dialog.findChild<QComboBox*>("cbbLanguageDpi")->count(), 3);

  // Measured: cross at 51.5 / 48 mm, square 98 mm: the window computes the calibration.
  dialog.findChild<QDoubleSpinBox*>("edtCrossX")->setValue(51.5);
  dialog.findChild<QDoubleSpinBox*>("edtCrossY")->setValue(48);
  dialog.findChild<QDoubleSpinBox*>("edtSquareWidth")->setValue(98);
  dialog.findChild<QDoubleSpinBox*>("edtSquareHeight")->setValue(98);
  // The square should measure 100 mm and the cross should sit at 50 mm. Scale = 100 / 0.98 ≈
  // 102.04 %, offset X = 50 − 51.5 / 0.98 ≈ −2.55 mm and offset Y = 50 − 48 / 0.98 ≈ 1.02 mm.
  dialog.findChild<QAbstractButton*>("btnTakeMeasurement")->click();
  const TPrinterSettings taken = dialog.Settings();
  EXPECT_NEAR(taken.ScalePercent, 100 / 0.98, 0.01);
  EXPECT_NEAR(taken.OffsetXMm, 50 - 51.5 / 0.98, 0.01);
  EXPECT_NEAR(taken.OffsetYMm, 50 - 48 / 0.98, 0.01);
  EXPECT_EQ(taken.LanguageDpi, 300);
  ASSERT_TRUE(dialog.Save());

  const std::string written = TempDir::Read(dir_.File("printers.ini"));
  // Unknown keys stay in place after the rewritten known ones, and the other section is copied
  // unchanged.
  EXPECT_NE(written.find("BarWidthReduction=2\r\nVendorKey=x\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\r\n[Other]\r\nOffsetYMm=3\r\n"), std::string::npos) << written;
  const TPrinterSettings read = TPrinterSettingsFile::Load(dir_.File("printers.ini")).Of("Label");
  EXPECT_NEAR(read.ScalePercent, taken.ScalePercent, 1e-9);
  EXPECT_NEAR(read.OffsetXMm, taken.OffsetXMm, 1e-9);

  // A square measured far beyond what calibration can mend changes nothing.
  dialog.findChild<QDoubleSpinBox*>("edtSquareWidth")->setValue(80);
  dialog.findChild<QDoubleSpinBox*>("edtSquareHeight")->setValue(80);
  // A square measured at 80 mm leaves the settings equal to the previous calibration and puts a
  // reason on the problems label.
  dialog.TakeMeasurement();
  EXPECT_EQ(dialog.Settings(), taken);
  EXPECT_FALSE(dialog.findChild<QLabel*>("lblSettingsProblems")->text().isEmpty());
}

TEST_F(StockPickerTest, CalibrationPageIsPrintedWhereItsMarksBelong) {
  const std::string pdf = dir_.File("calibration.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_TRUE(PrintCalibrationPage(printer));
  const std::string png = dir_.File("page");
  // -singlefile writes page.pgm with no page-number suffix. The test fails if pdftoppm is missing
  // or exits with an error.
  ASSERT_EQ(std::system(("pdftoppm -r 300 -gray -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  const QImage page(QString::fromStdString(png + ".pgm"));
  ASSERT_FALSE(page.isNull());
  // Dark within a dot of the place: the lines are 0.1 mm wide.
  const auto dark = [&](double x_mm, double y_mm) {
    // Converts millimetres to 300-dpi pixels, for example 80 mm → 944.9 → 945. The 3 × 3 search
    // covers a 0.1 mm line, which is about 1.2 dots wide.
    const int x = std::lround(x_mm * 300 / 25.4), y = std::lround(y_mm * 300 / 25.4);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (qGray(page.pixel(x + dx, y + dy)) < 128) return true;
    return false;
  };
  struct Mark {
    double x, y;
    bool dark;
  };
  // The square's sides lie at 30 and 130 mm and must be white 1 mm outside. The cross arms pass
  // through 50, 45 and 45, 50 but not 52, 52. Ruler ticks sit at 100 mm on the top and left edges,
  // with white 0.5 mm beside them.
  const Mark marks[] = {
      {30, 80, true},   {130, 80, true},  {80, 30, true},  {80, 130, true},  // the square's sides
      {29, 80, false},  {131, 80, false}, {80, 29, false}, {80, 131, false},
      {50, 45, true},   {45, 50, true},   {50, 50, true},  {52, 52, false},  // the cross at 50, 50
      {100, 1, true},   {100.5, 1, false}, {1, 100, true}, {1, 100.5, false},  // the rulers
  };
  for (const Mark& m : marks) EXPECT_EQ(dark(m.x, m.y), m.dark) << m.x << ", " << m.y;
}

}  // namespace
}  // namespace tagpress::testing
