#include "data/data_file.h"

#include <algorithm>
#include <string_view>

#include "data/data_line.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

namespace tagpress {

namespace {

std::string LineReason(std::size_t line, const std::string& what) {
  return GBK("第 ") + std::to_string(line) + GBK(" 行") + what;
}

}  // namespace

EDataFileError::EDataFileError(const std::string& path, std::size_t line, const std::string& reason)
    : EFileError(path, LineReason(line, reason)), line_(line) {}

namespace {

// Calls `take` with the fields of each line of the data file, after the
// checks every reading makes.
template <typename Take>
void ForEachDataLine(const std::string& path, Take take) {
  std::string bytes = ReadFileBytes(path);
  // A NUL byte is never part of a text file: the file was cut short or
  // overwritten, or it is no text at all (UTF-16, a spreadsheet).
  if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
    throw EDataFileError(path, LineOfOffset(bytes, nul), GBK("含有空字节(NUL)，文件已损坏或不是文本文件，没有读入"));
  const std::string text = DataFileTextToGbk(std::move(bytes));
  std::vector<std::string> fields;
  std::size_t line_number = 0;
  ForEachTextLine(text, [&](std::string_view line) {
    ++line_number;
    SplitRecordLine(line, fields);
    // A field is never longer than its line, so most lines need no look.
    if (line.size() > kMaxDataFieldLength)
      for (const std::string& field : fields)
        if (field.size() > kMaxDataFieldLength)
          throw EDataFileError(path, line_number,
                               GBK("的字段超过 ") + std::to_string(kMaxDataFieldLength) + GBK(" 字节，文件没有读入"));
    take(fields);
  });
}

}  // namespace

std::vector<TLabelRecord> ReadDataFile(const std::string& path) {
  std::vector<TLabelRecord> records;
  ForEachDataLine(path, [&](std::vector<std::string>& fields) { records.push_back(RecordOfFields(fields)); });
  return records;
}

TRecordTable ReadDataTable(const std::string& path, bool header) {
  std::vector<TFieldValues> rows;
  ForEachDataLine(path, [&](std::vector<std::string>& fields) { rows.push_back(std::move(fields)); });
  return TableOfRows(std::move(rows), {}, header);
}

}  // namespace tagpress
