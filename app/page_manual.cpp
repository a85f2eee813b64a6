/*
 * Maps a WorkPage index to its manual chapter, with a fallback to the index page.
 */
#include "app/page_manual.h"

#include <iterator>

#include "app/main_window.h"

namespace tagpress {

namespace {

// Indexed by WorkPage.
constexpr const char* kChapters[] = {
    "design.htm",      // kDesignPage
    "data.htm",        // kDataPage
    "print.htm",       // kLayoutPage
    "index.htm#news",  // kNewsPage
};
// One chapter per WorkPage value: a page added without a chapter fails the build.
static_assert(std::size(kChapters) == kNewsPage + 1);

}  // namespace

QString ManualChapterOf(int page) {
  // For example, -1 or 4 both give index.htm.
  if (page < 0 || page >= static_cast<int>(std::size(kChapters))) return QStringLiteral("index.htm");
  return QString::fromLatin1(kChapters[page]);
}

}  // namespace tagpress
