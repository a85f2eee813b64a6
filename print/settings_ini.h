#pragma once
// The settings files beside the working template (printers.ini, stocks.ini)
// and the label-stock catalogue: sections of "key=value" lines, read and
// written back line for line. A line that cannot be read is kept as it was,
// so writing the file back never holds less than it did.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagpress {

class TSettingsIni {
 public:
  enum class LineKind { Blank, Comment, Section, Entry, Unreadable };
  struct Line {
    LineKind Kind = LineKind::Blank;
    std::string Raw;  // the bytes as read, without the line end
    std::string End;  // the line end as read ("\r\n", "\n" or none)
    std::string Section;  // the section the line belongs to (its name for a header)
    std::string Key;      // of an entry, trimmed
    std::string Value;    // of an entry, trimmed
    int Number = 0;       // 1-based line number in the file as read; 0 for lines added
  };

  // The file's bytes as lines; never fails: what cannot be read is kept as
  // an unreadable line.
  static TSettingsIni FromBytes(std::string_view bytes);
  // The file at `path`; an empty document when it does not exist. Throws
  // EFileError when it exists but cannot be read.
  static TSettingsIni Load(const std::string& path);

  const std::vector<Line>& Lines() const { return lines_; }
  // Section names in file order, each once (letter case as first written).
  std::vector<std::string> Sections() const;
  bool HasSection(std::string_view section) const;

  // Sets `key` of `section` (ASCII letter case ignored in both): the last
  // entry of that key takes the value, else a line is added after the
  // section's last line, else the section is added at the end.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // Every line again, each with its own line end (CRLF for added ones).
  std::string Bytes() const;
  // Writes Bytes() to `path` atomically; throws EFileError.
  void Save(const std::string& path) const;

 private:
  std::vector<Line> lines_;
};

// The text of an entry as a number from `low` to `high` (a whole number
// when `whole`); nullopt for anything else, NaN and infinities included.
std::optional<double> RangedNumber(std::string_view text, double low, double high, bool whole);

// "<file> 第 N 行：<reason>，已忽略" (GBK): what is said about a line that is left out.
std::string IgnoredLineWarning(const std::string& path, int line_number, const std::string& reason);

}  // namespace tagpress
