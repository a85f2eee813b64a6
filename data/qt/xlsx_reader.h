#pragma once
// Excel workbooks (*.xlsx, as Excel, WPS and LibreOffice write them), read
// with QuaZip and Qt's XML stream reader.

#include <cstdint>
#include <string>

#include "data/record_table.h"

namespace tagpress {

// The most a workbook may unpack to; a larger one is refused as a zip bomb.
inline constexpr std::int64_t kMaxWorkbookUnpackedBytes = 512LL * 1024 * 1024;

// The cells of the named sheet (the first when `sheet` is empty) as a record
// table, each as the sheet shows it: shared and inline strings, numbers with
// their cell's decimals, dates as yyyy-mm-dd, formulas by their last value.
// With `header`, the first row names the columns. Throws ERecordSourceError
// naming the file and the reason when it is damaged, protected by a
// password, unpacks beyond kMaxWorkbookUnpackedBytes or lacks the sheet.
TRecordTable ReadXlsxTable(const std::string& path, const std::string& sheet, bool header);

}  // namespace tagpress
