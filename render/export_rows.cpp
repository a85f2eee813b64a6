/*
 * Turns the record list into export rows, or the template's sample label when the list has no
 * record. Each row's cells are trimmed, then its digits and field values are handed to the
 * expander, and only then are its two texts expanded, so their expressions see that row's values.
 */
#include "render/export_rows.h"

#include "platform/ascii_text.h"

namespace tagpress {

namespace {

std::string Trimmed(const std::string& text) { return std::string(TrimControlAndBlank(text)); }

ExportRow ExpandedRow(const std::string& digits, const std::string& upper, const std::string& lower,
                      LabelTextExpander& expander, const TFieldColumns& columns = {},
                      const TFieldValues& fields = {}) {
  ExportRow row;
  row.Digits = Trimmed(digits);
  // Must come before the expansions below; otherwise the texts would expand with the previous
  // row's digits and fields. The sample row passes empty columns and values, which clears the
  // fields.
  expander.SetBarcodeDigits(row.Digits);
  expander.SetRecordFields(columns, fields);
  row.UpText = expander.ExpandExpressions(Trimmed(upper));
  row.DownText = expander.ExpandExpressions(Trimmed(lower));
  return row;
}

}  // namespace

std::vector<ExportRow> BuildExportRows(const TLabelRecordList& records, const TBarcodeFile& tpl,
                                       LabelTextExpander& expander) {
  std::vector<ExportRow> rows;
  // The sample label stands in only when there is no record: a list of
  // exactly one record exports that record.
  if (records.RecordCount() == 0) {
    rows.push_back(ExpandedRow(tpl.BarTextStart(), tpl.UpText(), tpl.DownText(), expander));
    return rows;
  }
  // The loop starts at row 1, so a list of RowCount() 5 gives rows 1 to 4; cells are addressed as
  // column, row, with columns 1 to 3 holding digits, upper and lower text.
  rows.reserve(records.RowCount() - 1);
  for (int k = 1; k < records.RowCount(); ++k)
    rows.push_back(ExpandedRow(records.Cell(1, k), records.Cell(2, k), records.Cell(3, k), expander,
                               records.FieldColumns(), records.FieldValues(k)));
  return rows;
}

}  // namespace tagpress
