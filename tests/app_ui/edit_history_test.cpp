// Undo and redo of the design, the keyboard in the label texts, the mark of
// unsaved changes in the caption and the recent-files list.
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoGroup>
#include <QUndoStack>
#include <filesystem>

#include "app/color_combo.h"
#include "app/mm_edit.h"
#include "app/recent_files.h"
#include "app/template_history.h"
#include "data/ui/data_page.h"
#include "data/ui/record_grid.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

class EditHistoryTest : public WindowTest {
 protected:
  // Lets the window close the step of the event just handled, as the event
  // loop does after every user action.
  static void FinishEvent() { QCoreApplication::processEvents(); }

  // Goes through the window's undo action, the same path as the menu and Ctrl+Z, so it acts on
  // whichever stack the window's undo group has active at the time.
  void Undo() { window_->EditActions().ActionUndo->trigger(); }
  void Redo() { window_->EditActions().ActionRedo->trigger(); }
  // Counts only the design's stack, not the data page's. QUndoStack::count also includes commands
  // that were undone and can be redone, so an Undo leaves this number unchanged.
  int Steps() { return window_->DesignHistory().Stack().count(); }

  // The template's bytes as a file holds them.
  std::string TemplateBytes() {
    // Each call overwrites the same file in the temp folder. Two snapshots compare equal only if
    // every saved field matches, so a whole template is checked at once.
    const std::string path = dir_.File("bytes.bcf");
    window_->Store().SaveToFile(path);
    return TempDir::Read(path);
  }

  void Activate() {
    // Key clicks only reach the focused field once the window is active. A failed ASSERT inside
    // this void helper returns from the helper alone, not from the calling test.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // Types into the focused field one key at a time, each key its own event.
  void Type(QWidget& field, const QString& text) {
    field.setFocus();
    // toLatin1 turns any character outside Latin-1 into zero, so only ASCII text is typed here.
    // Processing events after each key makes every key its own user event, yet the tests below
    // still expect one step per field.
    for (const QChar c : text) {
      QTest::keyClick(&field, c.toLatin1());
      FinishEvent();
    }
  }

  std::string WriteTemplate(const std::string& name, const char* digits) {
    // Builds a default template with only the sample digits set, so files written by this helper
    // differ only in those digits.
    TBarcodeFile store;
    store.SetBarTextStart(digits);
    const std::string path = dir_.File(name);
    store.SaveToFile(path);
    return path;
  }

  QStringList RecentMenuPaths() {
    QStringList paths;
    // Reads the path from each entry's data rather than its text, since the text carries a
    // numbering prefix such as "&1 ". The order is the menu's order.
    for (QAction* entry : Find<QMenu>("MenuRecentFiles").actions()) paths << entry->data().toString();
    return paths;
  }
};

// The cases run in order on one window, each on top of the previous ones redone, so the history
// grows by one step per case. At the end, undoing everything must lead back to the start.
TEST_F(EditHistoryTest, EveryUserActionIsOneStepThatUndoesAndRedoesExactly) {
  Tfrm_Main& window = OpenWindow();
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case kCases[] = {
      /* 0 */ {"typed length committed", [&] { Find<MmEdit>("edtBarHeight").setValue(12.5); }},
      /* 1 */ {"list choice", [&] { Find<QComboBox>("cbbBarType").setCurrentIndex(14); }},
      /* 2 */ {"check box", [&] { Find<QCheckBox>("cbBarTextVisible").setChecked(false); }},
      /* 3 */ {"inverted check box", [&] { Find<QCheckBox>("cbHasBgColor").toggle(); }},
      /* 4 */ {"sample digits (and the serial start with them)",
               [&] { Find<QLineEdit>("edtBarTextStart").setText(QStringLiteral("6901234567892")); }},
      /* 5 */ {"upper text lines",
               [&] { Find<QPlainTextEdit>("memUpText").setPlainText(QStringLiteral("甲\n乙,丙")); }},
      /* 6 */ {"lower text emptied", [&] { Find<QPlainTextEdit>("memDownText").clear(); }},
      /* 7 */ {"font",
               [&] {
                 // The fake dialogs answer the font dialog with this font, and clicking the button
                 // applies it. The name is converted with GBK to the store's byte form.
                 TFont font;
                 font.Name = GBK("黑体");
                 font.SetSize(14);
                 font.Bold = true;
                 dialogs_->FontAnswer = font;
                 Find<QPushButton>("btnBarTextFont").click();
               }},
      /* 8 */ {"colour", [&] { Find<ColorCombo>("ccbbBarColor").SetValue(0x0000FF); }},
      /* 9 */ {"barcodes in one label", [&] { Find<QSpinBox>("edtBarNumInOne").setValue(3); }},
      /* 10 */ {"rows on the layout page", [&] { Find<QSpinBox>("edtRows").setValue(4); }},
      /* 11 */ {"header text", [&] { Find<QLineEdit>("edtPageHeaderLeft").setText(QStringLiteral("[日期]")); }},
      /* 12 */ {"stock filling the whole layout",
                [&] {
                  QComboBox& stocks = Find<QComboBox>("cbbLabelStock");
                  // The assertion needs the stock to be found at some entry other than the first.
                  // Inside the lambda, a failed ASSERT returns only from the lambda.
                  const int index = stocks.findText(QStringLiteral("Avery-L7160"));
                  ASSERT_GT(index, 0);
                  stocks.setCurrentIndex(index);
                  // setCurrentIndex alone does not send activated, which is Qt's signal for a
                  // user's pick, so it is emitted by hand here.
                  emit stocks.activated(index);
                }},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(std::to_string(i) + " " + c.name);
    const int steps = Steps();
    const std::string before = TemplateBytes();
    c.act();
    // Lets the step of the action close before steps are counted. Without it, a committed value
    // could still be open and the count would be off.
    FinishEvent();
    const std::string after = TemplateBytes();
    // ASSERT rather than EXPECT, so a case that changed nothing stops here instead of testing undo
    // of an empty step.
    ASSERT_NE(after, before);
    EXPECT_EQ(Steps(), steps + 1);  // one action, one step
    EXPECT_TRUE(window.EditActions().ActionUndo->isEnabled());
    Undo();
    // Undo must give back the exact bytes from before, not merely similar values.
    EXPECT_EQ(TemplateBytes(), before);
    EXPECT_TRUE(window.EditActions().ActionRedo->isEnabled());
    Redo();
    EXPECT_EQ(TemplateBytes(), after);
  }
  // Undoing all of them leads back to the template the window started with,
  // and the controls show what the store holds.
  while (window.EditActions().ActionUndo->isEnabled()) Undo();
  // These checks show that undo also refreshed the controls: each one shows what the store holds,
  // and the font is back to the default template's name.
  EXPECT_EQ(Find<MmEdit>("edtBarHeight").value(), window.Store().BarHeight());
  EXPECT_EQ(Find<QComboBox>("cbbBarType").currentIndex(), window.Store().BarType());
  EXPECT_EQ(Find<QPlainTextEdit>("memDownText").toPlainText(), QStringFromGbk(window.Store().DownText()));
  EXPECT_EQ(Find<QSpinBox>("edtRows").value(), window.Store().Rows());
  EXPECT_EQ(window.Store().BarTextFont().Name, TBarcodeFile().BarTextFont().Name);
  // Once the template is back where it started, no unsaved change is reported.
  EXPECT_FALSE(window.TemplateChanged());
}

TEST_F(EditHistoryTest, TypingAValueIsOneStepAndTheNextFieldStartsAnother) {
  Tfrm_Main& window = OpenWindow();
  Activate();
  const std::string start = TemplateBytes();
  // Three keys in one field leave one step, and the store follows each key as it is typed.
  Type(Find<QLineEdit>("edtBarLeftDecorate"), QStringLiteral("<<<"));
  EXPECT_EQ(window.Store().BarTextLeftDecorate(), "<<<");
  EXPECT_EQ(Steps(), 1);
  const std::string typed = TemplateBytes();
  // Typing into another field opens a second step rather than extending the first.
  Type(Find<QLineEdit>("edtBarRightDecorate"), QStringLiteral(">>"));
  EXPECT_EQ(Steps(), 2);

  // Ctrl+Z in a field undoes the design's step, not the field's own typing.
  QTest::keyClick(&Find<QLineEdit>("edtBarRightDecorate"), Qt::Key_Z, Qt::ControlModifier);
  // The first Ctrl+Z removes the right field's step: the template returns to the typed state, and
  // the field is emptied because the control follows the store.
  EXPECT_EQ(TemplateBytes(), typed);
  EXPECT_EQ(Find<QLineEdit>("edtBarRightDecorate").text(), QString());
  QTest::keyClick(&Find<QLineEdit>("edtBarRightDecorate"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TemplateBytes(), start);
  // Ctrl+Y from a different field still redoes the design's step, so the shortcut does not depend
  // on where the typing happened.
  QTest::keyClick(&Find<QLineEdit>("edtBarLeftDecorate"), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(TemplateBytes(), typed);
}

TEST_F(EditHistoryTest, ALoadedOrNewTemplateStartsAFreshHistory) {
  Tfrm_Main& window = OpenWindow();
  const std::string file = WriteTemplate("a.bcf", "111");
  struct Case {
    const char* name;
    std::function<void()> load;
  };
  // Each case is one way of replacing the template: by path, by New, or through the open dialog
  // with a prepared answer.
  const Case kCases[] = {
      {"open", [&] { window.OpenTemplateFile(file); }},
      {"new", [&] { window.ActionNewExecute(); }},
      {"open chosen in the dialog",
       [&] {
         dialogs_->FileAnswers = {QString::fromStdString(WriteTemplate("b.bcf", "222"))};
         window.ActionOpenExecute();
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A change before each load makes sure there is history to clear. Case after case runs on the
    // same window.
    Find<MmEdit>("edtLabelWidth").setValue(55);
    FinishEvent();
    ASSERT_GT(Steps(), 0);
    dialogs_->Answers = {Answer::No};  // do not save the change
    c.load();
    // After any load the stack is empty and both actions are disabled, so an earlier design can't
    // be undone into the new one.
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(window.EditActions().ActionUndo->isEnabled());
    EXPECT_FALSE(window.EditActions().ActionRedo->isEnabled());
  }
}

TEST_F(EditHistoryTest, TheDataPageUndoesItsCommandsOnTheRecords) {
  Tfrm_Main& window = OpenWindow();
  window.Records().LinesToRecords({"1", "2", "3"});
  // Switching to the data page makes the record history the active stack, so Undo and Redo act on
  // the records from here on.
  window.Pages().setCurrentIndex(kDataPage);
  EXPECT_EQ(window.UndoHistories().activeStack(), &window.Data().RecordHistory());
  window.Data().sgData()->setFocus();
  TextLines before;
  window.Records().RecordsToLines(before);
  Find<QPushButton>("btnDeleteRow").click();  // row 1 is current
  TextLines after;
  window.Records().RecordsToLines(after);
  // The records are written back as lines with two empty trailing fields.
  EXPECT_EQ(after, (TextLines{"2,,", "3,,"}));
  Undo();
  TextLines undone;
  window.Records().RecordsToLines(undone);
  EXPECT_EQ(undone, before);
  // The design's history is the other page's.
  Find<MmEdit>("edtLabelWidth").setValue(55);
  FinishEvent();
  // Undoing before the width change put a deletion on the redo side. Because the data page is
  // still current, Redo re-applies that deletion and leaves the new width alone.
  Redo();
  TextLines redone;
  window.Records().RecordsToLines(redone);
  EXPECT_EQ(redone, after);
  EXPECT_DOUBLE_EQ(window.Store().LabelWidth(), 55);
  // Back on the design page, the design's stack is active again and Undo returns the width to the
  // default template's.
  window.Pages().setCurrentIndex(kDesignPage);
  Undo();
  EXPECT_DOUBLE_EQ(window.Store().LabelWidth(), TBarcodeFile().LabelWidth());
}

TEST_F(EditHistoryTest, TabInTheLabelTextsMovesToTheNextControl) {
  Tfrm_Main& window = OpenWindow();
  Activate();
  for (const char* name : {"memUpText", "memDownText"}) {
    SCOPED_TRACE(name);
    auto& memo = Find<QPlainTextEdit>(name);
    const QString text = memo.toPlainText();
    memo.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &memo);
    // The Tab key must move the focus on without inserting a tab and without changing the text.
    QTest::keyClick(&memo, Qt::Key_Tab);
    EXPECT_EQ(memo.toPlainText(), text);
    EXPECT_NE(QApplication::focusWidget(), &memo);
    EXPECT_FALSE(memo.toPlainText().contains(QLatin1Char('\t')));
  }
  (void)window;
}

TEST_F(EditHistoryTest, TheCaptionMarksUnsavedChangesUntilSavedOrUndone) {
  Tfrm_Main& window = OpenWindow();
  const std::string file = WriteTemplate("mark.bcf", "1");
  window.OpenTemplateFile(file);
  const QString clean = window.windowTitle();
  EXPECT_FALSE(clean.endsWith(QLatin1Char('*')));

  // The mark appears at once, even before the step is closed by processing events.
  Find<MmEdit>("edtBarHeight").setValue(20);
  EXPECT_EQ(window.windowTitle(), clean + QLatin1Char('*'));
  FinishEvent();
  Undo();  // back to the file as it is
  // The mark depends on matching the state last saved or loaded, not on whether any history
  // exists.
  EXPECT_EQ(window.windowTitle(), clean);
  Redo();
  EXPECT_EQ(window.windowTitle(), clean + QLatin1Char('*'));

  dialogs_->FileAnswers = {QString::fromStdString(file)};
  // Saving moves the clean point to the redone state. From there, undo marks the caption and redo
  // clears it.
  window.ActionSaveExecute();
  EXPECT_EQ(window.windowTitle(), clean);
  Undo();  // away from what was saved
  EXPECT_EQ(window.windowTitle(), clean + QLatin1Char('*'));
  Redo();
  EXPECT_EQ(window.windowTitle(), clean);
}

TEST_F(EditHistoryTest, RecentFilesNewestFirstAtMostEightAndKeptAcrossARestart) {
  Tfrm_Main& window = OpenWindow();
  std::vector<QString> files;
  // Opens ten files in turn; only the eight newest stay in the list.
  for (int i = 1; i <= 10; ++i) {
    const std::string path = WriteTemplate("t" + std::to_string(i) + ".bcf", "1");
    files.push_back(QString::fromStdString(path));
    window.OpenTemplateFile(path);
  }
  // The two oldest, files[0] and files[1], have fallen out.
  const QStringList newest = {files[9], files[8], files[7], files[6], files[5], files[4], files[3], files[2]};
  EXPECT_EQ(RecentMenuPaths(), newest);
  window.OpenTemplateFile(files[4].toStdString());  // again: moves to the front, once
  const QStringList reordered = {files[4], files[9], files[8], files[7], files[6], files[5], files[3], files[2]};
  EXPECT_EQ(RecentMenuPaths(), reordered);
  // Entries are numbered with an accelerator, starting at "&1", followed by the full path.
  EXPECT_EQ(Find<QMenu>("MenuRecentFiles").actions().first()->text(), QStringLiteral("&1 ") + files[4]);

  // The list survives closing and reopening the window, so it is kept outside the window.
  CloseWindow();
  OpenWindow();
  EXPECT_EQ(RecentMenuPaths(), reordered);
}

TEST_F(EditHistoryTest, ARecentFileOpensAsOpenDoesAndAMissingOneIsDropped) {
  Tfrm_Main& window = OpenWindow();
  const std::string first = WriteTemplate("first.bcf", "111");
  const std::string second = WriteTemplate("second.bcf", "222");
  window.OpenTemplateFile(first);
  window.OpenTemplateFile(second);
  // An unsaved change, so picking a recent file must ask about saving first, as Open does.
  Find<MmEdit>("edtBarHeight").setValue(20);

  dialogs_->Answers = {Answer::No};
  // The second entry is the older file, first. Answering No drops the change without saving.
  Find<QMenu>("MenuRecentFiles").findChild<QAction*>("RecentFile2")->trigger();
  EXPECT_EQ(dialogs_->Last("yes-no-cancel").Text, QStringLiteral("保存对模板的修改吗？"));
  EXPECT_EQ(window.Store().FileName, first);
  EXPECT_EQ(window.Store().BarTextStart(), "111");
  // The file just opened moves to the front of the list.
  EXPECT_EQ(RecentMenuPaths(), (QStringList{QString::fromStdString(first), QString::fromStdString(second)}));

  std::filesystem::remove(second);
  // Now the second entry is the deleted file. It is not opened: an information message names it,
  // the current template stays, and the entry is dropped.
  Find<QMenu>("MenuRecentFiles").findChild<QAction*>("RecentFile2")->trigger();
  EXPECT_EQ(dialogs_->Last("information").Caption, QStringLiteral("提示"));
  EXPECT_TRUE(dialogs_->Last("information").Text.contains(QString::fromStdString(second)));
  EXPECT_EQ(window.Store().FileName, first);
  EXPECT_EQ(RecentMenuPaths(), QStringList{QString::fromStdString(first)});
  // The settings file holds the shortened list too, not only the menu.
  EXPECT_EQ(RecentFiles(QString::fromStdString(dir_.File("settings.ini"))).Paths(),
            QStringList{QString::fromStdString(first)});
}

}  // namespace
}  // namespace tagpress::testing
