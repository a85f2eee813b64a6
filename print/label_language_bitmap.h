#pragma once
// Image export in a printer language: a label bitmap whose saved file is the
// label in ZPL or TSPL instead of a BMP image, so the export run (file names,
// existing files, the log) serves both.

#include "print/label_language.h"
#include "render/label_bitmap.h"

namespace tagpress {

// Bitmaps made by `create` that save the label as `job` says. The file is
// written under the path the export gives, whatever its extension.
LabelBitmapFactory LabelLanguageBitmapFactory(LabelBitmapFactory create, const LabelLanguageJob& job);

}  // namespace tagpress
