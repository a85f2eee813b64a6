/*
 * Keeps the label records as rows of four text cells. Beside them it holds a parallel vector of
 * each row's named fields and the columns of the table they came from, and it carries out edits,
 * imports and saves on them. Bulk imports follow one order: TrimBlankRows drops trailing blank
 * rows, AppendRecord adds each record, and EndRecordUpdate restores the two-row minimum and
 * notifies the view. Every method here that resizes rows_ or fields_ resizes both, so row r's
 * fields are always at fields_[r].
 */
#include "data/record_list.h"

#include <stdexcept>

#include "data/data_file.h"
#include "data/data_line.h"
#include "platform/text_codec.h"
#include "template/line_list.h"

namespace tagpress {

namespace {
// Only bytes up to 32 (space and control characters) count as blank. Multibyte GBK bytes are all
// above 127, so any such text counts as non-blank.
bool IsBlankText(const std::string& text) {
  for (unsigned char c : text)
    if (c > 32) return false;
  return true;
}
}  // namespace

TLabelRecordList::TLabelRecordList() { ClearRecords(); }

void TLabelRecordList::SetCell(int column, int row, const std::string& text) {
  // Both at() calls throw std::out_of_range for a row or column outside the table.
  rows_.at(row).at(column) = text;
}

void TLabelRecordList::SetRowCount(int rows) {
  // The minimum keeps the header plus one data row.
  if (rows < 2) rows = 2;
  int old = RowCount();
  rows_.resize(rows);
  fields_.resize(rows);
  // Only the new rows need numbers. Example: growing from 3 rows to 5 numbers rows 3 and 4.
  if (rows > old) RenumberRows(old);
}

void TLabelRecordList::ClearRecords() {
  rows_.assign(2, Row{});
  fields_.assign(2, TFieldValues{});
  columns_.clear();
  // The header's row-number cell stays empty; the other three hold GBK column titles.
  rows_[0] = {"", GBK("条码数字"), GBK("上方文本"), GBK("下方文本")};
  RenumberRows(1);
}

void TLabelRecordList::RenumberRows(int from) {
  // Row 0 is the header and is never numbered, even when `from` is 0.
  for (int r = std::max(from, 1); r < RowCount(); ++r) rows_[r][0] = std::to_string(r);
}

void TLabelRecordList::AppendRecord(std::string digits, std::string upper, std::string lower) {
  // The new row's number is its index, which is the row count before the push.
  rows_.push_back({std::to_string(RowCount()), std::move(digits), std::move(upper), std::move(lower)});
  fields_.emplace_back();
}

void TLabelRecordList::DeleteRecordRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  // Shifts the texts and fields of every lower row up by one but leaves column 0 alone;
  // RenumberRows rewrites the numbers afterwards. Example: deleting row 2 of 5 moves rows 3 and 4
  // up to 2 and 3, then drops the last row.
  for (int r = row; r + 1 < RowCount(); ++r) {
    for (int c = 1; c < kColumns; ++c) rows_[r][c] = rows_[r + 1][c];
    fields_[r] = std::move(fields_[r + 1]);
  }
  if (RowCount() > 2) {
    rows_.pop_back();
    fields_.pop_back();
  } else {
    // The only data row stays; with no row below to take texts from, it is emptied.
    for (int c = 1; c < kColumns; ++c) rows_[1][c].clear();
    fields_[1].clear();
  }
  // Every row from the deleted position down has moved, so its number must be rewritten.
  RenumberRows(row);
}

bool TLabelRecordList::IsBlankRow(int row) const {
  const Row& cells = rows_.at(row);
  return IsBlankText(cells[1]) && IsBlankText(cells[2]) && IsBlankText(cells[3]);
}

int TLabelRecordList::RecordCount() const {
  // Returns the index of the last non-blank row, so blank rows in between count as records.
  // Example: rows 1 blank, 2 filled and 3 blank give 2.
  for (int r = RowCount() - 1; r >= 1; --r)
    if (!IsBlankRow(r)) return r;
  return 0;
}

void TLabelRecordList::GetRecord(int k, TLabelRecord& record) const {
  const Row& cells = rows_.at(k);
  record.Digits = cells[1];
  record.UpText = cells[2];
  record.DownText = cells[3];
}

void TLabelRecordList::TrimBlankRows() {
  // With no records only the header stays, so that appended records start at
  // row 1; EndRecordUpdate restores the blank data row if nothing follows.
  rows_.resize(RecordCount() + 1);
  // Keeps fields_ the same length as rows_.
  fields_.resize(rows_.size());
  if (OnRowsTrimmed) OnRowsTrimmed();
}

void TLabelRecordList::EndRecordUpdate() {
  // Puts back the blank data row when a trim left only the header and nothing was appended.
  if (RowCount() < 2) SetRowCount(2);
  if (OnRecordsRebuilt) OnRecordsRebuilt();
}

void TLabelRecordList::Restore(const Snapshot& snapshot) {
  // The snapshot already carries its row numbers, so no renumbering is needed.
  rows_ = snapshot.Rows;
  fields_ = snapshot.Fields;
  columns_ = snapshot.Columns;
  if (OnRecordsRebuilt) OnRecordsRebuilt();
}

void TLabelRecordList::RecordsToLines(TextLines& lines) const {
  const int count = RecordCount();
  lines.reserve(lines.size() + count);
  TLabelRecord record;
  // Blank rows before the last record are written out too, so their positions survive a save and
  // reload.
  for (int k = 1; k <= count; ++k) {
    GetRecord(k, record);
    lines.push_back(RecordToLine(record));
  }
}

void TLabelRecordList::LinesToRecords(const TextLines& lines) {
  std::vector<TLabelRecord> records;
  records.reserve(lines.size());
  std::vector<std::string> fields;
  for (const std::string& line : lines) {
    SplitRecordLine(line, fields);
    records.push_back(RecordOfFields(fields));
  }
  // All lines are parsed before the list changes, so a parse failure leaves the list as it was.
  AppendRecords(std::move(records));
}

void TLabelRecordList::AppendRecords(std::vector<TLabelRecord> records) {
  TrimBlankRows();
  rows_.reserve(rows_.size() + records.size());
  for (TLabelRecord& record : records)
    AppendRecord(std::move(record.Digits), std::move(record.UpText), std::move(record.DownText));
  EndRecordUpdate();
}

void TLabelRecordList::AppendTable(TRecordTable table, const TFieldMapping& mapping) {
  // The check runs before anything is trimmed, so a refused mapping leaves the list unchanged.
  CheckFieldMapping(table.Columns, mapping);
  TrimBlankRows();
  // Fields kept under other column names would be read against the wrong columns, so they are
  // dropped. When the columns match, earlier rows keep their fields.
  if (columns_ != table.Columns) {
    for (TFieldValues& fields : fields_) fields.clear();
    columns_ = std::move(table.Columns);
  }
  rows_.reserve(rows_.size() + table.Rows.size());
  // Reserving fields_ to rows_' capacity lets both vectors grow in step during the loop.
  fields_.reserve(rows_.capacity());
  for (TFieldValues& row : table.Rows) {
    TLabelRecord record = MappedRecord(columns_, row, mapping);
    AppendRecord(std::move(record.Digits), std::move(record.UpText), std::move(record.DownText));
    // AppendRecord added an empty field list for this row; it is replaced here with the row's
    // cells.
    fields_.back() = std::move(row);
  }
  EndRecordUpdate();
}

void TLabelRecordList::ApplyFieldMapping(const TFieldMapping& mapping) {
  CheckFieldMapping(columns_, mapping);
  for (int r = 1; r < RowCount(); ++r) {
    // Rows without fields, such as those from a plain data file, keep their texts as they are.
    if (fields_[r].empty()) continue;
    TLabelRecord record = MappedRecord(columns_, fields_[r], mapping);
    // The row number in column 0 is kept.
    rows_[r] = {rows_[r][0], std::move(record.Digits), std::move(record.UpText), std::move(record.DownText)};
  }
  if (OnRecordsRebuilt) OnRecordsRebuilt();
}

void TLabelRecordList::SaveAllFields(const std::string& path) const {
  TextLines lines;
  std::string header;
  // With no columns, the header line is empty.
  for (const TFieldColumn& column : columns_) header += (header.empty() ? "" : ",") + QuoteItemIfNeeded(column.Name);
  lines.push_back(std::move(header));
  const int count = RecordCount();
  for (int k = 1; k <= count; ++k) {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const std::string empty;
      // Rows with fewer fields, including rows with none, are padded with empty cells so every
      // line has one item per column.
      const std::string& cell = c < fields_[k].size() ? fields_[k][c] : empty;
      line += (c ? "," : "") + QuoteItemIfNeeded(cell);
    }
    lines.push_back(std::move(line));
  }
  WriteTextLines(path, lines);
}

void TLabelRecordList::LoadDataFile(const std::string& path) {
  if (!FileExists(path)) return;
  AppendRecords(ReadDataFile(path));
}

void TLabelRecordList::SaveDataFile(const std::string& path) const {
  TextLines lines;
  RecordsToLines(lines);
  WriteTextLines(path, lines);
}

}  // namespace tagpress
