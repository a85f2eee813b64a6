#include "app/app_paths.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/text_codec.h"
#include "template/barcode_file.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

std::string TemplateBytes(double label_width) {
  TempDir dir;
  TBarcodeFile store;
  store.SetLabelWidth(label_width);
  store.SaveToFile(dir.File("t.bcf"));
  return TempDir::Read(dir.File("t.bcf"));
}

// What start-up makes of the working template: a damaged one is copied
// beside it before the exit writes over it, and the user is told.
TEST(LoadWorkingTemplate, KeepsADamagedWorkingTemplateBesideIt) {
  const std::string good = TemplateBytes(50);
  const std::string with_nul = good.substr(0, 40) + std::string(1, '\0') + good.substr(40);
  std::string random_bytes;
  for (int i = 0; i < 1000; ++i) random_bytes += static_cast<char>((i * 7919) % 251);
  struct Case {
    std::string bytes;  // empty: no working template
    bool kept;
    double label_width;  // what the store shows afterwards
  };
  const Case cases[] = {
      /* 0 */ {"", false, 40},
      /* 1 */ {good, false, 50},
      /* 2 */ {with_nul, true, 40},        // read up to the NUL, the rest takes defaults
      /* 3 */ {random_bytes, true, 40},    // refused: the store keeps its design
      /* 4 */ {good + "X=\xFF\r\n", true, 50},  // undecodable bytes
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    TempDir dir;
    const std::string path = dir.File("Default.bct");
    if (!c.bytes.empty()) dir.Write("Default.bct", c.bytes);
    TBarcodeFile store;
    const WorkingTemplateStart start = LoadWorkingTemplate(store, path);
    EXPECT_TRUE(start.MayWriteOver);
    EXPECT_DOUBLE_EQ(store.LabelWidth(), c.label_width);
    EXPECT_EQ(std::filesystem::exists(DamagedCopyPath(path)), c.kept);
    if (!c.kept) {
      EXPECT_EQ(start.Report, "");
      continue;
    }
    EXPECT_EQ(TempDir::Read(DamagedCopyPath(path)), c.bytes);
    EXPECT_EQ(TempDir::Read(path), c.bytes);  // nothing written over yet
    const std::string report = GbkToUtf8(start.Report);
    EXPECT_NE(report.find(path + "\""), std::string::npos) << report;
    EXPECT_NE(report.find(path + ".damaged"), std::string::npos) << report;
  }
}

TEST(LoadWorkingTemplate, ADamagedTemplateThatCannotBeKeptIsNotWrittenOver) {
  TempDir dir;
  const std::string path = dir.Write("Default.bct", std::string("BarHeight=3\r\n\0rest", 18));
  // Something that is no file is in the way of the copy.
  std::filesystem::create_directory(DamagedCopyPath(path));
  dir.Write("Default.bct.damaged/inside", "x");
  TBarcodeFile store;
  const WorkingTemplateStart start = LoadWorkingTemplate(store, path);
  EXPECT_FALSE(start.MayWriteOver);
  EXPECT_NE(GbkToUtf8(start.Report).find("不会覆盖"), std::string::npos);
  EXPECT_DOUBLE_EQ(store.BarHeight(), 3);
}

TEST(LoadWorkingTemplate, RemovesStaleTemporariesOfInterruptedSaves) {
  TempDir dir;
  const std::string path = dir.Write("Default.bct", TemplateBytes(45));
  const std::string stale = dir.Write(".Default.bct.tmp0123456789abcdef", "half");
  const std::string fresh = dir.Write(".Default.bct.tmp1123456789abcdef", "half");
  const time_t old = ::time(nullptr) - kStaleTemporarySeconds - 10;
  const struct timeval times[2] = {{old, 0}, {old, 0}};
  ASSERT_EQ(::utimes(stale.c_str(), times), 0);
  TBarcodeFile store;
  EXPECT_EQ(LoadWorkingTemplate(store, path).Report, "");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_DOUBLE_EQ(store.LabelWidth(), 45);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A portable program keeps its working template beside itself; an installed
// one (bin/ beside share/tagpress/) never writes below its prefix, even when
// its folder is writable (root), and uses the XDG folder instead.
TEST(WorkingDirOf, BesideAPortableProgramInTheXdgFolderForAnInstalledOne) {
  TempDir dir;
  const ScopedEnv no_home("TAGPRESS_HOME", nullptr);
  const ScopedEnv xdg("XDG_CONFIG_HOME", dir.File("config").c_str());
  const std::string portable = dir.File("portable");
  const std::string installed_bin = dir.File("usr/bin");
  std::filesystem::create_directories(portable);
  std::filesystem::create_directories(installed_bin);
  std::filesystem::create_directories(dir.File("usr/share/tagpress"));

  EXPECT_FALSE(IsInstalledProgramDir(portable));
  EXPECT_TRUE(IsInstalledProgramDir(installed_bin));
  EXPECT_EQ(WorkingDirOf(portable), portable);
  EXPECT_EQ(WorkingDirOf(installed_bin), dir.File("config/tagpress"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("config/tagpress")));
  EXPECT_TRUE(std::filesystem::is_empty(installed_bin));
}

}  // namespace
}  // namespace tagpress
