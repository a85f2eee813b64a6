// Takes the README's pictures: the main window with the bundled example on
// each of its pages (design, data, layout, news), at each window size asked
// for. Run by scripts/screenshots.sh under a virtual X server.
//
//   tagpress_screenshots EXAMPLES-FOLDER OUTPUT-FOLDER [WIDTHxHEIGHT ...]
//
// Without sizes: 1024x768 and 1600x1000. The files are named after the page
// and the width, e.g. design-page-1024.png.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

#include "app/layout_page.h"
#include "app/main_window.h"
#include "app/qt_translations.h"
#include "print/ui/preview_box.h"

namespace {

struct PageShot {
  tagpress::WorkPage page;
  const char* name;
};

constexpr PageShot kPages[] = {
    {tagpress::kDesignPage, "design-page"},
    {tagpress::kDataPage, "data-page"},
    {tagpress::kLayoutPage, "layout-page"},
    {tagpress::kNewsPage, "news-page"},
};

// "1024x768" as a size; an invalid size for anything else.
QSize ParseSize(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return {};
  return {match.captured(1).toInt(), match.captured(2).toInt()};
}

bool ShowPage(tagpress::Tfrm_Main& window, tagpress::WorkPage page) {
  window.Pages().setCurrentIndex(page);
  if (page == tagpress::kLayoutPage) {
    window.ActionPreviewExecute();
    window.Layout().Preview().SetZoomMode(tagpress::kZoomPageWidth);
  }
  QTest::qWait(300);
  return window.Pages().currentIndex() == page;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: tagpress_screenshots EXAMPLES-FOLDER OUTPUT-FOLDER [WIDTHxHEIGHT ...]\n", stderr);
    return 2;
  }
  QApplication application(argc, argv);
  tagpress::InstallQtTranslations(application);
  const QDir examples(QString::fromLocal8Bit(argv[1]));
  const QDir output(QString::fromLocal8Bit(argv[2]));
  std::vector<QSize> sizes;
  for (int i = 3; i < argc; ++i) {
    const QSize size = ParseSize(QString::fromLocal8Bit(argv[i]));
    if (!size.isValid() || size.isEmpty()) {
      std::fprintf(stderr, "not a window size (WIDTHxHEIGHT): %s\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  if (sizes.empty()) sizes = {QSize(1024, 768), QSize(1600, 1000)};
  QTemporaryDir home;  // the working template of this run goes nowhere

  tagpress::MainWindowOptions options;
  options.AppDir = home.path().toStdString();
  options.WorkingTemplatePath = home.filePath(QStringLiteral("Default.bct")).toStdString();
  tagpress::Tfrm_Main window(std::move(options));
  window.OpenTemplateFile(examples.filePath(QStringLiteral("template.bcf")).toStdString());
  window.Records().LoadDataFile(examples.filePath(QStringLiteral("data.csv")).toStdString());
  window.showNormal();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  for (const QSize& size : sizes) {
    // The whole screen of that size, as a maximised window fills it.
    window.resize(size);
    QTest::qWait(300);
    for (const PageShot& shot : kPages) {
      if (!ShowPage(window, shot.page)) {
        std::fprintf(stderr, "cannot show the page %s\n", shot.name);
        return 1;
      }
      const QString path =
          output.filePath(QStringLiteral("%1-%2.png").arg(QString::fromLatin1(shot.name)).arg(size.width()));
      // A window that cannot shrink to the screen is cut at the screen's edges, as a user sees it.
      if (window.size() != size)
        std::fprintf(stderr, "warning: on %s the window is %dx%d, not %dx%d\n", shot.name, window.width(),
                     window.height(), size.width(), size.height());
      const QPixmap picture = window.grab(QRect(QPoint(0, 0), size));
      if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
      }
      std::printf("%s\n", qPrintable(path));
    }
  }
  return 0;
}
