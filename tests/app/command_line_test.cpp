/*
 * Tests how command-line words become a run. ReadCommandLine takes the long options out of the
 * arguments, lowering their names and splitting "--name=value". It refuses unknown options and bad
 * values, and it forms the run mode and the run request. RunRequestOf turns the positional
 * arguments into a data file, a template file and switches. ReadResolution parses resolution text.
 * The last test reads the README and the manual from the source folder and checks that every long
 * option appears in them and in the usage text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

// Options leave the positional arguments in their order wherever they stand. "--NO-TEXT" is stored
// as "no-text" with the empty value, and the single-dash "-P" stays positional.
TEST(ReadCommandLine, TakesLongOptionsOut) {
  const char* argv[] = {"--export=out", "data.csv", "--NO-TEXT", "tpl.bcf", "-P"};
  CommandLine line = ReadCommandLine(5, argv);
  EXPECT_EQ(line.arguments, (ArgumentList{"data.csv", "tpl.bcf", "-P"}));
  EXPECT_EQ(line.options.at("export"), "out");
  EXPECT_EQ(line.options.at("no-text"), "");
}

TEST(RunRequestOf, FollowsThePositionsAndSwitches) {
  TempDir dir;
  const std::string data = dir.Write("data.csv", "1\r\n");
  const std::string tpl = dir.Write("template.bcf", "BarHeight=8\r\n");
  const std::string missing = dir.File("missing.csv");
  struct Case {
    ArgumentList arguments;
    bool has_arguments;
    std::optional<std::string> data_file;
    std::optional<std::string> template_file;
    bool print_now, print_dialog, hidden;
  };
  // In these rows a data file is taken only when the first argument is an existing file. A
  // template is taken only with three or more arguments, a data file and a second argument that is
  // no switch. Switches ignore letter case and may repeat.
  const Case cases[] = {
      {{}, false, std::nullopt, std::nullopt, false, false, false},
      {{data}, true, data, std::nullopt, false, false, false},
      {{data, tpl}, true, data, std::nullopt, false, false, false},  // two arguments: no template
      {{data, tpl, "-p"}, true, data, tpl, true, false, false},
      {{data, "-p", "-h"}, true, data, std::nullopt, true, false, true},
      {{"-p", data}, true, std::nullopt, std::nullopt, true, false, false},
      {{data, "-P", "-H"}, true, data, std::nullopt, true, false, true},
      {{data, "-d"}, true, data, std::nullopt, false, true, false},
      {{data, tpl, "-p", "-p", "-h", "-h"}, true, data, tpl, true, false, true},
      {{missing, tpl, "-p"}, true, std::nullopt, std::nullopt, true, false, false},
      // A second argument that stands as a template is taken even when it is
      // missing: loading refuses it instead of quietly using another design.
      {{data, missing, "-p"}, true, data, missing, true, false, false},
      {{data, "-h", tpl, "-p"}, true, data, std::nullopt, true, false, true},  // a switch is no template
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    RunRequest request = RunRequestOf(c.arguments);
    EXPECT_EQ(request.HasArguments, c.has_arguments);
    EXPECT_EQ(request.DataFile, c.data_file);
    EXPECT_EQ(request.TemplateFile, c.template_file);
    EXPECT_EQ(request.PrintNow, c.print_now);
    EXPECT_EQ(request.PrintDialog, c.print_dialog);
    EXPECT_EQ(request.Hidden, c.hidden);
  }
}

// Passes the vector's size and buffer as argc and argv. The strings are literals or owned by the
// caller for the whole call.
CommandLine Read(std::vector<const char*> argv) {
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(ReadCommandLine, RefusesOptionsItDoesNotKnowAndValuesTheyCannotTake) {
  struct Case {
    std::vector<const char*> argv;
    const char* error;  // the start of the refusal; empty: accepted
  };
  // Row 14 shows that a single dash, a bare "--" and "-" are positional. Rows 21 to 24 show that
  // --jobs takes a whole number: 4 is accepted, while 0, 257 and "2x" are refused.
  const Case cases[] = {
      /* 0 */ {{"--no-such-option"}, "unknown option --no-such-option"},
      /* 1 */ {{"data.csv", "-p", "-h", "--no-such-option"}, "unknown option"},
      /* 2 */ {{"--format=gif"}, "bad value for --format"},
      /* 3 */ {{"--dpi=abc", "--export=out", "data.csv"}, "bad value for --dpi"},
      /* 4 */ {{"--dpi=300x", "--export=out", "data.csv"}, "bad value for --dpi"},
      /* 5 */ {{"--dpi"}, "bad value for --dpi"},
      /* 6 */ {{"--export="}, "bad value for --export"},
      /* 7 */ {{"--output"}, "bad value for --output"},
      /* 8 */ {{"--summary=yes"}, "bad value: --summary takes no value"},
      /* 9 */ {{"--HELP"}, ""},
      /*10 */ {{"--dpi=203", "--export=out", "--no-text", "--numbered", "--keep-existing", "d"}, ""},
      /*11 */ {{"--dpi=200x100"}, ""},
      /*12 */ {{"--eval=", "--digits="}, ""},
      /*13 */ {{"d", "-p", "-h", "--strict", "--printer=PDF", "--output=x.pdf"}, ""},
      /*14 */ {{"-x", "--", "-"}, ""},  // not long options: positional arguments
      /*15 */ {{"--language=epl"}, "bad value for --language"},
      /*16 */ {{"d", "-p", "-h", "--language=TSPL", "--dpi=300", "--output=x.tspl"}, ""},
      /*17 */ {{"d", "-p", "-h", "--verify"}, ""},
      /*18 */ {{"d", "-p", "-h", "--verify=report"}, ""},
      /*19 */ {{"--verify=yes"}, "bad value for --verify"},
      /*20 */ {{"--check=1"}, "bad value: --check takes no value"},
      /*21 */ {{"--format=bmp1", "--jobs=4"}, ""},
      /*22 */ {{"--jobs=0"}, "bad value for --jobs"},
      /*23 */ {{"--jobs=257"}, "bad value for --jobs"},
      /*24 */ {{"--jobs=2x"}, "bad value for --jobs"},
      /*25 */ {{"--format=zpl", "--export=out", "d"}, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const CommandLine line = Read(cases[i].argv);
    // An empty expected text means the line must carry no error. Otherwise rfind with position 0
    // checks that the error begins with the expected text.
    if (*cases[i].error == 0)
      EXPECT_EQ(line.error, "");
    else
      EXPECT_EQ(line.error.rfind(cases[i].error, 0), 0u) << line.error;
  }
}

// Without --verify the mode is Off, a bare --verify refuses and --verify=report reports. --check
// selects the Check mode.
TEST(VerifyModeOf, OffRefuseOrReport) {
  EXPECT_EQ(VerifyModeOf(Read({"d", "-p", "-h"})), VerifyMode::Off);
  EXPECT_EQ(VerifyModeOf(Read({"d", "-p", "-h", "--verify"})), VerifyMode::Refuse);
  EXPECT_EQ(VerifyModeOf(Read({"d", "-p", "-h", "--verify=report"})), VerifyMode::Report);
  EXPECT_EQ(Read({"--check", "d", "t"}).mode, RunMode::Check);
  EXPECT_NE(UsageText().find("--verify[=report]"), std::string::npos);
}

TEST(ReadCommandLine, FormsTheRequestAndTheModeOnce) {
  TempDir dir;
  const std::string data = dir.Write("data.csv", "1\r\n");
  struct Case {
    std::vector<const char*> argv;
    RunMode mode;
  };
  // When several mode options are given, these rows show which one wins: help over version,
  // version over eval, eval over export, export over summary, and summary over stocks.
  const Case cases[] = {
      {{}, RunMode::Window},
      {{"--summary"}, RunMode::Summary},
      {{"--stocks"}, RunMode::Stocks},
      {{"--summary", "--stocks"}, RunMode::Summary},
      {{"--export=out", "--summary"}, RunMode::Export},
      {{"--eval=1", "--export=out"}, RunMode::Eval},
      {{"--version", "--eval=1"}, RunMode::Version},
      {{"--eval=1", "--help", "--version"}, RunMode::Help},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Read(cases[i].argv).mode, cases[i].mode);
  }
  // One read also forms the request from positional arguments mixed with options. OptionValue
  // gives the empty text for an option given without a value and nullopt for one not given.
  const CommandLine line = Read({data.c_str(), "--strict", "-P", "--output=x.pdf", "-h"});
  EXPECT_EQ(line.request.DataFile, data);
  EXPECT_TRUE(line.request.PrintNow);
  EXPECT_TRUE(line.request.Hidden);
  EXPECT_EQ(OptionValue(line, "output"), "x.pdf");
  EXPECT_EQ(OptionValue(line, "strict"), "");
  EXPECT_EQ(OptionValue(line, "printer"), std::nullopt);
}

TEST(ReadResolution, OneOrTwoWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int x, y;
  };
  // One number sets both axes, and two are split by x, X or *. A leading '+' is allowed. Empty
  // text, a missing number on either side, a fraction and a number beyond int are refused.
  const Case cases[] = {
      {"300", true, 300, 300}, {"200x100", true, 200, 100}, {"200X100", true, 200, 100},
      {"600*300", true, 600, 300}, {"+72", true, 72, 72}, {"", false, 0, 0},
      {"abc", false, 0, 0}, {"300x", false, 0, 0}, {"x300", false, 0, 0},
      {"3.5", false, 0, 0}, {"99999999999", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int x = 0, y = 0;
    EXPECT_EQ(ReadResolution(c.text, x, y), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y));
    }
  }
}

// A file that cannot be opened yields empty text, so the asserts below stop the test with one
// clear failure instead of one failure per option.
std::string SourceFile(const char* name) {
  std::ifstream in(std::string(TAGPRESS_SOURCE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The usage, the README's table and the manual's page describe every option
// the parser knows.
TEST(LongOptionTable, EveryOptionIsInTheUsageTheReadmeAndTheManual) {
  const std::string usage = UsageText();
  const std::string readme = SourceFile("README.md");
  const std::string manual = SourceFile("Help/cmdline.htm");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  // The usage must hold each option's name and its help text. The README must show the name after
  // a backtick and the manual inside a code tag.
  for (const LongOption& option : LongOptionTable()) {
    const std::string name = "--" + std::string(option.Name);
    SCOPED_TRACE(name);
    EXPECT_NE(usage.find(name), std::string::npos);
    EXPECT_NE(usage.find(std::string(option.Help)), std::string::npos);
    EXPECT_NE(readme.find("`" + name), std::string::npos);
    EXPECT_NE(manual.find("<code>" + name), std::string::npos);
  }
}

}  // namespace
}  // namespace tagpress
