/*
 * Turns spreadsheet number format codes into a small shape description, and uses it to render cell
 * numbers as the text a user would see. SheetNumberFormat scans a code once. BuiltInNumberFormat
 * looks up a built-in id's code and scans it. NumberCell picks the rendering by shape and falls
 * back to general digits. TSheetGrid::Put fills parallel grids of texts and kinds, and Table moves
 * them out, so Table must come last. The cell-reference helpers split a reference like "AB12" into
 * a zero-based column and row.
 */
#include "data/sheet_cells.h"

#include <cmath>
#include <cstdio>

#include "data/workbook_messages.h"
#include "platform/ascii_text.h"
#include "script/date_time.h"

namespace tagpress {

namespace {

// The built-in formats a workbook may use without writing their codes.
struct BuiltInFormat {
  int Id;
  std::string_view Code;
};
// Ids not listed here give General in BuiltInNumberFormat, 0 among them.
constexpr BuiltInFormat kBuiltInFormats[] = {
    {1, "0"},          {2, "0.00"},       {3, "#,##0"},     {4, "#,##0.00"},       {9, "0%"},
    {10, "0.00%"},     {11, "0.00E+00"},  {14, "yyyy-mm-dd"}, {15, "d-mmm-yy"},    {16, "d-mmm"},
    {17, "mmm-yy"},    {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"},    {21, "h:mm:ss"},
    {22, "yyyy-mm-dd h:mm"}, {37, "#,##0"}, {38, "#,##0"},  {39, "#,##0.00"},      {40, "#,##0.00"},
    {45, "mm:ss"},     {46, "[h]:mm:ss"}, {47, "mm:ss.0"},   {48, "##0.0E+0"},     {49, "@"},
};

// The single '*' in format takes decimals as the precision; snprintf cuts any text past 511
// characters.
std::string Printed(const char* format, int decimals, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, decimals, value);
  return text;
}

// Whole numbers below 1e15 print with no point, so 1234567890123 stays 1234567890123. Others get
// 15 significant digits, so 0.1 prints as 0.1 and 1e20 as 1e+20.
std::string GeneralNumber(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return Printed("%.*f", 0, value);
  return Printed("%.*g", 15, value);
}

}  // namespace

TSheetNumberFormat SheetNumberFormat(std::string_view code) {
  TSheetNumberFormat format;
  // "General" matches in any letter case and keeps the default: shape General with no decimals.
  if (SameTextAscii(code, "General")) return format;
  // Only the first section (positive numbers) counts.
  bool date = false, time = false, any_digit = false, after_point = false, percent = false, exponent = false;
  int decimals = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';') break;
    // Quoted literal text is skipped up to its closing quote, or to the end when unclosed, so
    // letters inside it never count as codes.
    if (c == '"') {
      const std::size_t end = code.find('"', i + 1);
      i = end == std::string_view::npos ? code.size() : end;
      continue;
    }
    // Backslash, underscore and asterisk each make the following character literal or padding, so
    // that character is skipped too.
    if (c == '\\' || c == '_' || c == '*') {
      ++i;
      continue;
    }
    // Bracketed parts are skipped whole; only elapsed-time codes such as [h] or [mm] mark a time,
    // and colors or conditions mark nothing.
    if (c == '[') {
      const std::size_t end = code.find(']', i + 1);
      const std::string_view inside = code.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
      if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' || inside[0] == 's'))
        time = true;
      i = end == std::string_view::npos ? code.size() : end;
      continue;
    }
    // A lowercase m sets nothing, since it can mean months or minutes; only y, d, h and s decide.
    // In "yyyy-mm-dd h:mm", y and d set date and h sets time, giving a Date with time. "mm:ss"
    // gives Time.
    switch (c) {
      case 'y': case 'Y': case 'd': case 'D': date = true; break;
      case 'h': case 'H': case 's': case 'S': time = true; break;
      case '@': format.Form = TSheetNumberFormat::Text; return format;
      case '%': percent = true; break;
      case 'E': case 'e':
        // Only "E+" and "E-" write an exponent; other letters are text.
        if (i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
          exponent = true;
          // Digits after the exponent sign are not decimals: "0.00E+00" counts 2 decimals, not 4.
          after_point = false;
        }
        break;
      case '.': after_point = true; break;
      case '0': case '#': case '?':
        any_digit = true;
        // In "0.00%" the two zeros after the point give 2 decimals, and the % makes the shape
        // Percent.
        if (after_point && !exponent) ++decimals;
        break;
      default: break;
    }
  }
  // The shape goes by priority: date, then time, exponent, percent and digits; a code with none of
  // these stays General.
  if (date) {
    format.Form = TSheetNumberFormat::Date;
    format.WithTime = time;
  } else if (time) {
    format.Form = TSheetNumberFormat::Time;
  } else if (exponent) {
    format.Form = TSheetNumberFormat::Scientific;
  } else if (percent) {
    format.Form = TSheetNumberFormat::Percent;
  } else if (any_digit) {
    format.Form = TSheetNumberFormat::Fixed;
  }
  format.Decimals = decimals;
  return format;
}

TSheetNumberFormat BuiltInNumberFormat(int id) {
  for (const BuiltInFormat& format : kBuiltInFormats)
    if (format.Id == id) return SheetNumberFormat(format.Code);
  return {};
}

std::string DateCellText(double days, bool with_time) {
  TDateParts parts;
  // Day numbers that cannot be decoded print as plain numbers.
  if (!TryDecodeDate(days, parts)) return GeneralNumber(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.Year, parts.Month, parts.Day);
  std::string result = text;
  if (with_time) {
    const TTimeParts time = DecodeTime(days);
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", time.Hour, time.Minute, time.Second);
    result += text;
  }
  return result;
}

TSheetCell NumberCell(double value, const TSheetNumberFormat& format, bool date1904) {
  switch (format.Form) {
    case TSheetNumberFormat::Fixed:
      return {Printed("%.*f", format.Decimals, value), FieldKind::Number};
    case TSheetNumberFormat::Percent:
      // The percent sign keeps the text from being a number, hence kind Text: 0.125 with 1 decimal
      // gives "12.5%".
      return {Printed("%.*f", format.Decimals, value * 100) + "%", FieldKind::Text};
    case TSheetNumberFormat::Scientific:
      return {Printed("%.*E", format.Decimals, value), FieldKind::Number};
    case TSheetNumberFormat::Date: {
      // Day numbers of 1900 count a 29 February 1900 that never was.
      const double days = date1904 ? value + 1462 : (value < 61 && value >= 1 ? value + 1 : value);
      if (!(days >= kMinDateTime && days < kMaxDateTime)) return {GeneralNumber(value), FieldKind::Number};
      // A date with a time of day is text; a plain date keeps kind Date.
      return {DateCellText(days, format.WithTime), format.WithTime ? FieldKind::Text : FieldKind::Date};
    }
    case TSheetNumberFormat::Time:
      // Dropping the first 11 characters, "yyyy-mm-dd ", leaves "hh:mm:ss".
      return {DateCellText(value, true).substr(11), FieldKind::Text};
    case TSheetNumberFormat::General:
    case TSheetNumberFormat::Text:
      break;
  }
  return {GeneralNumber(value), FieldKind::Number};
}

void TSheetGrid::Put(int row, int column, TSheetCell cell) {
  // Negative coordinates are dropped without error.
  if (row < 0 || column < 0) return;
  // A sheet has no more rows and columns; a reference beyond them is damage
  // and would make the grid take gigabytes.
  if (row >= kMaxSheetRows || column >= kMaxSheetColumns)
    throw ERecordSourceError(WorkbookError(path_, OutsideSheetReason()));
  if (cell.Text.size() > MaxCellLength()) throw ERecordSourceError(WorkbookError(path_, LongCellReason(row, column)));
  // Empty texts store nothing, so they never grow the grid.
  if (cell.Text.empty()) return;
  // rows_ and kinds_ grow together, so every text has a kind at the same place. Rows stay ragged,
  // each only as long as its last filled column.
  if (static_cast<std::size_t>(row) >= rows_.size()) {
    rows_.resize(row + 1);
    kinds_.resize(row + 1);
  }
  if (static_cast<std::size_t>(column) >= rows_[row].size()) {
    rows_[row].resize(column + 1);
    kinds_[row].resize(column + 1);
  }
  rows_[row][column] = std::move(cell.Text);
  kinds_[row][column] = cell.Kind;
}

// Callable only on an rvalue: the texts are moved out, and the grid must not be used afterwards.
TRecordTable TSheetGrid::Table(bool header) && { return TableOfRows(std::move(rows_), kinds_, header); }

std::optional<int> ColumnOfCellRef(std::string_view ref) {
  int column = 0;
  std::size_t i = 0;
  // Up to three uppercase letters are read in base 26 with A as 1. "AB12" gives 1*26+2 = 28,
  // returned as 27.
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3; ++i) column = column * 26 + (ref[i] - 'A' + 1);
  if (i == 0) return std::nullopt;
  return column - 1;
}

std::optional<int> RowOfCellRef(std::string_view ref) {
  std::size_t i = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') ++i;
  // Letters with no digits after them give nothing.
  if (i == ref.size()) return std::nullopt;
  long row = 0;
  for (; i < ref.size(); ++i) {
    // The guard stops before row*10 can outgrow long; a row past ten million, or any non-digit,
    // gives nothing.
    if (ref[i] < '0' || ref[i] > '9' || row > 10'000'000) return std::nullopt;
    row = row * 10 + (ref[i] - '0');
  }
  // Row 0, as in "A0", gives nothing; "A1" gives 0.
  if (row < 1) return std::nullopt;
  return static_cast<int>(row - 1);
}

}  // namespace tagpress
