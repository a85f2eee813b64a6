// The preview and print controls: page navigation, zoom, and the print action.
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "app/layout_page.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "print/ui/preview_box.h"
#include "print/ui/preview_controls.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

// Each test below gets a fresh window from WindowTest; the helpers build a known number of pages,
// press Print with the output sent to a PDF file, and count that file's pages with the external
// pdfinfo tool.
class PreviewTest : public WindowTest {
 protected:
  // A window whose preview gives `pages` pages of one label each.
  Tfrm_Main& WindowWithPages(int pages) {
    // A one-row, one-column grid holds one label per page, so the records "1" to "n" give exactly
    // n pages once the preview is composed; for example, pages = 3 yields the records "1", "2" and
    // "3" and three pages.
    Tfrm_Main& window = OpenWindow();
    window.Store().SetRows(1);
    window.Store().SetCols(1);
    TextLines lines;
    for (int i = 1; i <= pages; ++i) lines.push_back(std::to_string(i));
    window.Records().LinesToRecords(lines);
    window.ActionPreviewExecute();
    return window;
  }
  // Reads the preview through the fixture's window_, not through a window passed in, so it refers
  // to whichever window the fixture holds.
  PreviewBox& Box() { return window_->Layout().Preview(); }

  // Presses Print (the action of the toolbar and the menu) with the output
  // going into a PDF file, accepts the print dialog, and counts the pages
  // written; 0 when no file was written.
  int PrintIntoPdf(Tfrm_Main& window, const std::string& pdf) {
    // The old file is removed first so that a PDF left by an earlier print cannot be counted;
    // PdfPageCount gives 0 only when no file exists at all.
    std::filesystem::remove(pdf);
    window.Printers().SetPdfOutput(QString::fromStdString(pdf));
    // The print dialog is modal, so trigger() below does not return until it closes; this timer
    // ticks every 10 ms inside the dialog's event loop and accepts it once it is the active modal
    // widget, while qobject_cast yields null for any other modal window.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    answer.start(10);
    window.Actions().ActionPrint->trigger();
    // Counting happens after trigger() returns, when the dialog has been accepted and the print
    // written.
    return PdfPageCount(pdf);
  }

  // Returns 0 when there is no file, and -1 when pdfinfo does not finish within 10 s or prints no
  // "Pages:" line; otherwise it returns the number captured after that label, so output "Pages:
  // 3" gives 3.
  static int PdfPageCount(const std::string& pdf) {
    if (!FileExists(pdf)) return 0;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    if (!info.waitForFinished(10000)) return -1;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }

  // Leaves the layout page and comes back to it, as the user does.
  void ReturnToTheLayoutPage(Tfrm_Main& window) {
    // Going to the data page first matters: only a switch back onto the layout page makes the
    // window check whether its pages still match the design and the records.
    window.Pages().setCurrentIndex(kDataPage);
    window.Pages().setCurrentIndex(kLayoutPage);
  }
};

// The pixels darker than mid-grey.
QRect InkBounds(const QImage& image) {
  // In 8-bit grey each pixel is one byte, from 0 for black to 255 for white, so the test below
  // against 128 picks out dark ink.
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  QRect bounds;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x)
      if (line[x] < 128) bounds |= QRect(x, y, 1, 1);
  }
  return bounds;
}

// Same lines as WindowWithPages uses, but without composing a preview.
TextLines Numbered(int count) {
  TextLines lines;
  for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
  return lines;
}

// The guard closes any modal window that appears and records it, so a dialog opened by mistake
// cannot block the test; no dialog, no page and no composed label are expected.
TEST_F(PreviewTest, PrintBeforeAnyPreviewDoesNothing) {
  Tfrm_Main& window = OpenWindow();
  bool dialog_seen = false;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialog_seen = true;
      modal->close();
    }
  });
  guard.start(10);
  window.ActionPrintExecute();
  // 30 ms gives the 10 ms guard about three chances to see a dialog.
  QTest::qWait(30);
  EXPECT_FALSE(dialog_seen);
  EXPECT_EQ(window.Document().PageCount(), 0);
  EXPECT_EQ(ComposedLabels(), 0);
}

// The dialog's range must run from 1 to 3 and preselect all three pages; \b in the pattern stops
// "Pages: 30" from passing as 3.
TEST_F(PreviewTest, PrintDialogOffersEveryPageAndPrintsThem) {
  Tfrm_Main& window = WindowWithPages(3);
  const std::string pdf = dir_.File("dialog.pdf");
  window.Printers().SetPdfOutput(QString::fromStdString(pdf));
  int min_page = 0, max_page = 0, from_page = 0, to_page = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    min_page = dialog->minPage();
    max_page = dialog->maxPage();
    from_page = dialog->printer()->fromPage();
    to_page = dialog->printer()->toPage();
    dialog->accept();
  });
  answer.start(10);
  window.ActionPrintExecute();
  EXPECT_EQ(min_page, 1);
  EXPECT_EQ(max_page, 3);
  EXPECT_EQ(from_page, 1);
  EXPECT_EQ(to_page, 3);
  ASSERT_TRUE(FileExists(pdf));
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  ASSERT_TRUE(info.waitForFinished(10000));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
}

TEST_F(PreviewTest, PrintNeverSendsPagesOfRecordsThatAreGone) {
  Tfrm_Main& window = OpenWindow();
  // Six rows by three columns hold 18 labels, so 50 records need ceil(50 / 18) = 3 pages.
  window.Store().SetRows(6);
  window.Store().SetCols(3);
  window.Records().LinesToRecords(Numbered(50));
  window.ActionPreviewExecute();
  ASSERT_EQ(Find<QLabel>("LabelPageCount").text(), QStringLiteral("共 3 页"));

  // On the data page the list is cleared and three others come in.
  window.Records().ClearRecords();
  window.Records().LinesToRecords({"7", "8", "9"});
  // The pages go stale as soon as the records change, before the user leaves the data page.
  EXPECT_FALSE(window.PagesAreCurrent());
  ReturnToTheLayoutPage(window);
  EXPECT_EQ(dialogs_->Last("yes-no").Text, QStringLiteral("设计的条码或条码数字已被改动，是否重新刷新预览？"));
  // Only the difference is compared, so labels composed for the earlier preview do not count:
  // printing must compose the three new records, which fit one page.
  const int composed_before = ComposedLabels();
  EXPECT_EQ(PrintIntoPdf(window, dir_.File("records.pdf")), 1);
  EXPECT_EQ(ComposedLabels() - composed_before, 3);
  EXPECT_EQ(Find<QLabel>("LabelPageCount").text(), QStringLiteral("共 1 页"));
  EXPECT_TRUE(window.PagesAreCurrent());
}

TEST_F(PreviewTest, AnsweringNoToTheRefreshStillPrintsTheCurrentDesign) {
  Tfrm_Main& window = WindowWithPages(3);  // one label a page
  ASSERT_EQ(window.Document().PageCount(), 3);
  // With three rows, all three one-label records fit one page, while the preview still shows the
  // three old pages.
  window.Store().SetRows(3);  // now all three fit one page
  dialogs_->Answers = {Answer::No};
  ReturnToTheLayoutPage(window);
  ASSERT_EQ(dialogs_->Count("yes-no"), 1);
  EXPECT_EQ(window.Document().PageCount(), 3);  // the old pages stay on show
  // Although the refresh was declined, Print composes the current design: one page, and the page
  // count label follows it.
  EXPECT_EQ(PrintIntoPdf(window, dir_.File("design.pdf")), 1);
  EXPECT_EQ(Find<QLabel>("LabelPageCount").text(), QStringLiteral("共 1 页"));

  // Printing directly does the same.
  window.Store().SetRows(1);
  const std::string direct = dir_.File("direct.pdf");
  window.Printers().SetPdfOutput(QString::fromStdString(direct));
  window.DirectPrint();
  EXPECT_EQ(PdfPageCount(direct), 3);
}

TEST_F(PreviewTest, PagesThatCannotBeComposedAgainAreNotPrinted) {
  Tfrm_Main& window = WindowWithPages(2);
  // With no columns and a wide label, composing fails; Print writes no file, shows one error, and
  // leaves the pages marked stale.
  window.Store().SetCols(0);
  window.Store().SetLabelWidth(500);  // no label fits any more
  const std::string pdf = dir_.File("none.pdf");
  EXPECT_EQ(PrintIntoPdf(window, pdf), 0);
  EXPECT_EQ(dialogs_->Count("error"), 1);
  EXPECT_FALSE(window.PagesAreCurrent());
}

// 254 dots per inch: ten a millimetre.
TEST_F(PreviewTest, PreviewAndPrintPutTheLabelAtItsMarginsFromThePaperEdge) {
  // The label is a single black filled rectangle with no cut line and no headers, placed 10 mm
  // from the left and 20 mm from the top, so its ink bounds are its exact position.
  Tfrm_Main& window = OpenWindow();
  TBarcodeFile& tpl = window.Store();
  tpl.SetRows(1);
  tpl.SetCols(1);
  tpl.SetPageLeftGap(10);
  tpl.SetPageTopGap(20);
  tpl.SetPrintCutLine(false);
  tpl.SetPrintHeaderFooter(false);
  tpl.SetHasBackgroundColor(true);  // the label is one black rectangle
  tpl.SetBackgroundColor(0);
  const std::string pdf = dir_.File("label.pdf");
  window.Printers().SetPdfOutput(QString::fromStdString(pdf));
  window.ActionPreviewExecute();
  const PageDocument& document = window.Document();
  ASSERT_EQ(document.PageCount(), 1);
  // The page is the whole sheet (Qt rounds page sizes to whole points).
  EXPECT_NEAR(document.PageWidth(), 210 / 25.4 * document.DpiX(), document.DpiX() / 72.0 + 1);
  EXPECT_NEAR(document.PageHeight(), 297 / 25.4 * document.DpiY(), document.DpiY() / 72.0 + 1);

  // 2100 by 2970 pixels is A4 at 254 dpi, the same grid pdftoppm renders, so the two images can be
  // compared pixel for pixel.
  QImage shown(2100, 2970, QImage::Format_Grayscale8);
  shown.fill(Qt::white);
  {
    QPainter painter(&shown);
    // Maps the document's device pixels onto 254 dpi; a DpiX of 600, for example, gives a factor
    // of about 0.423.
    painter.scale(254.0 / document.DpiX(), 254.0 / document.DpiY());
    document.PaintPage(0, painter);
  }
  window.DirectPrint();
  const std::string prefix = dir_.File("printed");
  // pdftoppm writes the first page as prefix-1.pgm in grey at 254 dpi; any nonzero exit status
  // fails the test.
  ASSERT_EQ(std::system(("pdftoppm -r 254 -gray " + pdf + " " + prefix).c_str()), 0);
  const QRect printed = InkBounds(QImage(QString::fromStdString(prefix + "-1.pgm")));
  const QRect preview = InkBounds(shown);
  // Expected: 10 mm and 20 mm margins become 100 and 200 dots, and the 400 by 300 dot ink is a 40
  // by 30 mm label, each within one dot.
  EXPECT_NEAR(printed.left(), 100, 1);
  EXPECT_NEAR(printed.top(), 200, 1);
  EXPECT_NEAR(printed.width(), 400, 1);
  EXPECT_NEAR(printed.height(), 300, 1);
  // The preview must place each edge within one dot of the printed page.
  EXPECT_NEAR(preview.left(), printed.left(), 1);
  EXPECT_NEAR(preview.top(), printed.top(), 1);
  EXPECT_NEAR(preview.right(), printed.right(), 1);
  EXPECT_NEAR(preview.bottom(), printed.bottom(), 1);
}

TEST_F(PreviewTest, FootersOfAPdfKeepClearOfThePaperEdge) {
  Tfrm_Main& window = OpenWindow();  // the default footers: date, page of pages
  const std::string pdf = dir_.File("footers.pdf");
  window.Printers().SetPdfOutput(QString::fromStdString(pdf));
  window.ActionPreviewExecute();
  const Rect printable = window.Document().PrintableArea();
  // The PDF's printable area is inset from the sheet's edges, so footers placed inside it stay
  // clear of the paper edge.
  EXPECT_GT(printable.Left, 0);
  EXPECT_LT(printable.Bottom, window.Document().PageHeight());
  window.DirectPrint();
  const std::string prefix = dir_.File("footers");
  ASSERT_EQ(std::system(("pdftoppm -r 254 -gray " + pdf + " " + prefix).c_str()), 0);
  const QRect ink = InkBounds(QImage(QString::fromStdString(prefix + "-1.pgm")));
  // A printer marks nothing in its outer 3 mm or so.
  EXPECT_LT(ink.bottom(), 2970 - 30);
  EXPECT_LT(ink.right(), 2100 - 30);
}

TEST_F(PreviewTest, HeadersThatLeaveThePrintableAreaAreRefused) {
  Tfrm_Main& window = OpenWindow();
  window.Store().SetPrintHeaderFooter(true);
  window.Store().SetPageLeftHeader("Header");
  // A 1 mm top gap leaves no room for the header line, so the preview is refused; 12 mm is enough,
  // and the error count staying at 1 shows that no new error appeared.
  window.Store().SetPageTopGap(1);  // no room above the grid for a line of text
  window.ActionPreviewExecute();
  ASSERT_EQ(dialogs_->Count("error"), 1);
  EXPECT_EQ(dialogs_->Last("error").Text,
            QStringLiteral("页眉页脚超出打印机的可打印区域，请加大页边距或关闭“打印页眉页脚”。"));
  EXPECT_FALSE(window.PagesAreCurrent());

  window.Store().SetPageTopGap(12);
  window.ActionPreviewExecute();
  EXPECT_EQ(dialogs_->Count("error"), 1);
  EXPECT_TRUE(window.PagesAreCurrent());
}

TEST_F(PreviewTest, StartsWithWholePageAndADisabledPageEdit) {
  OpenWindow();
  EXPECT_EQ(Box().ZoomMode(), kZoomWholePage);
  EXPECT_EQ(Find<QComboBox>("cbbPrevScale").currentText(), QStringLiteral("整页"));
  EXPECT_FALSE(Find<QSpinBox>("edtPageNo").isEnabled());
  // The scale box offers ten zoom entries.
  EXPECT_EQ(Find<QComboBox>("cbbPrevScale").count(), 10);
}

TEST_F(PreviewTest, ThreePagesEnableThePageEdit) {
  Tfrm_Main& window = WindowWithPages(3);
  ASSERT_EQ(window.Document().PageCount(), 3);
  QSpinBox& page_no = Find<QSpinBox>("edtPageNo");
  EXPECT_TRUE(page_no.isEnabled());
  EXPECT_EQ(page_no.minimum(), 1);
  EXPECT_EQ(page_no.maximum(), 3);
  EXPECT_EQ(page_no.value(), 1);
  EXPECT_EQ(Find<QLabel>("LabelPageCount").text(), QStringLiteral("共 3 页"));
  EXPECT_EQ(Box().CurrentPage(), 1);

  // Selecting the text first makes the typed digit replace the value; 5 lies beyond the last page
  // of 3, so even Enter leaves page 1.
  page_no.findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(&page_no, QStringLiteral("5"));
  QTest::keyClick(&page_no, Qt::Key_Enter);
  EXPECT_EQ(Box().CurrentPage(), 1);

  page_no.findChild<QLineEdit*>()->selectAll();
  // Typing 2 turns the page without Enter, as each keystroke changes the value.
  QTest::keyClicks(&page_no, QStringLiteral("2"));
  EXPECT_EQ(Box().CurrentPage(), 2);

  // A value beyond the last page is ignored even when it reaches the handler.
  window.Layout().Controls().edtPageNoPropertiesChange(4);
  EXPECT_EQ(Box().CurrentPage(), 2);
}

TEST_F(PreviewTest, OnePageDisablesThePageEdit) {
  WindowWithPages(1);
  EXPECT_FALSE(Find<QSpinBox>("edtPageNo").isEnabled());
  EXPECT_EQ(Find<QSpinBox>("edtPageNo").value(), 1);
  EXPECT_EQ(Find<QLabel>("LabelPageCount").text(), QStringLiteral("共 1 页"));
}

// A label larger than the page on a one-cell grid is not composed: the
// preview says so instead of showing pages of labels off the paper.
TEST_F(PreviewTest, ALabelThatDoesNotFitIsRefused) {
  Tfrm_Main& window = OpenWindow();
  // A 400-wide label on a one-by-one grid fits nowhere: no page and an error.
  window.Store().SetLabelWidth(400);
  window.Store().SetRows(1);
  window.Store().SetCols(1);
  window.Records().LinesToRecords({"1", "2", "3"});
  window.ActionPreviewExecute();
  EXPECT_EQ(window.Document().PageCount(), 0);
  EXPECT_EQ(dialogs_->Last("error").Text, QStringLiteral("标签尺寸超出页面的可打印区域，页面上放不下任何标签。"));
}

TEST_F(PreviewTest, PageWidthThenPreviewShowsOneHundredPercent) {
  Tfrm_Main& window = WindowWithPages(1);
  QComboBox& scale = Find<QComboBox>("cbbPrevScale");
  // Page width is chosen before a new preview; composing again switches the mode to 100%, and the
  // combo box shows that.
  scale.setCurrentIndex(kZoomPageWidth);
  EXPECT_EQ(Box().ZoomMode(), kZoomPageWidth);
  window.ActionPreviewExecute();
  EXPECT_EQ(scale.currentText(), QStringLiteral("100%"));
  EXPECT_EQ(Box().ZoomMode(), kZoom100);
}

TEST_F(PreviewTest, ZoomModesScaleThePage) {
  WindowWithPages(1);
  PreviewBox& box = Box();
  box.SetZoomMode(kZoom100);
  // The 100% size is the reference: 50% and 200% must scale the width within one pixel, while the
  // two fit modes must stay inside the viewport.
  const QSize full = box.ScaledPageSize();
  box.SetZoomMode(kZoom50);
  EXPECT_NEAR(box.ScaledPageSize().width(), full.width() / 2, 1);
  box.SetZoomMode(kZoom200);
  EXPECT_NEAR(box.ScaledPageSize().width(), full.width() * 2, 1);
  box.SetZoomMode(kZoomPageWidth);
  EXPECT_LE(box.ScaledPageSize().width(), box.viewport()->width());
  box.SetZoomMode(kZoomWholePage);
  EXPECT_LE(box.ScaledPageSize().height(), box.viewport()->height());
  EXPECT_EQ(Find<QComboBox>("cbbPrevScale").currentIndex(), kZoomWholePage);
}

TEST_F(PreviewTest, WheelTurnsPagesWhenTheWholePageIsVisible) {
  WindowWithPages(3);
  PreviewBox& box = Box();
  box.SetZoomMode(kZoomWholePage);
  const QPointF centre = box.viewport()->rect().center();
  // An angle delta of -120 is one wheel notch towards the user; the pixel delta is empty and the
  // direction is not inverted.
  QWheelEvent down(centre, box.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(box.viewport(), &down);
  // With the whole page in view, the notch moves to the next page instead of scrolling.
  EXPECT_EQ(box.CurrentPage(), 2);
  // The page edit keeps its value when the wheel turns the page.
  EXPECT_EQ(Find<QSpinBox>("edtPageNo").value(), 1);

  // At 500% the page is larger than the viewport, so the same notch scrolls and the page stays 2.
  box.SetZoomMode(kZoom500);
  QCoreApplication::sendEvent(box.viewport(), &down);
  EXPECT_EQ(box.CurrentPage(), 2);  // scrolls instead
}

}  // namespace
}  // namespace tagpress::testing
