#pragma once
// Spreadsheet cells as the user sees them: numbers by their cell's number
// format (decimals, percent), day numbers as dates, cell references.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_table.h"

namespace tagpress {

// What a cell's number format makes of its number.
struct TSheetNumberFormat {
  enum Shape { General, Fixed, Percent, Scientific, Date, Time, Text } Form = General;
  int Decimals = 0;      // Fixed, Percent, Scientific
  bool WithTime = false;  // Date: also the time of day
};

// The format of a number format code ("0.00", "yyyy-mm-dd", "0%", "@").
TSheetNumberFormat SheetNumberFormat(std::string_view code);
// The format of a built-in format number (0 General, 2 "0.00", 14 a date, ...).
TSheetNumberFormat BuiltInNumberFormat(int id);

// The cell's text and the kind of its value.
struct TSheetCell {
  std::string Text;
  FieldKind Kind = FieldKind::Text;
};

// A number as its format shows it. General shows whole numbers up to 15
// digits in full (a 13-digit article number stays 13 digits) and others with
// up to 15 significant digits; dates count days from 30 December 1899, or
// from 1 January 1904 in workbooks of that date system.
TSheetCell NumberCell(double value, const TSheetNumberFormat& format, bool date1904);

// The rows and columns a sheet can have.
inline constexpr int kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;

// The cells of a sheet as they are read, in any order, into a record table.
class TSheetGrid {
 public:
  explicit TSheetGrid(std::string path) : path_(std::move(path)) {}
  // Throws ERecordSourceError when the cell is longer than MaxCellLength.
  void Put(int row, int column, TSheetCell cell);
  // The table of the cells put (rows of empty cells at the end dropped).
  TRecordTable Table(bool header) &&;

 private:
  std::string path_;
  std::vector<TFieldValues> rows_;
  std::vector<std::vector<FieldKind>> kinds_;
};

// "yyyy-mm-dd" (and " hh:mm:ss" with the time) of a script date.
std::string DateCellText(double days, bool with_time);

// The column (from 0) of a cell reference such as "AB12"; nothing when it
// starts with no letter.
std::optional<int> ColumnOfCellRef(std::string_view ref);
// The row (from 0) of a cell reference; nothing without a row number.
std::optional<int> RowOfCellRef(std::string_view ref);

}  // namespace tagpress
