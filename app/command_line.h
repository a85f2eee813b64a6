#pragma once
// The command line: `tagpress [data file] [template file] [-p] [-d] [-h]`.
//
// Long options (`--name` or `--name=value`) are the program's extensions; they
// are taken out of the argument list first, so they never shift the positions
// of the data and template files. Every long option is a row of one table
// (kLongOptions): the parser checks against it, `--help` is written from it.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "verify/verify_mode.h"

namespace tagpress {

// One entry per argument after the program name, in order, duplicates kept.
// File arguments keep the caller's spelling (file names are case-sensitive
// here); switches compare without regard to letter case.
using ArgumentList = std::vector<std::string>;

// The long options, by name without the leading "--"; a value-less option
// maps to an empty text.
using LongOptions = std::map<std::string, std::string>;

// One long option the program knows.
struct LongOption {
  std::string_view Name;       // without "--", lower case
  std::string_view ValueName;  // shown in the usage ("DIR"); empty: the option takes no value
  bool (*Accepts)(std::string_view value);  // checks a given value; null: any non-empty text
  std::string_view Help;                    // one line for --help
  bool ValueOptional = false;               // may also be given without a value
};

// The table of long options, in the order --help lists them.
std::span<const LongOption> LongOptionTable();

// What the program does for this command line, decided once.
enum class RunMode {
  Window,   // the start-up: window (or none with -h), load phase, printing
  Help,     // --help
  Version,  // --version
  Eval,     // --eval=EXPR
  Export,   // --export=DIR
  Summary,  // --summary
  Stocks,   // --stocks
  Check,    // --check
};

struct RunRequest {
  bool HasArguments = false;
  std::optional<std::string> DataFile;
  // The second argument when it stands as a template (a data file first, more
  // than two arguments, and it is not a switch); loading refuses one that is
  // not an existing file.
  std::optional<std::string> TemplateFile;
  bool PrintNow = false;
  bool PrintDialog = false;
  bool Hidden = false;
  // A template file (*.bcf, *.bct) given alone, as the desktop opens one:
  // it becomes the current template instead of being read as records.
  std::optional<std::string> OpenedTemplate;
  // --sheet, --header: how a workbook or data file is read.
  std::string Sheet;
  bool Header = false;
  // --db and --query: the records come from a database; the first argument,
  // when given, is the template file.
  std::optional<std::string> DatabaseUrl;
  std::string Query;
};

// The whole command line, read once; every run mode reads it.
struct CommandLine {
  ArgumentList arguments;
  LongOptions options;
  RunRequest request;
  RunMode mode = RunMode::Window;
  // Why the command line is refused (UTF-8, one line), or empty.
  std::string error;
};

// Splits argv (without the program name) into the argument list and the long
// options, checks the options against the table and forms the run request.
CommandLine ReadCommandLine(int argc, const char* const argv[]);

// True when some entry equals the switch ("-p", "-d", "-h"), ignoring letter case.
bool HasSwitch(const ArgumentList& arguments, const std::string& switch_text);

RunRequest RunRequestOf(const ArgumentList& arguments);

// The value of a long option, when it was given.
std::optional<std::string> OptionValue(const CommandLine& line, std::string_view name);

// The scan check --verify asks for: Refuse, Report with "=report", else Off.
VerifyMode VerifyModeOf(const CommandLine& line);
// The labels to draw at once: --jobs=N, else the number of processors.
int JobCountOf(const CommandLine& line);

// "N" or "NxM" (also "N*M"): a resolution in whole dots per inch.
bool ReadResolution(std::string_view text, int& dpi_x, int& dpi_y);

// The usage text of --help, written from the table.
std::string UsageText();

// The manual page tagpress(1) in roff, written from the same tables as the
// usage text, so the two cannot disagree.
std::string ManPageText();

// The build's version number ("1.6.0").
const char* ProgramVersion();

// The most labels --jobs=N draws at once.
constexpr int kMaxJobs = 256;

// Exit status of a command line that is refused.
constexpr int kBadCommandLineStatus = 2;

// Exit status of --check when the template breaks a quality rule.
constexpr int kQualityWarningStatus = 3;

}  // namespace tagpress
