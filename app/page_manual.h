#pragma once
// The chapter of the manual that describes each work page of the main
// window: what F1 and the manual command open on that page.

#include <QString>

namespace tagpress {

// The manual page (a file of the help folder, with "#anchor" where the
// chapter is a part of a file) for the work page `page` (a WorkPage); the
// manual's index for any other.
QString ManualChapterOf(int page);

}  // namespace tagpress
