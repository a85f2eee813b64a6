/*
 * Converts between a data line and a label record, splitting with the shared item rules and
 * quoting each field only where needed when writing back.
 */
#include "data/data_line.h"

#include "template/line_list.h"

namespace tagpress {

void SplitRecordLine(std::string_view line, std::vector<std::string>& fields) {
  fields = SplitItems(line, ItemSplitRules{32});
}

TLabelRecord RecordOfFields(std::vector<std::string>& fields) {
  // Padding to three with empty strings, and dropping any extras, keeps the three moves below
  // always in range.
  fields.resize(3);
  return {std::move(fields[0]), std::move(fields[1]), std::move(fields[2])};
}

std::string RecordToLine(const TLabelRecord& record) {
  return QuoteItemIfNeeded(record.Digits) + "," + QuoteItemIfNeeded(record.UpText) + "," +
         QuoteItemIfNeeded(record.DownText);
}

}  // namespace tagpress
