/*
 * Tests the help window, the news page, the tip window and the lookup of the manual's folder,
 * mostly against small HTML pages that SetUp writes into a temporary folder. For the help window
 * the tests check that a missing or empty page name falls back to index.htm, that the toolbar
 * moves through the browser's history, that the questions page loads only once its tab is chosen,
 * and that closing hides the window. The HelpDirOf test builds its own layout of folders to see
 * which candidate folder wins.
 */
#include "info/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <filesystem>

#include "info/help_dir.h"
#include "info/news_page.h"
#include "info/tip_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_application.h"

namespace tagpress {
namespace {

class HelpWindowTest : public ::testing::Test {
 protected:
  // Each test gets the same four pages. help_dir ends in a slash because the window and the news
  // page are given this folder, and the test expects page names to be appended to it.
  void SetUp() override {
    test_support::EnsureWidgetApplication();
    dir.Write("index.htm", "<html><body><h1>index</h1><a href=\"page.htm\">page</a></body></html>");
    dir.Write("page.htm", "<html><body><h1>page</h1></body></html>");
    dir.Write("faq.htm", "<html><body><h1>faq</h1></body></html>");
    dir.Write("news.htm", "<html><body><h1>news</h1></body></html>");
    help_dir = QString::fromStdString(dir.path().string()) + "/";
  }

  // Only the file name is compared, so the random path of the temporary folder never enters an
  // expectation.
  QString FileOf(const QTextBrowser* view) const { return view->source().fileName(); }

  testing::TempDir dir;
  QString help_dir;
};

TEST_F(HelpWindowTest, ShowHelpFallsBackToTheIndex) {
  Tfrm_Help help(help_dir);
  EXPECT_EQ(help.windowTitle(), QStringLiteral("帮助您解决问题..."));
  struct Case {
    const char* page;
    const char* shown;
  };
  // Case 1 names a page that does not exist and case 2 names none; in both, ShowHelp shows
  // index.htm instead.
  static const Case kCases[] = {
      /* 0 */ {"page.htm", "page.htm"},
      /* 1 */ {"missing.htm", "index.htm"},
      /* 2 */ {"", "index.htm"},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    // Tab 1 is chosen before each call, so each case also checks that ShowHelp switches back to
    // the tab holding wbHelp.
    help.pcPage()->setCurrentIndex(1);
    help.ShowHelp(QString::fromLatin1(kCases[i].page));
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.pcPage()->currentWidget(), help.wbHelp());
    EXPECT_EQ(FileOf(help.wbHelp()), kCases[i].shown);
  }
  // After the last case, which is the empty name, the index's text is checked as well, so the page
  // was really loaded and not only named as the source.
  EXPECT_TRUE(help.wbHelp()->toPlainText().contains("index"));
}

TEST_F(HelpWindowTest, ToolbarAndQuestionsPage) {
  Tfrm_Help help(help_dir);
  QStringList captions;
  // Separators are recorded as "|", so the expected list also fixes where the toolbar's groups
  // break.
  for (QAction* action : help.findChild<QToolBar*>("ToolBar1")->actions())
    captions << (action->isSeparator() ? QStringLiteral("|") : action->text());
  EXPECT_EQ(captions, (QStringList{"目录", "|", "后退", "前进", "停止", "|", "刷新", "|", "关闭"}));
  EXPECT_EQ(help.pcPage()->tabText(0), QStringLiteral("操作手册"));
  EXPECT_EQ(help.pcPage()->tabText(1), QStringLiteral("最新问答"));

  help.ShowHelp("page.htm");
  // Contents leads from page.htm to the index, and Back then returns to page.htm, which shows that
  // the browser's history is kept across ShowHelp.
  help.findChild<QAction*>("btnContents")->trigger();
  EXPECT_EQ(FileOf(help.wbHelp()), "index.htm");
  help.findChild<QAction*>("btnBack")->trigger();
  EXPECT_EQ(FileOf(help.wbHelp()), "page.htm");

  // The questions page loads when its page is first selected.
  EXPECT_TRUE(help.wbFAQ()->source().isEmpty());
  // Choosing tab 1 is what sets the questions browser's source, which was empty just before.
  help.pcPage()->setCurrentIndex(1);
  EXPECT_EQ(FileOf(help.wbFAQ()), kQuestionsPageFile);

  // "关闭" only hides the window.
  help.findChild<QAction*>("btnClose")->trigger();
  EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindowTest, NewsPageNavigatesOnRequest) {
  NewsPage news(help_dir);
  EXPECT_FALSE(news.HasLocation());
  // The news page has no location until Navigate is called, and Navigate both sets it and loads
  // the news file from help_dir.
  news.Navigate();
  EXPECT_TRUE(news.HasLocation());
  EXPECT_EQ(FileOf(news.wbNews()), kNewsPageFile);
  EXPECT_TRUE(news.wbNews()->toPlainText().contains("news"));
}

TEST(TipWindowTest, PagesAndShellText) {
  test_support::EnsureWidgetApplication();
  Tfrm_Tip tip;
  EXPECT_EQ(tip.windowTitle(), QStringLiteral("用户必看内容..."));
  EXPECT_EQ(tip.size(), QSize(585, 395));
  auto* pages = tip.findChild<QTabWidget*>("pcTip");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->tabText(0), QStringLiteral("重要说明"));
  EXPECT_EQ(pages->tabText(1), QStringLiteral("外部(Shell)调用"));
  const QStringList lines = Tfrm_Tip::ShellLines();
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[6], QStringLiteral("    <本软件主程序文件> [数据文件] [模板文件] [-p] [-d] [-h]"));
  EXPECT_EQ(lines[16], QStringLiteral("    ..\\tagpress.exe  c:\\data.csv  -p  -h"));
  EXPECT_TRUE(lines[14].isEmpty());
  EXPECT_EQ(tip.findChild<QPushButton*>("btnClose")->text(), QStringLiteral("关闭(&C)"));
}

TEST(HelpDirTest, FindsTheManualOfTheSourceTree) {
  test_support::EnsureWidgetApplication();
  // With no argument the lookup finds the manual of the source tree this test was built from.
  EXPECT_TRUE(QFileInfo::exists(HelpDir() + "index.htm"));
  EXPECT_TRUE(HelpDir().endsWith('/'));
}

// The manual beside a portable program wins; an installed program finds it
// in the data folder of its prefix (bin/../share/tagpress/Help/).
TEST(HelpDirTest, BesideTheProgramElseInTheInstalledDataFolder) {
  // The root's share/tagpress/Help/ is also the ../share/tagpress/Help/ of both portable and both,
  // so those two cases have two candidates and the folder beside the program must win.
  testing::TempDir dir;
  for (const char* page : {"portable/Help/index.htm", "usr/share/tagpress/Help/index.htm",
                           "both/Help/index.htm", "share/tagpress/Help/index.htm"}) {
    std::filesystem::create_directories((dir.path() / page).parent_path());
    dir.Write(page, "<html></html>");
  }
  // usr/bin gets no Help/ of its own, which leaves usr/share/tagpress/Help/ as its only candidate.
  std::filesystem::create_directories(dir.path() / "usr/bin");
  const std::string root = dir.path().string();
  auto help_dir_of = [](const std::string& app_dir) {
    return HelpDirOf(QString::fromStdString(app_dir)).toStdString();
  };
  EXPECT_EQ(help_dir_of(root + "/portable"), root + "/portable/Help/");
  EXPECT_EQ(help_dir_of(root + "/usr/bin"), root + "/usr/share/tagpress/Help/");
  EXPECT_EQ(help_dir_of(root + "/both"), root + "/both/Help/");  // its ../share/tagpress/Help/ also exists
}

}  // namespace
}  // namespace tagpress
