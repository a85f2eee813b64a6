#pragma once
// Where the program keeps its files.

#include <string>

namespace tagpress {

class TBarcodeFile;

// The folder of the executable.
std::string AppDir();

// The folder of the working template Default.bct: $TAGPRESS_HOME when set,
// else the folder of the executable when it is writable and not an installed
// program's, else $XDG_CONFIG_HOME/tagpress (default ~/.config/tagpress),
// created on demand.
std::string WorkingDir();

// WorkingDir() for an executable in `app_dir`.
std::string WorkingDirOf(const std::string& app_dir);

// True when `app_dir` is the bin/ folder of an installed program, beside the
// installed data in ../share/tagpress/: nothing is ever written there, even
// by a user who may.
bool IsInstalledProgramDir(const std::string& app_dir);

// The path of the working template, Default.bct in WorkingDir().
std::string WorkingTemplatePath();

// Where a damaged working template is kept: Default.bct.damaged beside it.
std::string DamagedCopyPath(const std::string& working_template);

// Saves interrupted by a kill leave temporaries; those untouched for this
// long belong to no save under way.
inline constexpr int kStaleTemporarySeconds = 60;

// What became of the working template at start.
struct WorkingTemplateStart {
  // GBK; empty when all went well, else what the user must be told.
  std::string Report;
  // False when a damaged working template could not be kept: it must then
  // not be written over.
  bool MayWriteOver = true;
};

// Loads the working template at `path` into the store when it exists, after
// removing the stale temporaries of interrupted saves beside it. A file that
// was read only in part, or could not be read or taken at all, is first
// copied to DamagedCopyPath, since the working template is written over at
// exit. Never throws: every failure goes into the report.
WorkingTemplateStart LoadWorkingTemplate(TBarcodeFile& store, const std::string& path);

}  // namespace tagpress
