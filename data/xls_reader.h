#pragma once
// Excel 97-2003 workbooks (*.xls), read with libfreexl.

#include <string>

#include "data/record_table.h"

namespace tagpress {

// The cells of the named sheet (the first when `sheet` is empty) as a record
// table; with `header`, its first row names the columns. Throws
// ERecordSourceError naming the file and the reason when the file cannot be
// read, is protected by a password, or lacks the sheet.
TRecordTable ReadXlsTable(const std::string& path, const std::string& sheet, bool header);

}  // namespace tagpress
