#pragma once
// Reading a data file into label records, with the checks that keep a
// damaged or oversized file from being taken for a good one.

#include <cstddef>
#include <string>
#include <vector>

#include "data/label_record.h"
#include "data/record_table.h"
#include "platform/errors.h"

namespace tagpress {

// The longest field a data file may hold, in bytes of GBK text. Far beyond
// any label text; a longer one is a damaged or wrong file, and drawing it
// would take minutes and gigabytes.
inline constexpr std::size_t kMaxDataFieldLength = 64 * 1024;

// A data file whose text cannot be taken as it is; names the file and the
// line (from 1).
class EDataFileError : public EFileError {
 public:
  EDataFileError(const std::string& path, std::size_t line, const std::string& reason);
  std::size_t Line() const { return line_; }

 private:
  std::size_t line_;
};

// The records of a data file, one per line (UTF-8 files are recognised and
// converted). Throws EFileError when the file cannot be read, and
// EDataFileError when a NUL byte cuts the text short or a field is longer
// than kMaxDataFieldLength; nothing of such a file is returned.
std::vector<TLabelRecord> ReadDataFile(const std::string& path);

// Every field of every line as a table of text columns; with `header` the
// first line names the columns. Same checks and errors as ReadDataFile.
TRecordTable ReadDataTable(const std::string& path, bool header);

}  // namespace tagpress
