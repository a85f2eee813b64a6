// The design page's single-label preview shows what prints: the label drawn
// at the printer's resolution as the image export draws it, zoomed by the
// user; labels whose texts or bars leave the label are warned about; and
// every page shows its main controls on a 1024 x 768 screen.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/design_page.h"
#include "app/label_preview.h"
#include "app/mm_edit.h"
#include "app/status_bar.h"
#include "render/export_rows.h"
#include "render/export_run.h"
#include "render/qt/qt_label_bitmap.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

// Adds an accessor for the design page's preview, a wheel-event sender and an export helper to the
// window fixture.
class DesignPreviewTest : public WindowTest {
 protected:
  // Resets the zoom only when a window is open.
  void TearDown() override {
    // The zoom is the user's setting: leave it as the other tests expect it.
    if (window_) Preview().SetZoom(LabelPreview::kFit);
  }

  LabelPreview& Preview() { return window_->Design().Preview(); }

  // Ctrl + wheel (or the wheel alone) over the preview, one notch.
  void Wheel(int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // Sends the event at the preview's centre, with 120 units of angle delta per notch, Qt's value
    // for one wheel step.
    const QPointF centre(Preview().width() / 2.0, Preview().height() / 2.0);
    QWheelEvent event(centre, Preview().mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Preview(), &event);
  }

  // The label exported as a 24-bit BMP at the printer's resolution.
  QImage ExportedLabel() {
    // Exports the same records, store and text expander the window uses, at the printer's
    // resolution. Returns the first image file found in the folder, or a null image if there is
    // none.
    Tfrm_Main& window = *window_;
    ExportOptions options;
    options.Folder = dir_.File("images");
    options.DpiX = window.Printers().DpiX();
    options.DpiY = window.Printers().DpiY();
    TBarcode barcode;
    const ExportResult result =
        RunExport(BuildExportRows(window.Records(), window.Store(), window.TextExpander()), window.Store(),
                  barcode, options, QtLabelBitmapFactory(ExportFormat::Bmp));
    EXPECT_TRUE(result.AllExported()) << result.Error;
    for (const auto& entry : std::filesystem::directory_iterator(options.Folder))
      return QImage(QString::fromStdString(entry.path().string()));
    return {};
  }
};

// Each case changes the design, then compares the preview with the export row by row. Both are
// converted to RGB32 first, so their formats match.
TEST_F(DesignPreviewTest, ThePreviewIsTheExportAtThePrintersResolution) {
  Tfrm_Main& window = OpenWindow();
  Find<QComboBox>("cbbBarType").setCurrentIndex(bcCode128B);
  Find<QLineEdit>("edtBarTextStart").setText(QStringLiteral("690123456789"));
  Find<QPlainTextEdit>("memUpText").setPlainText(QStringLiteral("上方一行"));
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"Code 128 with an upper line", [] {}},
      {"EAN-13 with its own digit layout",
       [&] { Find<QComboBox>("cbbBarType").setCurrentIndex(bcCodeEAN13); }},
      {"a wider label", [&] { Find<MmEdit>("edtLabelWidth").setValue(63.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const QImage shown = Preview().Image().convertToFormat(QImage::Format_RGB32);
    const QImage exported = ExportedLabel().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), exported.size());
    // The preview image carries the printer's resolution in its metadata.
    EXPECT_EQ(qRound(shown.dotsPerMeterX() * 0.0254), window.Printers().DpiX());
    bool equal = true;
    for (int y = 0; y < shown.height() && equal; ++y)
      equal = std::equal(reinterpret_cast<const QRgb*>(shown.constScanLine(y)),
                         reinterpret_cast<const QRgb*>(shown.constScanLine(y)) + shown.width(),
                         reinterpret_cast<const QRgb*>(exported.constScanLine(y)));
    EXPECT_TRUE(equal);
    // Removing the folder keeps the next export from finding an older image first.
    std::filesystem::remove_all(dir_.File("images"));
  }
}

// Saving before and after a zoom change must give identical files, and the zoom must survive
// closing and reopening the window.
TEST_F(DesignPreviewTest, TheZoomIsKeptInTheUsersSettingsNotInTheTemplate) {
  Tfrm_Main& window = OpenWindow();
  EXPECT_EQ(Preview().Zoom(), LabelPreview::kFit);
  window.Store().SaveToFile(dir_.File("before.bcf"));
  auto& zoom = Find<QComboBox>("cbbPreviewZoom");
  zoom.setCurrentIndex(zoom.findText(QStringLiteral("300%")));
  // Emitted by hand, because setCurrentIndex alone does not emit activated.
  emit zoom.activated(zoom.currentIndex());
  EXPECT_EQ(Preview().Zoom(), 300);
  window.Store().SaveToFile(dir_.File("after.bcf"));
  EXPECT_EQ(TempDir::Read(dir_.File("after.bcf")), TempDir::Read(dir_.File("before.bcf")));
  CloseWindow();

  OpenWindow();
  EXPECT_EQ(Preview().Zoom(), 300);
  EXPECT_EQ(Find<QComboBox>("cbbPreviewZoom").currentText(), QStringLiteral("300%"));
  // At 300 % the label is three times its real size on the screen.
  Preview().Image();
  const QSize label = Preview().Image().size();
  // Takes the minimum width less 16 to be the label scaled to the screen. For example, a label 400
  // dots wide from a 200 dpi printer, at 300 % on a 96 dpi screen, gives 400 × 3 × 96 / 200 = 576,
  // within 1.
  EXPECT_NEAR(Preview().minimumWidth() - 16,
              label.width() * 3.0 * Preview().logicalDpiX() / window_->Printers().DpiX(), 1);
}

TEST_F(DesignPreviewTest, CtrlAndTheWheelZoomWithinTheLimits) {
  OpenWindow();
  Preview().SetZoom(200);
  // Each Ctrl notch moves the zoom 50 points: 200 to 250, then two notches down to 150.
  Wheel(1);
  EXPECT_EQ(Preview().Zoom(), 250);
  Wheel(-1);
  Wheel(-1);
  EXPECT_EQ(Preview().Zoom(), 150);
  Wheel(1, Qt::NoModifier);  // the wheel alone scrolls
  EXPECT_EQ(Preview().Zoom(), 150);
  // Twenty notches either way reach the limits and stay there; the combo then reads "100%" at the
  // minimum.
  for (int i = 0; i < 20; ++i) Wheel(1);
  EXPECT_EQ(Preview().Zoom(), LabelPreview::kMaxZoom);
  for (int i = 0; i < 20; ++i) Wheel(-1);
  EXPECT_EQ(Preview().Zoom(), LabelPreview::kMinZoom);
  EXPECT_EQ(Find<QComboBox>("cbbPreviewZoom").currentText(), QStringLiteral("100%"));
  Preview().SetZoom(5000);
  EXPECT_EQ(Preview().Zoom(), LabelPreview::kMaxZoom);
  // From "fit", the wheel goes to the next level past what the fit shows.
  Preview().SetZoom(LabelPreview::kFit);
  const double fit = Preview().ShownPercent();
  Wheel(1);
  EXPECT_GT(Preview().Zoom(), fit);
}

// The warnings appear in status panel 2. Sixty W's overflow the label's width and raise only the
// text warning. A manual bar width of 20 pushes the bars out, and turning automatic width back on
// clears the bar warning.
TEST_F(DesignPreviewTest, TextsAndBarsBeyondTheLabelAreWarnedAbout) {
  Tfrm_Main& window = OpenWindow();
  const auto status = [&window] { return window.StatusBar().PanelText(2); };
  const QString text_warning = QStringLiteral("文字超出标签");
  const QString bar_warning = QStringLiteral("条码超出标签");
  auto& up = Find<QPlainTextEdit>("memUpText");
  up.setPlainText(QStringLiteral("短"));
  EXPECT_FALSE(status().contains(text_warning)) << status().toStdString();
  up.setPlainText(QString(60, QLatin1Char('W')));
  EXPECT_TRUE(status().contains(text_warning)) << status().toStdString();
  EXPECT_FALSE(status().contains(bar_warning)) << status().toStdString();
  up.setPlainText(QStringLiteral("短"));
  EXPECT_FALSE(status().contains(text_warning)) << status().toStdString();

  Find<QCheckBox>("cbBarAutoModul").setChecked(false);
  Find<QSpinBox>("edtBarModul").setValue(20);
  EXPECT_TRUE(status().contains(bar_warning)) << status().toStdString();
  Find<QCheckBox>("cbBarAutoModul").setChecked(true);
  EXPECT_FALSE(status().contains(bar_warning)) << status().toStdString();
}

// Whether every dot of `widget` shows: inside each of its ancestors up to the
// window, scroll areas' viewports scrolled to their start included.
bool Shows(QWidget& widget) {
  // A hidden widget never counts as shown.
  if (!widget.isVisible()) return false;
  QRect area(QPoint(0, 0), widget.size());
  // Moves the rectangle into each parent's coordinates in turn, failing as soon as one ancestor
  // below the window does not contain all of it.
  for (QWidget* child = &widget; child->parentWidget() && !child->isWindow(); child = child->parentWidget()) {
    QWidget* parent = child->parentWidget();
    area.translate(child->pos());
    if (!QRect(QPoint(0, 0), parent->size()).contains(area)) return false;
  }
  return true;
}

TEST_F(DesignPreviewTest, EveryPageShowsItsMainControlsOnA1024By768Screen) {
  Tfrm_Main& window = OpenWindow();
  // Sets the size of a 1024 × 768 screen in the normal window state.
  window.showNormal();
  window.resize(1024, 768);
  struct Page {
    int index;
    std::vector<const char*> controls;
  };
  const Page pages[] = {
      {0,
       {"edtUpTextRowGap", "memUpText", "btnUpTextFont", "cbbBarType", "edtBarHeight", "cbBarAutoModul",
        "edtBarGap", "cbbBarcodeAlignment", "edtBarTextStart", "cbBarTextVisible", "btnBarTextFont",
        "memDownText", "btnDownTextFont", "edtLabelWidth", "edtLabelHeight", "edtBarNumInOne", "edtLabelLeft",
        "edtLabelTop", "cbbPreviewZoom"}},
      {1, {"edtLSHStart", "edtLSHSum", "btnProduct", "sgData", "btnImportData", "btnClearData"}},
      {2,
       {"edtPageLeftGap", "edtPageTopGap", "edtRows", "edtCols", "edtPageHeaderLeft", "edtPageFooterRight",
        "prevBox", "edtPageNo", "btnPrintSetup"}},
  };
  for (const Page& page : pages) {
    window.Pages().setCurrentIndex(page.index);
    // Lets the layout settle before the positions are read.
    QApplication::processEvents();
    for (const char* name : page.controls) {
      SCOPED_TRACE(std::to_string(page.index) + " " + name);
      QWidget& control = Find<QWidget>(name);
      // On failure, reports the control's top in window coordinates and its height.
      EXPECT_TRUE(Shows(control)) << control.mapTo(&window, QPoint(0, 0)).y() << "+" << control.height();
    }
  }
  // The preview gets a useful share of the design page.
  window.Pages().setCurrentIndex(0);
  QApplication::processEvents();
  // The preview's scroll box must show and be at least 250 × 250.
  EXPECT_TRUE(Shows(Find<QWidget>("ScrollBox1")));
  EXPECT_GE(Find<QWidget>("ScrollBox1").width(), 250);
  EXPECT_GE(Find<QWidget>("ScrollBox1").height(), 250);
}

}  // namespace
}  // namespace tagpress::testing
