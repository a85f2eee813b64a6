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

std::vector<TLabelRecord> ReadDataFile(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  // A NUL byte is never part of a text file: the file was cut short or
  // overwritten, or it is no text at all (UTF-16, a spreadsheet).
  if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
    throw EDataFileError(path, LineOfOffset(bytes, nul), GBK("含有空字节(NUL)，文件已损坏或不是文本文件，没有读入"));
  const std::string text = DataFileTextToGbk(std::move(bytes));
  std::vector<TLabelRecord> records;
  records.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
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
    records.push_back(RecordOfFields(fields));
  });
  return records;
}

}  // namespace tagpress
