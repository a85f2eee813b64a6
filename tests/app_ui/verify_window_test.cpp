// The scan check in the window: the layout page's action and check box,
// the failure list with its confirmation before printing, and the quality
// warnings on the status line while designing.
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <filesystem>

#include "app/layout_page.h"
#include "app/status_bar.h"
#include "platform/text_codec.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

class VerifyWindowTest : public WindowTest {
 protected:
  // Code 39 at a fixed 2-dot module on a 30 mm label, one label a page:
  // records A001 to A005, the third one far too long for the label.
  Tfrm_Main& WindowWithRecords(bool with_long_record) {
    Tfrm_Main& window = OpenWindow();
    TBarcodeFile& store = window.Store();
    store.SetBarType(bcCode39);
    store.SetLabelWidth(30);
    store.SetLabelHeight(20);
    store.SetBarHeight(10);
    store.SetBarAutoModul(false);
    store.SetBarModul(2);
    store.SetUpText("");
    store.SetDownText("");
    store.SetRows(1);
    store.SetCols(1);
    TextLines lines = {"A001", "A002", "A003", "A004", "A005"};
    if (with_long_record) lines[2] = "LONGDATA-" + std::string(71, 'X');
    window.Records().LinesToRecords(lines);
    window.TemplateToControls();
    return window;
  }
};

TEST_F(VerifyWindowTest, TheCheckBoxKeepsItsKeyAndTheActionListsTheFailures) {
  Tfrm_Main& window = WindowWithRecords(true);
  EXPECT_FALSE(window.Store().VerifyBeforePrint());
  Find<QCheckBox>("cbVerifyBeforePrint").setChecked(true);
  EXPECT_TRUE(window.Store().VerifyBeforePrint());
  EXPECT_EQ(Find<QCheckBox>("cbVerifyBeforePrint").text(), QStringLiteral("打印前检查条码"));

  QPushButton& check = Find<QPushButton>("btnVerifyLabels");
  EXPECT_EQ(check.text(), QStringLiteral("检查条码"));
  check.click();
  const QString list = dialogs_->Last("information").Text;
  EXPECT_TRUE(list.contains(QStringLiteral("第 3 条记录"))) << list.toStdString();
  for (const char* other : {"第 1 条记录", "第 2 条记录", "第 4 条记录", "第 5 条记录"})
    EXPECT_FALSE(list.contains(QString::fromUtf8(other))) << list.toStdString();

  WindowWithRecords(false);
  Find<QPushButton>("btnVerifyLabels").click();
  EXPECT_TRUE(dialogs_->Last("information").Text.contains(QStringLiteral("失败 0 个")));
}

TEST_F(VerifyWindowTest, PrintingAfterAFailureNeedsConfirmation) {
  struct Case {
    bool verify;
    std::deque<Answer> answers;
    bool asked;
    bool printed;
  };
  const Case cases[] = {
      {false, {}, false, true},           // the check is off: printed as before
      {true, {Answer::No}, true, false},  // refused at the question
      {true, {Answer::Yes}, true, true},  // confirmed
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    Tfrm_Main& window = WindowWithRecords(true);
    window.Store().SetVerifyBeforePrint(c.verify);
    const std::string pdf = dir_.File("verify" + std::to_string(i) + ".pdf");
    window.Printers().SetPdfOutput(QString::fromStdString(pdf));
    window.ActionPreviewExecute();
    dialogs_->Answers = c.answers;
    window.DirectPrint();
    EXPECT_EQ(!dialogs_->Last("yes-no").Text.isEmpty(), c.asked);
    EXPECT_EQ(std::filesystem::exists(pdf), c.printed);
  }
}

TEST_F(VerifyWindowTest, TheStatusLineNamesTheBrokenQualityRule) {
  // EAN-13 at the current printer's resolution (300 dpi without one): one
  // dot is always under 0.264 mm, a module of 0.3 mm or more is not.
  Tfrm_Main& window = OpenWindow();
  const int wide_enough = static_cast<int>(std::ceil(0.3 * window.Printers().DpiX() / 25.4));
  window.Store().SetBarType(bcCodeEAN13);
  window.Store().SetBarHeight(25);
  window.Store().SetLabelWidth(60);
  window.Store().SetLabelHeight(40);
  window.Store().SetBarAutoModul(false);
  window.TemplateToControls();
  Find<QSpinBox>("edtBarModul").setValue(1);
  EXPECT_TRUE(window.StatusBar().PanelText(2).contains(QStringLiteral("X 尺寸")))
      << window.StatusBar().PanelText(2).toStdString();
  Find<QSpinBox>("edtBarModul").setValue(wide_enough);
  EXPECT_FALSE(window.StatusBar().PanelText(2).contains(QStringLiteral("X 尺寸")))
      << window.StatusBar().PanelText(2).toStdString();
}

}  // namespace
}  // namespace tagpress::testing
