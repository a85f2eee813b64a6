#pragma once
// The label record list: a table of text cells with 4 columns and at least 2
// rows, which the data page shows one-to-one as its grid. Row 0 is the fixed
// header, column 0 holds the row number, rows 1 and below hold one record
// each (digits, upper text, lower text).
//
// Records read from a table (a workbook, a database query, a data file with a
// header line) also keep every column of their row as named fields; a mapping
// chose which columns became the three texts.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/label_record.h"
#include "data/record_table.h"
#include "platform/text_file.h"

namespace tagpress {

class TLabelRecordList {
 public:
  static constexpr int kColumns = 4;
  using Row = std::array<std::string, kColumns>;

  // ---- life cycle
  TLabelRecordList();

  // ---- the table as the grid sees it
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Cell(int column, int row) const { return rows_.at(row).at(column); }
  // Writes one cell (the grid's in-place editor); rows and columns beyond the
  // table are refused with std::out_of_range.
  void SetCell(int column, int row, const std::string& text);
  // Sets the row count (at least 2); new rows are numbered and empty.
  void SetRowCount(int rows);

  // ---- operations on records
  void ClearRecords();
  void RenumberRows(int from);
  void AppendRecord(std::string digits, std::string upper, std::string lower);
  void DeleteRecordRow(int row);
  bool IsBlankRow(int row) const;
  int RecordCount() const;
  void GetRecord(int k, TLabelRecord& record) const;
  // Drops blank rows after the last record. With no records the table holds
  // only its header until EndRecordUpdate, which ends every bulk change.
  void TrimBlankRows();
  void EndRecordUpdate();

  // ---- the whole list at once (undo and redo of a command on the list)
  struct Snapshot {
    std::vector<Row> Rows;
    std::vector<TFieldValues> Fields;
    TFieldColumns Columns;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot TakeSnapshot() const { return Snapshot{rows_, fields_, columns_}; }
  // Puts a snapshot back exactly and tells the views that the list was rebuilt.
  void Restore(const Snapshot& snapshot);

  // ---- the data file
  void RecordsToLines(TextLines& lines) const;
  void LinesToRecords(const TextLines& lines);
  // The end of every import: trims the blank rows after the records, appends
  // one row per record and ends the bulk change.
  void AppendRecords(std::vector<TLabelRecord> records);
  // Appends the file's records; a missing file does nothing. UTF-8 files are
  // recognised and converted. Throws EFileError when the file cannot be read
  // and EDataFileError, naming the line, when it is cut short by a NUL byte
  // or holds an overlong field; the list is then unchanged.
  void LoadDataFile(const std::string& path);
  // Writes one line per record (GBK, CR LF), replacing the file atomically.
  void SaveDataFile(const std::string& path) const;

  // ---- named fields
  // The columns of the table the records came from; empty for records of a
  // plain data file.
  const TFieldColumns& FieldColumns() const { return columns_; }
  // The row's fields, one per column (empty for rows that came otherwise).
  const TFieldValues& FieldValues(int row) const { return fields_.at(row); }
  // Appends one record per row of the table, its texts chosen by the
  // mapping (CheckFieldMapping first: a mapping naming a missing column is
  // refused and the list unchanged). The list takes the table's columns;
  // rows that came with other columns keep only their three texts.
  void AppendTable(TRecordTable table, const TFieldMapping& mapping);
  // Writes every row's three texts anew from its fields under the mapping;
  // rows without fields stay as they are.
  void ApplyFieldMapping(const TFieldMapping& mapping);
  // Writes all fields, after a header line of the column names (GBK, CR LF).
  void SaveAllFields(const std::string& path) const;

  // ---- views are told when the list was rebuilt or its tail trimmed
  std::function<void()> OnRecordsRebuilt;
  std::function<void()> OnRowsTrimmed;

 private:
  std::vector<Row> rows_;
  // Parallel to rows_.
  std::vector<TFieldValues> fields_;
  TFieldColumns columns_;
};

}  // namespace tagpress
