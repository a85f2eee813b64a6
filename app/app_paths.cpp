/*
 * Decides which folder holds the working template and loads that template at start. WorkingDirOf
 * returns ConfigDir() when TAGPRESS_HOME is set. Otherwise it returns the executable's folder if
 * that folder is writable and not an installed program's, and ConfigDir() if not.
 * LoadWorkingTemplate clears stale save temporaries and then loads the file. A file read only in
 * part, or not read at all, is copied aside first, because the template is written over at exit.
 */
#include "app/app_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/config_dir.h"
#include "platform/errors.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "template/barcode_file.h"

namespace tagpress {

namespace fs = std::filesystem;

std::string AppDir() {
  std::error_code error;
  // /proc/self/exe links to the running executable. When it cannot be read, the current directory
  // is used instead, and an empty string is returned if that fails too.
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path(error).string();
  return exe.parent_path().string();
}

bool IsInstalledProgramDir(const std::string& app_dir) {
  std::error_code ignored;
  return fs::is_directory(fs::path(app_dir) / ".." / "share" / "tagpress", ignored);
}

std::string WorkingDir() { return WorkingDirOf(AppDir()); }

std::string WorkingDirOf(const std::string& app_dir) {
  if (const char* home = std::getenv("TAGPRESS_HOME"); home && *home) return ConfigDir();
  // access() tests write permission for the real user. A writable folder beside ../share/tagpress
  // is still refused.
  if (::access(app_dir.c_str(), W_OK) == 0 && !IsInstalledProgramDir(app_dir)) return app_dir;
  return ConfigDir();
}

std::string WorkingTemplatePath() { return (fs::path(WorkingDir()) / "Default.bct").string(); }

std::string DamagedCopyPath(const std::string& working_template) { return working_template + ".damaged"; }

WorkingTemplateStart LoadWorkingTemplate(TBarcodeFile& store, const std::string& path) {
  RemoveStaleTemporaries(path, kStaleTemporarySeconds);
  WorkingTemplateStart start;
  if (!FileExists(path)) return start;
  bool keep = false;
  try {
    const TBarcodeFile::LoadDamage damage = store.LoadFromFile(path);
    // A partial read leaves lines the store did not hold, so the file must be kept before exit
    // overwrites it.
    keep = damage.ReadInPart();
    start.Report = damage.Reason;
  } catch (const EFileError& error) {
    // Unreadable, or no template: the defaults would replace it at exit.
    keep = true;
    start.Report = error.what();
  } catch (const std::exception& error) {
    // A bad font text: every line was read and is written back as it was.
    start.Report = error.what();
  }
  // Reached with keep false after a clean load or a bad font text: nothing is copied.
  if (!keep) return start;
  const std::string copy = DamagedCopyPath(path);
  try {
    ReplaceFileAtomically(copy, ReadFileBytes(path));
    start.Report += GBK("；原文件已另存为") + " \"" + Utf8ToGbk(copy) + "\"";
  } catch (const std::exception& error) {
    // The copy failed, so the caller must not write over the only remaining original.
    start.MayWriteOver = false;
    start.Report += GBK("；原文件无法另存，退出时不会覆盖它：") + error.what();
  }
  return start;
}

}  // namespace tagpress
