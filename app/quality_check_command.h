#pragma once
// `tagpress --check DATA-FILE TEMPLATE-FILE [--dpi=N|NxM]`: the quality rules
// measured on every record's label at the device resolution (300 dpi unless
// --dpi says otherwise), one line per warning on stdout.

#include <cstdio>

#include "app/command_line.h"

namespace tagpress {

// Returns 0 with no warning, kQualityWarningStatus with warnings, 1 on an
// error (a file that cannot be read), kBadCommandLineStatus when the files
// are not given as asked.
int RunQualityCheckCommand(const CommandLine& line, std::FILE* out, std::FILE* err);

}  // namespace tagpress
