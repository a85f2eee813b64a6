#pragma once
// A table of records as a workbook, a database query or a data file with a
// header line gives it: named columns, each with the kind of value it holds,
// and the cells of each row as the user sees them (GBK text). A mapping picks
// the columns that become a label's digits, upper text and lower text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/label_record.h"
#include "platform/errors.h"

namespace tagpress {

// What a column holds; expressions read a Number column as a number and a
// Date column (cells "yyyy-mm-dd") as a date, anything else as text.
enum class FieldKind { Text, Number, Date };

struct TFieldColumn {
  std::string Name;
  FieldKind Kind = FieldKind::Text;
  bool operator==(const TFieldColumn&) const = default;
};

using TFieldColumns = std::vector<TFieldColumn>;
using TFieldValues = std::vector<std::string>;

struct TRecordTable {
  TFieldColumns Columns;
  std::vector<TFieldValues> Rows;  // each as long as Columns
};

// The columns of a label record, by name; an empty name takes the first,
// second and third column. An entry holding "[" that names no column is a
// pattern: the text itself (in line-list form) for every record, its
// bracketed expressions reading the record's fields when labels are drawn,
// such as "￥[Format('%.2f', 价格)]".
struct TFieldMapping {
  std::string Digits;
  std::string UpText;
  std::string DownText;
};

// A record source that cannot be read: a damaged or locked workbook, a
// connection or query the server refused. The message says why (GBK).
class ERecordSourceError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;
};

// The longest cell a source may hold, in bytes: the data file's limit.
std::size_t MaxCellLength();

// "A", "B", ..., "Z", "AA", ... for the column at `index` (from 0).
std::string ColumnLetters(std::size_t index);

// Builds a table from raw rows (ragged rows are padded with empty cells).
// With `header`, the first row names the columns (an empty or repeated
// name takes the column's letters); otherwise the columns are named A, B,
// C, .... A column is Number or Date when every non-empty cell of it was
// marked so in `kinds` (same shape as `rows`, or empty: all text).
TRecordTable TableOfRows(std::vector<TFieldValues> rows, const std::vector<std::vector<FieldKind>>& kinds,
                         bool header);

// The position of the column a mapping names: `name` (letter case ignored),
// or `fallback` when the name is empty. -1 when there is no such column.
int MappedColumn(const TFieldColumns& columns, std::string_view name, int fallback);

// True for a mapping entry that is a pattern rather than a column name.
bool IsFieldPattern(std::string_view entry);

// Throws ERecordSourceError when the mapping names a column the table lacks.
void CheckFieldMapping(const TFieldColumns& columns, const TFieldMapping& mapping);

// A cell as a label's text in line-list form: one line per line of the cell,
// each quoted where needed, so spaces and commas stay inside their line.
std::string CellToLineList(std::string_view cell);

// The label record of a row under a mapping (columns it lacks are empty).
TLabelRecord MappedRecord(const TFieldColumns& columns, const TFieldValues& row, const TFieldMapping& mapping);

}  // namespace tagpress
