/*
 * Builds record tables from raw rows, naming each column and choosing its kind. It also turns a
 * table row into a label record under a field mapping. A mapping entry that names no column but
 * holds '[' passes through as literal text rather than being rejected.
 */
#include "data/record_table.h"

#include <set>

#include "data/data_file.h"
#include "platform/ascii_text.h"
#include "platform/text_codec.h"
#include "template/line_list.h"

namespace tagpress {

std::size_t MaxCellLength() { return kMaxDataFieldLength; }

std::string ColumnLetters(std::size_t index) {
  std::string letters;
  // Builds the letters in bijective base 26. Example: index 27 gives n = 28, which yields 'B',
  // then n = 1, which yields 'A', for "AB"; index 26 gives "AA".
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

TRecordTable TableOfRows(std::vector<TFieldValues> rows, const std::vector<std::vector<FieldKind>>& kinds,
                         bool header) {
  std::size_t width = 0;
  for (const TFieldValues& row : rows) width = std::max(width, row.size());
  TRecordTable table;
  table.Columns.resize(width);
  std::set<std::string> taken;
  for (std::size_t c = 0; c < width; ++c) {
    std::string name = header && !rows.empty() && c < rows[0].size() ? rows[0][c] : std::string();
    // Names are compared in upper case, so a header of "Name" and "name" gives the columns "Name"
    // and "B".
    if (name.empty() || !taken.insert(AsciiUpperCase(name)).second) name = ColumnLetters(c);
    table.Columns[c].Name = std::move(name);
  }
  // With a header, the first row names the columns and is left out of the data.
  const std::size_t first = header && !rows.empty() ? 1 : 0;
  // A column's kind: the one kind of all its non-empty cells.
  for (std::size_t c = 0; c < width; ++c) {
    bool seen = false, same = true;
    FieldKind kind = FieldKind::Text;
    for (std::size_t r = first; r < rows.size() && same; ++r) {
      if (c >= rows[r].size() || rows[r][c].empty()) continue;
      const FieldKind cell = r < kinds.size() && c < kinds[r].size() ? kinds[r][c] : FieldKind::Text;
      // Empty cells are ignored. Example: Number, Number, empty, Date makes the column Text, and a
      // column with no non-empty cell is Text too.
      if (seen && cell != kind) same = false;
      kind = cell;
      seen = true;
    }
    table.Columns[c].Kind = same ? kind : FieldKind::Text;
  }
  table.Rows.reserve(rows.size() - first);
  for (std::size_t r = first; r < rows.size(); ++r) {
    // Short rows are padded so that every row is exactly as wide as the widest.
    rows[r].resize(width);
    table.Rows.push_back(std::move(rows[r]));
  }
  return table;
}

int MappedColumn(const TFieldColumns& columns, std::string_view name, int fallback) {
  // An empty name uses the fallback only when that column exists.
  if (name.empty()) return fallback < static_cast<int>(columns.size()) ? fallback : -1;
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (SameTextAscii(columns[c].Name, name)) return static_cast<int>(c);
  return -1;
}

bool IsFieldPattern(std::string_view entry) { return entry.find('[') != std::string_view::npos; }

void CheckFieldMapping(const TFieldColumns& columns, const TFieldMapping& mapping) {
  // Empty entries and patterns pass the check; only a name that matches no column and holds no '['
  // is refused.
  for (const std::string* name : {&mapping.Digits, &mapping.UpText, &mapping.DownText})
    if (!name->empty() && MappedColumn(columns, *name, 0) < 0 && !IsFieldPattern(*name))
      throw ERecordSourceError(GBK("没有名为 ") + *name + GBK(" 的字段"));
}

std::string CellToLineList(std::string_view cell) {
  LineList lines;
  std::size_t start = 0;
  // The `<=` makes a trailing newline produce a final empty line, and makes an empty cell produce
  // a single empty line, which comes back as an empty string. Example: "a\r\nb" gives the lines
  // "a" and "b".
  while (start <= cell.size()) {
    std::size_t end = cell.find('\n', start);
    if (end == std::string_view::npos) end = cell.size();
    std::string_view line = cell.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  if (lines.size() == 1 && lines[0].empty()) return std::string();
  return LinesToLineList(lines);
}

TLabelRecord MappedRecord(const TFieldColumns& columns, const TFieldValues& row, const TFieldMapping& mapping) {
  // The cell of the named column; a pattern that names no column is the
  // text itself.
  auto text = [&](const std::string& entry, int fallback, bool lines) -> std::string {
    const int c = MappedColumn(columns, entry, fallback);
    // A pattern that names no column is returned verbatim for every row.
    if (c < 0) return IsFieldPattern(entry) ? entry : std::string();
    if (c >= static_cast<int>(row.size())) return {};
    return lines ? CellToLineList(row[c]) : row[c];
  };
  // The digits stay as raw cell text; only the upper and lower texts become line lists, and they
  // fall back to the second and third columns.
  return {text(mapping.Digits, 0, false), text(mapping.UpText, 1, true), text(mapping.DownText, 2, true)};
}

}  // namespace tagpress
