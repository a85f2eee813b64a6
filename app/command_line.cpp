/*
 * Reads the command line against one table of long options and writes the usage text and the
 * manual page from the same tables. ReadCommandLine sorts each argv entry into either a long
 * option, checked by CheckLongOption with only the first error kept, or a positional argument. It
 * then forms the run request from the positional arguments and the run mode from the options.
 * Last, TakeRecordSourceOptions lets --db and --query take over the file positions. AppendItems
 * walks the argument table and then the option table through a writer for plain text or roff, so
 * both outputs list the items in the same order.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/ascii_text.h"
#include "platform/text_file.h"
#include "render/export_format.h"
#include "render/ordered_workers.h"

namespace tagpress {

namespace {

// Parses into values that are thrown away, for use as a table checker.
bool IsResolution(std::string_view value) {
  int x = 0, y = 0;
  return ReadResolution(value, x, y);
}

bool IsAnyText(std::string_view) { return true; }

bool IsLabelLanguage(std::string_view value) {
  const std::string lower = AsciiLowerCase(value);
  return lower == "zpl" || lower == "tspl";
}
bool IsReportValue(std::string_view value) { return value == "report"; }

bool IsExportFormat(std::string_view value) { return ExportFormatNamed(value).has_value(); }

// from_chars must use the whole text, so "+4", " 4" and "4x" are all refused. The value must also
// lie in 1..kMaxJobs, e.g. "0" and "257" fail.
bool IsJobCount(std::string_view value) {
  int jobs = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
  return error == std::errc() && end == value.data() + value.size() && jobs >= 1 && jobs <= kMaxJobs;
}

// Each row holds the name, the value name shown in usage, the checker (null: any non-empty value),
// the help line and, last, ValueOptional. Only verify sets ValueOptional, so both "--verify" and
// "--verify=report" are taken.
constexpr LongOption kLongOptions[] = {
    {"printer", "NAME", nullptr, "print on this printer (with -p); socket://HOST[:PORT]: a network label printer"},
    {"output", "FILE.pdf", nullptr, "print into a PDF (or .zpl, .tspl) file instead of a printer (with -p)"},
    {"export", "DIR", nullptr, "write one image per record into DIR (no window)"},
    {"dpi", "N|NxM", IsResolution, "resolution of the exported images (default 300x300); of a label printer 203, 300 or 600 (default 203)"},
    {"no-text", "", nullptr, "export without the upper and lower text lines"},
    {"numbered", "", nullptr, "name exported images barcode_1, barcode_2 ... (and the extension)"},
    {"keep-existing", "", nullptr, "do not replace existing images (they count as errors)"},
    {"strict", "", nullptr, "treat digit warnings as failures; nothing is printed or written"},
    {"language", "zpl|tspl", IsLabelLanguage, "print in a label printer's language (with -p; --output=FILE.zpl|.tspl)"},
    {"format", "FORMAT", IsExportFormat,
     "file format of the exported images: bmp (default), bmp1, png, svg, pdf; zpl, tspl for label printers"},
    {"jobs", "N", IsJobCount, "labels drawn at once (default: the number of processors)"},
    {"eval", "EXPR", IsAnyText, "evaluate a label expression and print its value"},
    {"digits", "D", IsAnyText, "the barcode digits the expression sees (with --eval)"},
    {"summary", "", nullptr, "report what the command line loaded and end"},
    {"stock", "NAME", nullptr, "lay the labels out on this label stock for this run (with -p)"},
    {"stocks", "", nullptr, "list the label stocks (--stock=NAME) and end"},
    {"calibration", "PRINTER", nullptr, "calibrate PDF output as printers.ini holds it for PRINTER"},
    {"verify", "report", IsReportValue,
     "scan check every label before printing (-p) or exporting; a failure stops the job, =report only "
     "reports",
     true},
    {"check", "", nullptr,
     "check DATA-FILE TEMPLATE-FILE against the symbologies' quality rules (exit 3: warnings)"},
    {"sheet", "NAME", nullptr, "the workbook sheet to read (*.xlsx, *.xls; default: the first)"},
    {"header", "", nullptr, "the first row of the data file or workbook names the fields"},
    {"db", "URL", nullptr, "read the records from a database (sqlite:PATH, postgresql://USER@HOST[:PORT]/DB, ...)"},
    {"query", "SQL", nullptr, "the query whose rows are the records (with --db)"},
    {"help", "", nullptr, "show this text"},
    {"version", "", nullptr, "show the version"},
};

// The positional arguments and switches, for the usage text.
struct ArgumentHelp {
  std::string_view Name;
  std::string_view Help;
};
constexpr ArgumentHelp kArguments[] = {
    {"DATA-FILE", "label records (digits, upper text, lower text); a template (*.bcf, *.bct) alone is opened"},
    {"TEMPLATE-FILE", "label template (*.bcf); used when a switch follows it"},
    {"-p", "preview and print the labels at once"},
    {"-d", "print through the print dialog (with -p)"},
    {"-h", "no window; with -p the program ends after printing"},
};

// Linear search by exact name. Table names are lower case, so callers pass a lowered name.
const LongOption* FindLongOption(std::string_view name) {
  for (const LongOption& option : kLongOptions)
    if (option.Name == name) return &option;
  return nullptr;
}

// Why `--name[=value]` cannot be taken, or empty.
std::string CheckLongOption(const std::string& name, bool has_value, const std::string& value) {
  const LongOption* option = FindLongOption(name);
  if (!option) return "unknown option --" + name;
  // An option whose value is optional and absent is taken before any value check runs.
  if (option->ValueOptional && !has_value) return {};
  // An empty ValueName marks a flag, which refuses "--name=anything", even "--name=".
  if (option->ValueName.empty()) {
    if (has_value) return "bad value: --" + name + " takes no value";
    return {};
  }
  // Without a checker, any non-empty value passes, so "--export=" is refused. With one,
  // "--dpi=300x600" passes through IsResolution and "--dpi=abc" fails.
  const bool accepted = has_value && (option->Accepts ? option->Accepts(value) : !value.empty());
  if (!accepted) return "bad value for --" + name + ": \"" + value + "\" (--" + name + "=" +
                        std::string(option->ValueName) + ")";
  return {};
}

RunMode ModeOf(const LongOptions& options) {
  // One mode per run; the first of these that is given wins.
  if (options.count("help")) return RunMode::Help;
  if (options.count("version")) return RunMode::Version;
  if (options.count("eval")) return RunMode::Eval;
  if (options.count("export")) return RunMode::Export;
  if (options.count("summary")) return RunMode::Summary;
  if (options.count("stocks")) return RunMode::Stocks;
  if (options.count("check")) return RunMode::Check;
  return RunMode::Window;
}

// Only these three switches count; any other dash argument stays an ordinary positional argument.
bool IsSwitch(const std::string& argument) {
  const std::string lower = AsciiLowerCase(argument);
  return lower == "-p" || lower == "-d" || lower == "-h";
}

// The dot must lie in the last path component: for "dir.v2/data" a '/' follows the dot and the
// name is refused. The extension compares without case, so "LABEL.BCF" counts.
bool IsTemplateFileName(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  const std::string extension = AsciiLowerCase(path.substr(dot));
  return extension == ".bcf" || extension == ".bct";
}

// One leading '+' is dropped, and the rest must be used entirely. An empty text or a lone "+" is
// refused, while from_chars lets a leading '-' through.
bool ReadWholeNumber(std::string_view text, int& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The exit statuses, for the usage text and the manual page.
constexpr std::string_view kExitStatusText =
    "Exit status: 0 when everything asked for was done, 1 when something failed,\n"
    "2 when the command line is refused, 128 + N when ended by signal N;\n"
    "--check ends with 3 when the template breaks a quality rule.\n";

// Builds the left column, e.g. "--dpi=N|NxM", or "--verify[=report]" for an optional value, or
// just "--help" for a flag.
std::string OptionUsage(const LongOption& option) {
  std::string left("--");
  left += option.Name;
  if (!option.ValueName.empty()) {
    if (option.ValueOptional) left += '[';
    left += '=';
    left += option.ValueName;
    if (option.ValueOptional) left += ']';
  }
  return left;
}

// Text as roff reads it literally: backslashes and hyphens escaped, and no
// line that starts with a control character.
std::string RoffText(std::string_view text) {
  // line_start begins true, so a '.' or '\'' at the very start is guarded as well.
  std::string roff;
  bool line_start = true;
  for (char c : text) {
    // The \& guard goes before the character, and the character itself is still copied on the next
    // lines.
    if (line_start && (c == '.' || c == '\'')) roff += "\\&";
    if (c == '\\')
      roff += "\\e";
    else if (c == '-')
      roff += "\\-";
    else
      roff += c;
    // Only a newline starts a new line; every other character, escaped or not, ends the line
    // start.
    line_start = c == '\n';
  }
  return roff;
}

// Each item is a tagged paragraph: the bold option, then its help as the indented body.
void AppendManItem(std::string& page, std::string_view left, std::string_view help) {
  page += ".TP\n.B " + RoffText(left) + "\n" + RoffText(help) + "\n";
}

void AppendHelpLine(std::string& text, std::string_view left, std::string_view help) {
  constexpr size_t kColumn = 26;
  text += "  ";
  text += left;
  // Pads the help to column 26. For "-p", 2 + 2 = 4 < 26 gives 22 spaces, so the help starts at
  // column 26. A left part of 24 or more characters gets a single space.
  text += std::string(left.size() + 2 < kColumn ? kColumn - left.size() - 2 : 1, ' ');
  text += help;
  text += '\n';
}

// The arguments, then `options_heading`, then the long options, each item
// written by `append`.
void AppendItems(std::string& text, void (*append)(std::string&, std::string_view, std::string_view),
                 std::string_view options_heading) {
  for (const ArgumentHelp& argument : kArguments) append(text, argument.Name, argument.Help);
  text += options_heading;
  for (const LongOption& option : kLongOptions) append(text, OptionUsage(option), option.Help);
}

}  // namespace

// The span covers the whole constant table, in the order --help lists it.
std::span<const LongOption> LongOptionTable() { return kLongOptions; }

// Declared here because ReadCommandLine calls it before its definition.
std::string TakeRecordSourceOptions(CommandLine& line);

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  // argv holds only the arguments after the program name, so index 0 is the first argument.
  for (int i = 0; i < argc; ++i) {
    std::string argument = argv[i];
    // The size check keeps a bare "--" as a positional argument.
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
      const size_t equals = argument.find('=');
      const bool has_value = equals != std::string::npos;
      // Only the name is lowered, so "--DPI=300X300" gives the name "dpi" and keeps the value
      // "300X300". Without '=', everything after the dashes is the name.
      std::string name = AsciiLowerCase(argument.substr(2, has_value ? equals - 2 : std::string::npos));
      std::string value = has_value ? argument.substr(equals + 1) : std::string();
      // Only the first refusal is kept, and parsing goes on so every option is still recorded.
      if (std::string error = CheckLongOption(name, has_value, value); !error.empty() && line.error.empty())
        line.error = std::move(error);
      // A refused option is stored anyway, and a repeated option keeps its last value.
      line.options[std::move(name)] = std::move(value);
      continue;
    }
    line.arguments.push_back(std::move(argument));
  }
  // The request comes from the positional arguments alone; long options never shift their
  // positions.
  line.request = RunRequestOf(line.arguments);
  line.mode = ModeOf(line.options);
  // Runs after the request is formed, because --db replaces the file fields it set.
  if (std::string error = TakeRecordSourceOptions(line); !error.empty() && line.error.empty())
    line.error = std::move(error);
  return line;
}

std::string TakeRecordSourceOptions(CommandLine& line) {
  RunRequest& request = line.request;
  request.Sheet = OptionValue(line, "sheet").value_or("");
  request.Header = line.options.count("header") != 0;
  const std::optional<std::string> db = OptionValue(line, "db");
  const std::optional<std::string> query = OptionValue(line, "query");
  // Giving only one of the two refuses the line, and the request keeps its file fields.
  if (db.has_value() != query.has_value()) return "--db and --query go together";
  if (!db) return {};
  // The records come from the database: a first argument names the template.
  request.DatabaseUrl = *db;
  request.Query = *query;
  // All three file fields are cleared, so the first argument is never read as records.
  request.DataFile.reset();
  request.OpenedTemplate.reset();
  request.TemplateFile.reset();
  // A switch in first place, as in "--db=... --query=... -p", leaves the run without a template
  // file.
  if (!line.arguments.empty() && !IsSwitch(line.arguments[0])) request.TemplateFile = line.arguments[0];
  return {};
}

bool HasSwitch(const ArgumentList& arguments, const std::string& switch_text) {
  // Each entry is lowered before comparing, so switch_text must already be lower case.
  return std::any_of(arguments.begin(), arguments.end(),
                     [&](const std::string& entry) { return AsciiLowerCase(entry) == switch_text; });
}

RunRequest RunRequestOf(const ArgumentList& arguments) {
  RunRequest request;
  request.HasArguments = !arguments.empty();
  // A lone existing template is opened. If it does not exist, the next test fails too, so neither
  // field is set.
  if (arguments.size() == 1 && IsTemplateFileName(arguments[0]) && FileExists(arguments[0])) {
    request.OpenedTemplate = arguments[0];
  } else if (!arguments.empty() && FileExists(arguments[0])) {
    request.DataFile = arguments[0];
    // A template needs more than two arguments: "data.csv t.bcf -p" sets it, "data.csv t.bcf" does
    // not.
    if (arguments.size() > 2 && !IsSwitch(arguments[1])) request.TemplateFile = arguments[1];
  }
  // Switches count at any position, even ahead of the file arguments.
  request.PrintNow = HasSwitch(arguments, "-p");
  request.PrintDialog = HasSwitch(arguments, "-d");
  request.Hidden = HasSwitch(arguments, "-h");
  return request;
}

std::optional<std::string> OptionValue(const CommandLine& line, std::string_view name) {
  const auto it = line.options.find(std::string(name));
  if (it == line.options.end()) return std::nullopt;
  return it->second;
}

VerifyMode VerifyModeOf(const CommandLine& line) {
  const std::optional<std::string> verify = OptionValue(line, "verify");
  if (!verify) return VerifyMode::Off;
  // Any value other than "report" means Refuse, and so does a bare --verify with an empty value.
  return *verify == "report" ? VerifyMode::Report : VerifyMode::Refuse;
}

int JobCountOf(const CommandLine& line) {
  const std::optional<std::string> value = OptionValue(line, "jobs");
  int jobs = 0;
  // A missing or refused value leaves jobs at 0, which falls back to the default. The refusal
  // itself is already in line.error.
  if (value && IsJobCount(*value)) std::from_chars(value->data(), value->data() + value->size(), jobs);
  return jobs > 0 ? jobs : DefaultJobCount();
}

bool ReadResolution(std::string_view text, int& dpi_x, int& dpi_y) {
  // The separator may be 'x', 'X' or '*'. "300x600" gives 300 and 600, "300" gives 300 for both,
  // and "x300" fails because the left part is empty.
  const size_t by = text.find_first_of("xX*");
  if (by == std::string_view::npos) {
    if (!ReadWholeNumber(text, dpi_x)) return false;
    dpi_y = dpi_x;
    return true;
  }
  return ReadWholeNumber(text.substr(0, by), dpi_x) && ReadWholeNumber(text.substr(by + 1), dpi_y);
}

std::string UsageText() {
  std::string text =
      "Usage: tagpress [DATA-FILE [TEMPLATE-FILE]] [-p] [-d] [-h] [OPTIONS]\n"
      "       tagpress --export=DIR [OPTIONS] DATA-FILE [TEMPLATE-FILE]\n"
      "       tagpress serve [OPTIONS]   (the print service; see tagpress serve --help)\n"
      "\n";
  // The arguments come first, then the heading, then every long option in table order.
  AppendItems(text, AppendHelpLine, "\nOptions:\n");
  text += '\n';
  text += kExitStatusText;
  return text;
}

std::string ManPageText() {
  // TAGPRESS_VERSION is pasted in by string-literal concatenation, so the build must define it as
  // a string literal.
  std::string page = ".TH TAGPRESS 1 \"\" \"tagpress " TAGPRESS_VERSION "\" \"User Commands\"\n";
  page +=
      ".SH NAME\n"
      "tagpress \\- design barcode labels and print them in batches\n"
      ".SH SYNOPSIS\n"
      ".B tagpress\n"
      "[\\fIDATA\\-FILE\\fR [\\fITEMPLATE\\-FILE\\fR]] [\\fB\\-p\\fR] [\\fB\\-d\\fR] [\\fB\\-h\\fR] [\\fIOPTIONS\\fR]\n"
      ".br\n"
      ".B tagpress\n"
      "\\fB\\-\\-export\\fR=\\fIDIR\\fR [\\fIOPTIONS\\fR] \\fIDATA\\-FILE\\fR [\\fITEMPLATE\\-FILE\\fR]\n"
      ".SH DESCRIPTION\n"
      "tagpress designs barcode labels and prints them in batches. Without arguments it opens its window;\n"
      "other programs drive it from the command line. This prints the records of a data file through a\n"
      "template without a window:\n"
      ".PP\n.RS\n.B tagpress data.csv template.bcf \\-p \\-h\n.RE\n"
      ".SH ARGUMENTS\n";
  // The ARGUMENTS heading is already written; the OPTIONS heading goes between the two tables.
  AppendItems(page, AppendManItem, ".SH OPTIONS\n");
  // The exit text goes through RoffText so its hyphens and line starts stay literal.
  page += ".SH EXIT STATUS\n" + RoffText(kExitStatusText);
  page +=
      ".SH FILES\n"
      ".TP\n"
      ".I $XDG_CONFIG_HOME/tagpress/Default.bct\n"
      "the working template, loaded at start and written at every exit\n"
      "(\\fI~/.config/tagpress/\\fR when XDG_CONFIG_HOME is not set)\n"
      ".TP\n"
      ".I /usr/share/tagpress/Help/\n"
      "the manual the help window shows\n"
      ".TP\n"
      ".I /usr/share/tagpress/examples/\n"
      "a sample template and data file\n"
      ".SH ENVIRONMENT\n"
      ".TP\n"
      ".B TAGPRESS_HOME\n"
      "when set, the folder of the working template\n";
  return page;
}

const char* ProgramVersion() { return TAGPRESS_VERSION; }

}  // namespace tagpress
