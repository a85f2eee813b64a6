/*
 * Splits a settings file into lines that keep their raw bytes and line ends, classifies each line,
 * and tracks the current section while reading. Bytes() therefore gives back the file exactly
 * until Set changes it. Set edits or inserts single lines in place, and Save writes the result
 * atomically. RangedNumber and IgnoredLineWarning are the helpers the printer and stock readers
 * use to check values and word warnings.
 */
#include "print/settings_ini.h"

#include <cmath>
#include <filesystem>

#include "platform/ascii_text.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

namespace tagpress {

namespace {

// Only spaces and tabs are trimmed.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Control bytes other than the tab, or bytes that are not GBK text, mean
// the line is not text this program wrote.
bool IsTextLine(std::string_view raw) {
  // The raw line is tested, not the trimmed one. A carriage return inside a line is below 0x20, so
  // it makes the line unreadable.
  for (unsigned char c : raw)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return FirstInvalidGbkByte(raw) == std::string_view::npos;
}

// `section` carries across calls: each line records the section of the last readable header above
// it. A header that cannot be read leaves it unchanged.
void ReadLine(TSettingsIni::Line& line, std::string& section) {
  using Kind = TSettingsIni::LineKind;
  const std::string_view text = TrimBlanks(line.Raw);
  if (!IsTextLine(line.Raw)) {
    line.Kind = Kind::Unreadable;
  } else if (text.empty()) {
    line.Kind = Kind::Blank;
  } else if (text.front() == ';' || text.front() == '#') {
    line.Kind = Kind::Comment;
  } else if (text.front() == '[') {
    // "[]" has size 2 and is refused as unreadable; "[a]" is the shortest header taken.
    if (text.back() == ']' && text.size() > 2) {
      line.Kind = Kind::Section;
      section = std::string(TrimBlanks(text.substr(1, text.size() - 2)));
    } else {
      line.Kind = Kind::Unreadable;
    }
  } else if (const size_t equals = text.find('='); equals != std::string_view::npos && equals > 0) {
    line.Kind = Kind::Entry;
    line.Key = std::string(TrimBlanks(text.substr(0, equals)));
    line.Value = std::string(TrimBlanks(text.substr(equals + 1)));
  } else {
    line.Kind = Kind::Unreadable;
  }
  line.Section = section;
}

}  // namespace

TSettingsIni TSettingsIni::FromBytes(std::string_view bytes) {
  TSettingsIni ini;
  std::string section;
  size_t at = 0;
  int number = 0;
  // A last line without a line end is kept with an empty End. A file ending in a line end gets no
  // empty extra line, since the loop stops after the last byte.
  while (at < bytes.size()) {
    Line line;
    line.Number = ++number;
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) {
      line.Raw = std::string(bytes.substr(at));
      at = bytes.size();
    } else {
      line.Raw = std::string(bytes.substr(at, end - at));
      line.End = "\n";
      // Only a carriage return right before the line feed counts as part of the line end, so a
      // CRLF file is written back as CRLF.
      if (!line.Raw.empty() && line.Raw.back() == '\r') {
        line.Raw.pop_back();
        line.End = "\r\n";
      }
      at = end + 1;
    }
    ReadLine(line, section);
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

TSettingsIni TSettingsIni::Load(const std::string& path) {
  if (!FileExists(path)) return {};
  return FromBytes(ReadFileBytes(path));
}

std::vector<std::string> TSettingsIni::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (line.Kind == LineKind::Section) {
      bool known = false;
      // Names are compared with ASCII case ignored, so [A] after [a] adds nothing, and the first
      // spelling is kept.
      for (const std::string& name : names) known = known || SameTextAscii(name, line.Section);
      if (!known) names.push_back(line.Section);
    }
  return names;
}

bool TSettingsIni::HasSection(std::string_view section) const {
  for (const Line& line : lines_)
    if (line.Kind == LineKind::Section && SameTextAscii(line.Section, section)) return true;
  return false;
}

void TSettingsIni::Set(std::string_view section, std::string_view key, std::string_view value) {
  Line entry;
  entry.Kind = LineKind::Entry;
  entry.Section = std::string(section);
  entry.Key = std::string(key);
  entry.Value = std::string(value);
  entry.Raw = entry.Key + "=" + entry.Value;
  entry.End = "\r\n";
  size_t last_entry = lines_.size();
  size_t last_of_section = lines_.size();
  // Every line of the section counts, including the header, comments and blanks. So
  // last_of_section ends on the section's last line of any kind, and last_entry on the last entry
  // of that key.
  for (size_t k = 0; k < lines_.size(); ++k) {
    const Line& line = lines_[k];
    if (!SameTextAscii(line.Section, section)) continue;
    last_of_section = k;
    if (line.Kind == LineKind::Entry && SameTextAscii(line.Key, key)) last_entry = k;
  }
  if (last_entry < lines_.size()) {
    // The replaced line keeps its key spelling, line end and line number, so only the value
    // changes when the file is written back.
    entry.Key = lines_[last_entry].Key;
    entry.Raw = entry.Key + "=" + entry.Value;
    entry.End = lines_[last_entry].End.empty() ? "\r\n" : lines_[last_entry].End;
    entry.Number = lines_[last_entry].Number;
    lines_[last_entry] = std::move(entry);
    return;
  }
  if (last_of_section < lines_.size()) {
    // After the section's last entry or header, not after its trailing blanks.
    while (last_of_section > 0 && lines_[last_of_section].Kind == LineKind::Blank) --last_of_section;
    // A line without an end can only be the file's last, and it is given one so the inserted line
    // does not join it in Bytes().
    if (lines_[last_of_section].End.empty()) lines_[last_of_section].End = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last_of_section) + 1, std::move(entry));
    return;
  }
  if (!lines_.empty() && lines_.back().End.empty()) lines_.back().End = "\r\n";
  Line header;
  header.Kind = LineKind::Section;
  header.Section = std::string(section);
  header.Raw = "[" + header.Section + "]";
  header.End = "\r\n";
  lines_.push_back(std::move(header));
  lines_.push_back(std::move(entry));
}

std::string TSettingsIni::Bytes() const {
  std::string bytes;
  for (const Line& line : lines_) bytes += line.Raw + line.End;
  return bytes;
}

void TSettingsIni::Save(const std::string& path) const {
  std::error_code ignored;
  // A failure to create the folder raises nothing here; whether the path can be written is left to
  // the write.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  ReplaceFileAtomically(path, Bytes());
}

std::optional<double> RangedNumber(std::string_view text, double low, double high, bool whole) {
  const std::optional<double> value = TryTextToFloat(text);
  // For example, "1.5" is refused when `whole` is set, while "2" is taken for 0 to 3. The
  // finiteness test refuses infinity even when a bound is infinite.
  if (!value || !std::isfinite(*value) || *value < low || *value > high || (whole && *value != std::floor(*value)))
    return std::nullopt;
  return value;
}

std::string IgnoredLineWarning(const std::string& path, int line_number, const std::string& reason) {
  // The path is taken as UTF-8 and converted, so the whole warning is GBK.
  return Utf8ToGbk(path) + GBK(" 第 ") + std::to_string(line_number) + GBK(" 行：") + reason + GBK("，已忽略");
}

}  // namespace tagpress
