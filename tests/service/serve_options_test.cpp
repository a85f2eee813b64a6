// The options of `tagpress serve` and the token file.

#include "service/serve_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "service/access_token.h"
#include "tests/support/temp_dir.h"

namespace tagpress::service {
namespace {

using tagpress::testing::TempDir;

TEST(ServeOptionsTest, ReadsOrRefusesEachOption) {
  static const struct {
    std::vector<std::string> arguments;
    bool refused;
    std::string host;
    int port;
  } kCases[] = {
      {{}, false, "127.0.0.1", 8631},
      {{"--listen=0.0.0.0:9000"}, false, "0.0.0.0", 9000},
      {{"--listen=[::1]:9001", "--no-auth"}, false, "::1", 9001},
      {{"--listen=127.0.0.2:80", "--no-auth"}, false, "127.0.0.2", 80},
      {{"--listen=localhost:8000", "--no-auth"}, false, "localhost", 8000},
      {{"--listen=0.0.0.0:9000", "--no-auth"}, true, "", 0},  // no token off loopback
      {{"--listen=192.168.1.5:9000", "--no-auth"}, true, "", 0},
      {{"--listen=9000"}, true, "", 0},
      {{"--listen=host:70000"}, true, "", 0},
      {{"--keep-days=x"}, true, "", 0},
      {{"--state="}, true, "", 0},
      {{"--bogus"}, true, "", 0},
  };
  for (const auto& c : kCases) {
    ServeOptions options;
    const std::string error = ReadServeOptions(c.arguments, options);
    const std::string name = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(!error.empty(), c.refused) << name << ": " << error;
    if (c.refused) continue;
    EXPECT_EQ(options.Host, c.host) << name;
    EXPECT_EQ(options.Port, c.port) << name;
  }
}

// Sets the variables for the whole test process, so later tests that read the defaults see these
// folders.
TEST(ServeOptionsTest, DefaultFoldersFollowTheXdgVariables) {
  ::setenv("XDG_DATA_HOME", "/data", 1);
  ::setenv("XDG_STATE_HOME", "/state", 1);
  ServeOptions options;
  ASSERT_EQ(ReadServeOptions({}, options), "");
  // Templates go under XDG_DATA_HOME, while the state folder and its token file go under
  // XDG_STATE_HOME.
  EXPECT_EQ(options.TemplatesDir, "/data/tagpress/templates");
  EXPECT_EQ(options.StateDir, "/state/tagpress");
  EXPECT_EQ(options.TokenFile, "/state/tagpress/token");
}

TEST(AccessTokenTest, MadeOnceOwnerOnlyThenRead) {
  TempDir dir;
  const std::string path = dir.File("state/token");
  // The first call creates the file and its missing "state" folder. The file is readable by its
  // owner only and holds at least 32 characters, and the second call reads back the same text.
  const AccessToken made = LoadOrCreateToken(path);
  EXPECT_TRUE(made.Created);
  EXPECT_GE(made.Text.size(), 32u);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const AccessToken read = LoadOrCreateToken(path);
  EXPECT_FALSE(read.Created);
  EXPECT_EQ(read.Text, made.Text);
}

TEST(AccessTokenTest, OnlyTheSameTokenMatches) {
  static const struct {
    const char* given;
    const char* expected;
    bool same;
  } kCases[] = {
      {"abc123", "abc123", true}, {"abc124", "abc123", false}, {"abc12", "abc123", false},
      {"abc1234", "abc123", false}, {"", "abc123", false}, {"", "", false},
  };
  // Only equal texts match. Prefixes and longer texts do not, and an empty given token never
  // matches, even an empty expected one.
  for (const auto& c : kCases) EXPECT_EQ(SameToken(c.given, c.expected), c.same) << c.given << " / " << c.expected;
}

}  // namespace
}  // namespace tagpress::service
