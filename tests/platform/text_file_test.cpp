#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include <filesystem>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

TEST(SplitTextLines, LineEndsAndNul) {
  struct Case {
    std::string text;
    TextLines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {std::string("\0abc", 4), {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SplitTextLines(cases[i].text), cases[i].lines);
  }
}

TEST(LineOfOffset, CountsLineEndsLikeTheReader) {
  struct Case {
    std::string text;
    size_t offset;
    size_t line;
  };
  const Case cases[] = {
      /* 0 */ {"abc", 0, 1},
      /* 1 */ {"abc", 2, 1},
      /* 2 */ {"a\r\nb", 3, 2},      // CR LF is one line end
      /* 3 */ {"a\r\nb", 2, 1},      // the LF of the pair still ends line 1
      /* 4 */ {"a\nb\rc\r\nd", 7, 4},
      /* 5 */ {"a\n\rb", 3, 3},      // LF then CR are two line ends
      /* 6 */ {"\n\n\n", 3, 4},
      /* 7 */ {"ab", 99, 1},         // past the end: the last line
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LineOfOffset(cases[i].text, cases[i].offset), cases[i].line);
    // The line the reader starts at that byte agrees.
    const std::string head = cases[i].text.substr(0, std::min(cases[i].offset, cases[i].text.size()));
    if (cases[i].offset < cases[i].text.size() && cases[i].text[cases[i].offset] != '\r' &&
        cases[i].text[cases[i].offset] != '\n') {
      EXPECT_EQ(SplitTextLines(head + "x").size(), cases[i].line);
    }
  }
}

TEST(TextFile, WritesCrLfWithoutBomAndReadsBack) {
  TempDir dir;
  const std::string file = dir.File("t.txt");
  const TextLines lines = {"BarHeight=8.00", GBK("UpText=品牌"), ""};
  WriteTextLines(file, lines);
  EXPECT_EQ(TempDir::Read(file), "BarHeight=8.00\r\n" + GBK("UpText=品牌") + "\r\n\r\n");
  EXPECT_EQ(ReadTextLines(file), lines);
}

TEST(TextFile, DataFilesInUtf8AreConvertedAndOthersKept) {
  TempDir dir;
  const std::string gbk_line = GBK("6920,苹果,单价");
  struct Case {
    std::string bytes;
    TextLines expected;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF" "6920,苹果,单价\r\n", {gbk_line}},  // byte-order mark
      {"6920,苹果,单价\n", {gbk_line}},                   // valid UTF-8 with Chinese
      {gbk_line + "\r\n", {gbk_line}},                    // GBK stays as it is
      {"\xEF\xBB\xBF" "abc", {"abc"}},
      {"plain,ascii", {"plain,ascii"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadDataFileLines(dir.Write("d" + std::to_string(i), cases[i].bytes)), cases[i].expected);
  }
}

TEST(TextFile, MissingFileNamesPathAndReason) {
  TempDir dir;
  const std::string missing = dir.File("missing.bcf");
  try {
    ReadTextLines(missing);
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.Path(), missing);
    EXPECT_NE(std::string(e.what()).find("missing.bcf"), std::string::npos);
    EXPECT_FALSE(e.Reason().empty());
  }
  EXPECT_THROW(ReadTextLines(dir.path().string()), EFileError);  // a directory
}

TEST(AtomicReplace, ReplacesAndKeepsPermissionsWithoutLeftovers) {
  TempDir dir;
  const std::string file = dir.Write("Default.bct", "old\r\n");
  ::chmod(file.c_str(), 0640);
  ReplaceFileAtomically(file, "new\r\n");
  EXPECT_EQ(TempDir::Read(file), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(AtomicReplace, FailureLeavesOldFileAlone) {
  TempDir dir;
  // The target is a directory holding a file: the save fails and both stay.
  std::filesystem::create_directory(dir.path() / "target");
  const std::string inner = dir.Write("target/keep", "keep");
  EXPECT_THROW(ReplaceFileAtomically(dir.File("target"), "x"), EFileError);
  EXPECT_EQ(TempDir::Read(inner), "keep");
  // A folder that does not exist.
  EXPECT_THROW(ReplaceFileAtomically(dir.File("nowhere/file"), "x"), EFileError);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

// Saves killed half-way leave their temporaries; only stale ones of exactly
// our own name are removed.
TEST(AtomicReplace, StaleTemporariesOfTheFileAreRemoved) {
  TempDir dir;
  const std::string file = dir.Write("Default.bct", "keep\r\n");
  const auto aged = [&](const std::string& name, time_t seconds_ago) {
    const std::string path = dir.Write(name, "partial");
    const struct timeval times[2] = {{::time(nullptr) - seconds_ago, 0}, {::time(nullptr) - seconds_ago, 0}};
    ::utimes(path.c_str(), times);
    return path;
  };
  struct Case {
    std::string name;
    time_t seconds_ago;
    bool removed;
  };
  const Case cases[] = {
      /* 0 */ {".Default.bct.tmp0123456789abcdef", 120, true},
      /* 1 */ {".Default.bct.tmpfedcba9876543210", 3600 * 24, true},
      /* 2 */ {".Default.bct.tmp00000000000000aa", 5, false},     // a save may be under way
      /* 3 */ {".Default.bct.tmp0123456789abcde", 120, false},    // one digit short
      /* 4 */ {".Default.bct.tmp0123456789abcdef0", 120, false},  // one digit more
      /* 5 */ {".Default.bct.tmp0123456789ABCDEF", 120, false},   // not our digits
      /* 6 */ {".other.bcf.tmp0123456789abcdef", 120, false},     // another file's
      /* 7 */ {"Default.bct.tmp0123456789abcdef", 120, false},
  };
  for (const Case& c : cases) aged(c.name, c.seconds_ago);
  // A link with our name is not followed and not removed.
  const std::string target = aged("target", 120);
  const std::string link = dir.File(".Default.bct.tmp1111111111111111");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  const struct timeval link_times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ASSERT_EQ(::lutimes(link.c_str(), link_times), 0);

  EXPECT_EQ(RemoveStaleTemporaries(file, 60), 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::filesystem::exists(dir.File(cases[i].name)), !cases[i].removed);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempDir::Read(target), "partial");
  EXPECT_EQ(TempDir::Read(file), "keep\r\n");
  EXPECT_EQ(RemoveStaleTemporaries(dir.File("missing/Default.bct"), 60), 0);
}

// A save killed half-way (here by the file-size limit, whose signal ends the
// process inside write) leaves its temporary; once stale it is removed.
TEST(AtomicReplace, TemporaryOfAKilledSaveIsFoundAndRemoved) {
  TempDir dir;
  const std::string file = dir.Write("Default.bct", "keep\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const struct rlimit no_core = {0, 0}, small = {1024, 1024};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::setrlimit(RLIMIT_FSIZE, &small);
    ReplaceFileAtomically(file, std::string(8192, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename() != "Default.bct") leftovers.push_back(entry.path().string());
  ASSERT_EQ(leftovers.size(), 1u);

  EXPECT_EQ(RemoveStaleTemporaries(file, 60), 0);  // too fresh: maybe a live save
  const struct timeval old_times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ::utimes(leftovers[0].c_str(), old_times);
  EXPECT_EQ(RemoveStaleTemporaries(file, 60), 1);
  EXPECT_FALSE(std::filesystem::exists(leftovers[0]));
  EXPECT_EQ(TempDir::Read(file), "keep\r\n");
}

}  // namespace
}  // namespace tagpress
