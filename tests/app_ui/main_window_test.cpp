// The main window's shell: pages, actions, menus, captions, the working
// template and the template file commands.
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolBar>

#include "app/mm_edit.h"
#include "app/status_bar.h"
#include "data/ui/data_page.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

using MainWindowTest = WindowTest;

// The bytes of a default template with one text key changed.
std::string TemplateWith(const char* key, const std::string& value) {
  // Returns the raw bytes of a default template with one key written as text, so a test can plant
  // them as the working template or tamper with them.
  TBarcodeFile store;
  store.WriteText(key, value);
  TempDir dir;
  store.SaveToFile(dir.File("t.bcf"));
  return TempDir::Read(dir.File("t.bcf"));
}

TEST_F(MainWindowTest, PagesActionsMenusAndStatusBar) {
  Tfrm_Main& window = OpenWindow();
  QTabWidget& pages = window.Pages();
  // Checks the four pages and their exact captions, the maximized start and the window font.
  ASSERT_EQ(pages.count(), 4);
  EXPECT_EQ(pages.tabText(0), QStringLiteral("第一步: 条码设计 "));
  EXPECT_EQ(pages.tabText(1), QStringLiteral("第二步: 准备条码数据 "));
  EXPECT_EQ(pages.tabText(2), QStringLiteral("第三步: 排版打印 "));
  EXPECT_EQ(pages.tabText(3), QStringLiteral("最新动态 "));
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(window.font().family(), QStringLiteral("宋体"));
  EXPECT_EQ(window.font().pointSize(), 9);

  const MainActions& a = window.Actions();
  EXPECT_EQ(a.ActionPreview->text(), QStringLiteral("预览(&V)"));
  EXPECT_EQ(a.ActionPreview->toolTip(), QStringLiteral("预览标签设计及排版..."));
  EXPECT_EQ(a.ActionPreview->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_EQ(a.ActionPreview->iconText(), QStringLiteral("预览"));
  EXPECT_EQ(a.ActionSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(a.ActionSaveAs->text(), QStringLiteral("另存格式为(&A)..."));
  // The manual is offered in the help menu and on the toolbar, with F1.
  EXPECT_TRUE(a.ActionHelp->isVisible());
  EXPECT_EQ(a.ActionHelp->text(), QStringLiteral("操作手册(&H)"));
  EXPECT_EQ(a.ActionHelp->shortcut(), QKeySequence(Qt::Key_F1));

  const QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("文件(&F)"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("编辑(&E)"));
  EXPECT_EQ(menus[2]->text(), QStringLiteral("操作(&O)"));
  EXPECT_EQ(menus[3]->text(), QStringLiteral("帮助(&H)"));
  const QList<QAction*> file = menus[0]->menu()->actions();
  // The File menu has eight entries. Only the positions from Save As onward are checked: the
  // recent-files submenu sits between two separators, and Quit is last.
  ASSERT_EQ(file.size(), 8);
  EXPECT_EQ(file[3], a.ActionSaveAs);
  EXPECT_TRUE(file[4]->isSeparator());
  EXPECT_EQ(file[5]->menu()->objectName(), QStringLiteral("MenuRecentFiles"));
  EXPECT_TRUE(file[6]->isSeparator());
  EXPECT_EQ(file[7], a.ActionQuit);
  const QList<QAction*> edit = menus[1]->menu()->actions();
  // The Edit menu holds only Undo and Redo, with the usual shortcuts.
  ASSERT_EQ(edit.size(), 2);
  EXPECT_EQ(edit[0]->text(), QStringLiteral("撤销"));
  EXPECT_EQ(edit[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(edit[1]->text(), QStringLiteral("重做"));
  EXPECT_EQ(edit[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(menus[3]->menu()->actions(),
            (QList<QAction*>{a.ActionHelp, a.ActionUserNeed, a.ActionAbout, a.ActionWeb}));

  auto* tool_bar = window.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  ASSERT_NE(tool_bar, nullptr);
  QStringList order;
  // Separators are recorded as "|". The expected string ends in a space, so the last toolbar entry
  // has an empty object name.
  for (QAction* action : tool_bar->actions())
    order << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  EXPECT_EQ(
      order.join(QLatin1Char(' ')),
      QStringLiteral("ActionNew ActionOpen ActionSave | ActionPreview ActionPrint ActionExportBarcode | "
                     "ActionUserNeed | ActionAbout ActionWeb | ActionQuit ActionHelp "));
  QWidget* help_button = tool_bar->widgetForAction(a.ActionHelp);
  ASSERT_NE(help_button, nullptr);
  // On the toolbar, Help shows as a visible button.
  EXPECT_TRUE(help_button->isVisible());
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblToolbarHint"))->text(),
            QStringLiteral(" 更改选项参数后，点击[预览]按钮看效果！"));

  // The hint of the control under the mouse reaches the first panel.
  QStatusTipEvent tip(QStringLiteral("条码块的高度"));
  // Sending a status-tip event to the window must put its text in panel 0.
  QCoreApplication::sendEvent(&window, &tip);
  EXPECT_EQ(window.StatusBar().PanelText(0), QStringLiteral("条码块的高度"));
  // SetStatusText writes panel 2, not panel 0.
  window.SetStatusText(GBK("正在输出"));
  EXPECT_EQ(window.StatusBar().PanelText(2), QStringLiteral("正在输出"));
}

TEST_F(MainWindowTest, CaptionAfterStartAndAfterNew) {
  Tfrm_Main& window = OpenWindow();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumo v1.6"));
  window.ActionNewExecute();
  // After New, the caption gets the marker for an unnamed new file; at start it has none.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumo v1.6 [新文件]"));
}

TEST_F(MainWindowTest, WorkingTemplateLoadedAtStartWithoutNameAndWrittenAtExit) {
  // The working template is planted before the window opens, so it is read at start-up.
  dir_.Write("Default.bct", TemplateWith("BarTextStart", "4711"));
  Tfrm_Main& window = OpenWindow();
  EXPECT_EQ(Find<QLineEdit>("edtBarTextStart").text(), QStringLiteral("4711"));
  // The working template is loaded without taking its file name, so the caption names no file.
  EXPECT_TRUE(window.Store().FileName.empty());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumo v1.6"));

  // The change reaches the working template through the control, and it is written to DefaultPath
  // when the window closes.
  Find<QLineEdit>("edtBarTextStart").setText(QStringLiteral("0815"));
  CloseWindow();
  TBarcodeFile reread;
  reread.LoadFromFile(DefaultPath());
  EXPECT_EQ(reread.BarTextStart(), "0815");
}

TEST_F(MainWindowTest, MissingWorkingTemplateShowsDefaultsAndIsWrittenAtExit) {
  Tfrm_Main& window = OpenWindow();
  // Without a working template, the controls show the store's defaults, and closing creates the
  // file.
  EXPECT_EQ(Find<QLineEdit>("edtBarTextStart").text(), QStringFromGbk(window.Store().BarTextStart()));
  CloseWindow();
  EXPECT_TRUE(FileExists(DefaultPath()));
}

TEST_F(MainWindowTest, DamagedWorkingTemplateIsReportedAndKept) {
  // The font value is malformed, so reading the working template reports an error.
  const std::string damaged = TemplateWith("UpTextFont", "Arial,x");
  dir_.Write("Default.bct", damaged);
  Tfrm_Main& window = OpenWindow();
  EXPECT_EQ(dialogs_->Count("error"), 0);  // not before the window is up
  // Reporting twice shows the error only once.
  window.ReportStartUpError();
  window.ReportStartUpError();
  EXPECT_EQ(dialogs_->Count("error"), 1);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumo v1.6"));
  CloseWindow();
  EXPECT_EQ(TempDir::Read(DefaultPath()), damaged);  // what was read is written back unchanged
}

// A working template read only up to a NUL byte is kept beside it before
// the exit writes the design over it, and the user is told once.
TEST_F(MainWindowTest, WorkingTemplateReadInPartIsKeptAsDamaged) {
  const std::string good = TemplateWith("BarTextStart", "4711");
  // The good bytes are cut just before the LabelWidth key, and a NUL and trailing bytes are
  // appended. Reading stops at the NUL: BarTextStart survives, while LabelWidth and everything
  // after it are missing.
  const std::string damaged = good.substr(0, good.find("LabelWidth")) + std::string(1, '\0') + "garbage";
  dir_.Write("Default.bct", damaged);
  Tfrm_Main& window = OpenWindow();
  EXPECT_EQ(Find<QLineEdit>("edtBarTextStart").text(), QStringLiteral("4711"));
  EXPECT_DOUBLE_EQ(window.Store().LabelWidth(), 40);  // missing: the default, not 0
  window.ReportStartUpError();
  window.ReportStartUpError();
  ASSERT_EQ(dialogs_->Count("error"), 1);
  const QString told = dialogs_->Last("error").Text;
  // The message names a line number and the path of the kept copy.
  EXPECT_TRUE(told.contains(QStringLiteral("第 20 行"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromStdString(DefaultPath() + ".damaged"))) << told.toStdString();
  CloseWindow();
  // The copy beside the file holds the damaged bytes exactly.
  EXPECT_EQ(TempDir::Read(DefaultPath() + ".damaged"), damaged);
  TBarcodeFile reread;
  // After the exit rewrites the working template, it reads in full and keeps the value that
  // survived.
  EXPECT_FALSE(reread.LoadFromFile(DefaultPath()).ReadInPart());
  EXPECT_EQ(reread.BarTextStart(), "4711");
}

// A damaged working template that cannot be kept is not written over.
TEST_F(MainWindowTest, DamagedWorkingTemplateThatCannotBeKeptStays) {
  // The explicit length keeps the NUL and what follows: 13 bytes up to and including the line
  // break, the NUL, and "rest" make 18. Without the count, the string would stop at the NUL.
  const std::string damaged = std::string("BarHeight=3\r\n\0rest", 18);
  dir_.Write("Default.bct", damaged);
  // A non-empty folder at the copy's path makes the copy impossible.
  std::filesystem::create_directory(DefaultPath() + ".damaged");  // in the way of the copy
  dir_.Write("Default.bct.damaged/inside", "x");
  Tfrm_Main& window = OpenWindow();
  window.ReportStartUpError();
  EXPECT_EQ(dialogs_->Count("error"), 1);
  CloseWindow();
  // With no copy made, the exit leaves the damaged file's bytes untouched.
  EXPECT_EQ(TempDir::Read(DefaultPath()), damaged);
}

// Opening a file that is no template says so and keeps the design shown.
TEST_F(MainWindowTest, OpeningAFileThatIsNoTemplateKeepsTheDesign) {
  Tfrm_Main& window = OpenWindow();
  const std::string named = dir_.Write("a.bcf", TemplateWith("BarTextStart", "111"));
  window.OpenTemplateFile(named);
  // Sixteen bytes with embedded NULs, hence the explicit length; they are not a template.
  const std::string junk = dir_.Write("junk.bcf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  dialogs_->FileAnswers = {QString::fromStdString(junk)};
  window.Actions().ActionOpen->trigger();
  // One error that names the file, while the store, its file name, the control and the default
  // width of 40 all stay as before.
  ASSERT_EQ(dialogs_->Count("error"), 1);
  EXPECT_TRUE(dialogs_->Last("error").Text.contains(QStringLiteral("junk.bcf")));
  EXPECT_EQ(window.Store().BarTextStart(), "111");
  EXPECT_EQ(window.Store().FileName, named);
  EXPECT_EQ(Find<QLineEdit>("edtBarTextStart").text(), QStringLiteral("111"));
  EXPECT_DOUBLE_EQ(window.Store().LabelWidth(), 40);
}

// A Default.bct opened from another folder loads its content, but the earlier name and caption
// stay.
TEST_F(MainWindowTest, DefaultBctFromAnotherFolderKeepsTheFileName) {
  Tfrm_Main& window = OpenWindow();
  const std::string named = dir_.Write("named.bcf", TemplateWith("BarTextStart", "111"));
  window.OpenTemplateFile(named);
  std::filesystem::create_directory(dir_.path() / "other");
  const std::string other = dir_.Write("other/Default.bct", TemplateWith("BarTextStart", "222"));
  window.OpenTemplateFile(other);
  EXPECT_EQ(window.Store().BarTextStart(), "222");
  EXPECT_EQ(window.Store().FileName, named);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumo v1.6 [%1]").arg(QString::fromStdString(named)));
}

TEST_F(MainWindowTest, OpenCommandLoadsAChosenFileButNotTheCurrentOneAgain) {
  Tfrm_Main& window = OpenWindow();
  const std::string named = dir_.Write("a.bcf", TemplateWith("BarTextStart", "111"));
  dialogs_->FileAnswers = {QString::fromStdString(named)};
  window.ActionOpenExecute();
  EXPECT_EQ(window.Store().FileName, named);
  // The last logged dialog shows the folder the open dialog started in, here the temp folder.
  EXPECT_EQ(dialogs_->Log.back().Text, QString::fromStdString(dir_.path().string()));  // start folder

  // The change goes straight into the store. The upper-case form of the same path counts as the
  // current file, so it is not reloaded and "999" stays.
  window.Store().SetBarTextStart("999");
  dialogs_->FileAnswers = {QString::fromStdString(named).toUpper()};
  window.ActionOpenExecute();
  EXPECT_EQ(window.Store().BarTextStart(), "999");  // the same file (letter case aside) is not reloaded
}

TEST_F(MainWindowTest, SaveOnANewTemplateWithTheDialogCancelledSavesNothing) {
  Tfrm_Main& window = OpenWindow();
  window.ActionNewExecute();
  window.Store().SetBarTextStart("1");
  // No file answer is prepared, so the save dialog counts as cancelled.
  window.ActionSaveExecute();  // no answer: cancelled
  EXPECT_TRUE(window.Store().FileName.empty());
  EXPECT_TRUE(window.Store().Modified());
  // The temp folder stays empty, so nothing at all was written.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 0);
}

TEST_F(MainWindowTest, SaveOnANewTemplateNamesIt) {
  Tfrm_Main& window = OpenWindow();
  window.ActionNewExecute();
  window.Store().SetBarTextStart("1");
  const std::string chosen = dir_.File("new.bcf");
  dialogs_->FileAnswers = {QString::fromStdString(chosen)};
  window.ActionSaveExecute();
  EXPECT_EQ(window.Store().FileName, chosen);
  EXPECT_TRUE(FileExists(chosen));
  // After naming and saving a new template, the store still reports itself modified.
  EXPECT_TRUE(window.Store().Modified());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumo v1.6 [%1]").arg(QString::fromStdString(chosen)));
}

TEST_F(MainWindowTest, SaveOnANamedTemplateWritesItsOwnFile) {
  Tfrm_Main& window = OpenWindow();
  const std::string named = dir_.Write("own.bcf", TemplateWith("BarTextStart", "1"));
  window.OpenTemplateFile(named);
  window.Store().SetBarTextStart("2");
  // The dialog answer is ready but must not be used: a named template is saved to its own file
  // without asking.
  dialogs_->FileAnswers = {QString::fromStdString(dir_.File("elsewhere.bcf"))};
  window.ActionSaveExecute();
  EXPECT_FALSE(FileExists(dir_.File("elsewhere.bcf")));
  TBarcodeFile reread;
  reread.LoadFromFile(named);
  EXPECT_EQ(reread.BarTextStart(), "2");
  EXPECT_FALSE(window.Store().Modified());
}

TEST_F(MainWindowTest, SaveAsLeavesNameCaptionAndModified) {
  Tfrm_Main& window = OpenWindow();
  const std::string named = dir_.Write("own.bcf", TemplateWith("BarTextStart", "1"));
  window.OpenTemplateFile(named);
  window.Store().SetBarTextStart("3");
  const QString caption = window.windowTitle();
  dialogs_->FileAnswers = {QString::fromStdString(dir_.File("copy.bcf"))};
  // Save As writes the copy but keeps the name, caption and modified state of the template being
  // edited.
  window.ActionSaveAsExecute();
  TBarcodeFile copy;
  copy.LoadFromFile(dir_.File("copy.bcf"));
  EXPECT_EQ(copy.BarTextStart(), "3");
  EXPECT_EQ(window.Store().FileName, named);
  EXPECT_EQ(window.windowTitle(), caption);
  EXPECT_TRUE(window.Store().Modified());
}

TEST_F(MainWindowTest, NewAsksAboutAModifiedTemplate) {
  struct Case {
    Answer answer;
    bool named;       // the template has a file
    QString save_as;  // the save dialog's answer for a new template; empty cancels
    bool reset;       // the store was reset
    bool saved;       // the template's file (or the chosen one) got the change
  };
  const Case kCases[] = {
      /* 0 */ {Answer::Cancel, true, "", false, false},
      /* 1 */ {Answer::No, true, "", true, false},
      /* 2 */ {Answer::Yes, true, "", true, true},
      /* 3 a new template asks for a name */ {Answer::Yes, false, "chosen", true, true},
      /* 4 ... and keeps the design when that is cancelled */ {Answer::Yes, false, "", false, false},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = kCases[i];
    // Each case removes the working template left by the previous close, so it starts from the
    // defaults.
    std::filesystem::remove(DefaultPath());  // each case starts from the defaults
    Tfrm_Main& window = OpenWindow();
    const std::string file = dir_.Write("m.bcf", TemplateWith("BarTextStart", "1"));
    if (c.named) {
      window.OpenTemplateFile(file);
    } else {
      window.ActionNewExecute();
      // For a new template, answering Yes opens the save dialog. Here save_as is only checked for
      // being empty, and the answer given is always the path m.bcf.
      if (!c.save_as.isEmpty()) dialogs_->FileAnswers = {QString::fromStdString(file)};
    }
    window.Store().SetBarTextStart("5");
    dialogs_->Answers = {c.answer};
    // The second New meets the change made just above, so it must ask exactly once.
    window.ActionNewExecute();
    ASSERT_EQ(dialogs_->Count("yes-no-cancel"), 1);
    EXPECT_EQ(dialogs_->Last("yes-no-cancel").Caption, QStringLiteral("保存"));
    EXPECT_EQ(dialogs_->Last("yes-no-cancel").Text, QStringLiteral("保存对模板的修改吗？"));
    // A reset store is unmodified, while a kept design is still modified.
    EXPECT_EQ(window.Store().Modified(), !c.reset);
    if (c.reset) {
      EXPECT_TRUE(window.Store().FileName.empty());
    }
    TBarcodeFile reread;
    reread.LoadFromFile(file);
    // The file holds "5" only when Yes led to a save; otherwise it keeps "1".
    EXPECT_EQ(reread.BarTextStart(), c.saved ? "5" : "1");
    CloseWindow();
  }
}

// New, Open and Exit after the width of an opened template went from 40 to 50.
TEST_F(MainWindowTest, NewOpenAndExitAskBeforeDroppingTemplateChanges) {
  enum Command { kNew, kOpen, kExit };
  struct Case {
    Command command;
    Answer answer;
    bool goes_on;  // the template was replaced or the window closed
    bool saved;    // the opened file got the new width
  };
  const Case kCases[] = {
      /* 0 */ {kNew, Answer::Cancel, false, false},  /* 1 */ {kNew, Answer::No, true, false},
      /* 2 */ {kNew, Answer::Yes, true, true},       /* 3 */ {kOpen, Answer::Cancel, false, false},
      /* 4 */ {kOpen, Answer::No, true, false},      /* 5 */ {kOpen, Answer::Yes, true, true},
      /* 6 */ {kExit, Answer::Cancel, false, false}, /* 7 */ {kExit, Answer::No, true, false},
      /* 8 */ {kExit, Answer::Yes, true, true},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = kCases[i];
    Tfrm_Main& window = OpenWindow();
    TBarcodeFile opened;
    opened.SetLabelWidth(40);
    const std::string file = dir_.File("w.bcf");
    // The opened file starts with width 40, and the change below raises it to 50 through the
    // control.
    opened.SaveToFile(file);
    const std::string other = dir_.Write("other.bcf", TemplateWith("BarTextStart", "2"));
    window.OpenTemplateFile(file);
    Find<MmEdit>("edtLabelWidth").setValue(50);
    ASSERT_EQ(window.Store().LabelWidth(), 50);

    dialogs_->Answers = {c.answer};
    // Going on is judged per command: New leaves no file name, Open takes the other file's name,
    // and Exit uses what close returns.
    bool went_on = false;
    if (c.command == kNew) {
      window.ActionNewExecute();
      went_on = window.Store().FileName.empty();
    } else if (c.command == kOpen) {
      dialogs_->FileAnswers = {QString::fromStdString(other)};
      window.ActionOpenExecute();
      went_on = window.Store().FileName == other;
    } else {
      went_on = window.close();
    }
    ASSERT_EQ(dialogs_->Count("yes-no-cancel"), 1);
    EXPECT_EQ(dialogs_->Last("yes-no-cancel").Caption, QStringLiteral("保存"));
    EXPECT_EQ(dialogs_->Last("yes-no-cancel").Text, QStringLiteral("保存对模板的修改吗？"));
    EXPECT_EQ(went_on, c.goes_on);
    if (!c.goes_on) {
      // A cancelled command leaves the changed design in place.
      EXPECT_EQ(window.Store().LabelWidth(), 50);
    }
    TBarcodeFile reread;
    reread.LoadFromFile(file);
    EXPECT_EQ(reread.LabelWidth(), c.saved ? 50 : 40);
    CloseWindow();
    // The working template is written at every exit, as before.
    TBarcodeFile working;
    working.LoadFromFile(DefaultPath());
    // The working template holds 50 only if the design still held it at close, either because the
    // command was cancelled or because it was Exit. After a New or Open that went on, the
    // replacement is written instead.
    EXPECT_EQ(working.LabelWidth() == 50, !c.goes_on || c.command == kExit);
  }
}

TEST_F(MainWindowTest, NothingIsAskedWithoutChanges) {
  Tfrm_Main& window = OpenWindow();
  const std::string file = dir_.Write("w.bcf", TemplateWith("BarTextStart", "1"));
  window.OpenTemplateFile(file);
  window.Store().SetBarTextStart("2");
  // Setting the value back makes the template count as unchanged, so the comparison is with the
  // file's content, not a change flag.
  window.Store().SetBarTextStart("1");  // back as the file has it
  EXPECT_FALSE(window.TemplateChanged());
  window.ActionNewExecute();
  // A new template changed is kept by the working template at exit.
  window.Store().SetBarTextStart("3");
  // A changed new template is not asked about at exit; no question appears anywhere in this test.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(dialogs_->Count("yes-no-cancel"), 0);
}

TEST_F(MainWindowTest, ExitAsksBeforeDroppingRecordsThatWereNeverSaved) {
  struct Case {
    Answer answer;
    bool save_chosen;  // the data file dialog gets a name
    bool closed;
    bool written;
  };
  const Case kCases[] = {
      /* 0 */ {Answer::Cancel, false, false, false},
      /* 1 */ {Answer::No, false, true, false},
      /* 2 */ {Answer::Yes, true, true, true},
      /* 3 a cancelled data file dialog keeps the window */ {Answer::Yes, false, false, false},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = kCases[i];
    Tfrm_Main& window = OpenWindow();
    const std::string data = dir_.File("records.txt");
    std::filesystem::remove(data);
    // The data page's file chooser is replaced, returning the data path or an empty string, which
    // counts as cancel.
    window.Data().ChooseFile = [&](const FileDialogRequest&) {
      return c.save_chosen ? QString::fromStdString(data) : QString();
    };
    // A serial start of 100 and a count of 3 produce three records that were never saved.
    Find<QLineEdit>("edtLSHStart").setText(QStringLiteral("100"));
    Find<QSpinBox>("edtLSHSum").setValue(3);
    Find<QPushButton>("btnProduct").click();
    ASSERT_EQ(window.Records().RecordCount(), 3);

    dialogs_->Answers = {c.answer};
    // Only No, or Yes followed by a chosen file, lets the window close. The file exists only when
    // it was chosen.
    EXPECT_EQ(window.close(), c.closed);
    ASSERT_EQ(dialogs_->Count("yes-no-cancel"), 1);
    EXPECT_EQ(dialogs_->Last("yes-no-cancel").Text, QStringLiteral("条码数据还没有保存到数据文件，是否保存？"));
    EXPECT_EQ(FileExists(data), c.written);
    CloseWindow();
  }
}

TEST_F(MainWindowTest, RecordsFromAFileAreNotAskedAbout) {
  Tfrm_Main& window = OpenWindow();
  const std::string data = dir_.Write("in.txt", "1\r\n2\r\n");
  // Records read from a file count as saved, so closing asks nothing.
  window.Records().LoadDataFile(data);  // as the command line loads them
  EXPECT_TRUE(window.close());
  EXPECT_EQ(dialogs_->Count("yes-no-cancel"), 0);
}

TEST_F(MainWindowTest, TemplateFileDialogFilterAndSuffix) {
  Tfrm_Main& window = OpenWindow();
  // In save mode the dialog adds the bcf suffix, offers two filters and starts in the given
  // folder.
  std::unique_ptr<QFileDialog> dialog(MakeTemplateFileDialog(
      &window, QString::fromStdString(dir_.path().string()), TemplateDialogMode::Save));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("bcf"));
  ASSERT_EQ(dialog->nameFilters().size(), 2);
  EXPECT_TRUE(dialog->nameFilters()[0].startsWith(QStringLiteral("条码批量打印文件(*.BCF)")));
  EXPECT_TRUE(dialog->nameFilters()[1].startsWith(QStringLiteral("所有文件")));
  EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(dir_.path().string()));
}

}  // namespace
}  // namespace tagpress::testing
