#include "data/xls_reader.h"

#include <freexl.h>

#include <cerrno>
#include <memory>

#include "data/sheet_cells.h"
#include "data/workbook_messages.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

// Lets unique_ptr close the FreeXL handle.
struct XlsCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};
using XlsHandle = std::unique_ptr<const void, XlsCloser>;

std::string FreeXlReason(int code) {
  return GBK("不是 Excel 97-2003 工作簿，或文件已损坏（FreeXL 错误 ") + std::to_string(code) + GBK("）");
}

// Integers become decimal text and doubles go through NumberCell. Text is converted from UTF-8 to
// GBK. Dates keep FreeXL's text and are marked Date, while times and date-times keep their text as
// plain Text. Any other type, such as an empty cell, gives a default cell.
TSheetCell CellOf(const FreeXL_CellValue& value) {
  switch (value.type) {
    case FREEXL_CELL_INT: return {std::to_string(value.value.int_value), FieldKind::Number};
    case FREEXL_CELL_DOUBLE: return NumberCell(value.value.double_value, {}, false);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return {Utf8ToGbk(value.value.text_value), FieldKind::Text};
    case FREEXL_CELL_DATE: return {value.value.text_value, FieldKind::Date};
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return {value.value.text_value, FieldKind::Text};
    default: return {};
  }
}

}  // namespace

TRecordTable ReadXlsTable(const std::string& path, const std::string& sheet, bool header) {
  const void* raw = nullptr;
  const int opened = freexl_open(path.c_str(), &raw);
  // Wrapped before the result is checked, so every throw below still releases the handle.
  XlsHandle handle(raw);
  // A missing file reports the system's text for ENOENT instead of a FreeXL code.
  if (opened == FREEXL_FILE_NOT_FOUND) throw ERecordSourceError(WorkbookError(path, SystemErrorText(ENOENT)));
  if (opened != FREEXL_OK) throw ERecordSourceError(WorkbookError(path, FreeXlReason(opened)));
  unsigned int info = 0;
  if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
    throw ERecordSourceError(WorkbookError(path, PasswordReason()));
  unsigned int sheets = 0;
  if (int error = freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheets); error != FREEXL_OK)
    throw ERecordSourceError(WorkbookError(path, FreeXlReason(error)));
  // An empty name selects sheet 0 when the workbook has any sheet. Otherwise the loop compares
  // each sheet's name, converted to GBK, with the wanted one and stops at the first match.
  int chosen = sheet.empty() && sheets > 0 ? 0 : -1;
  for (unsigned int i = 0; i < sheets && chosen < 0; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(raw, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
        Utf8ToGbk(name) == sheet)
      chosen = static_cast<int>(i);
  }
  // Also reached with an empty name in a workbook with no sheets.
  if (chosen < 0) throw ERecordSourceError(WorkbookError(path, MissingSheetReason(sheet)));
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (int error = freexl_select_active_worksheet(raw, static_cast<unsigned short>(chosen)); error != FREEXL_OK)
    throw ERecordSourceError(WorkbookError(path, FreeXlReason(error)));
  if (int error = freexl_worksheet_dimensions(raw, &rows, &columns); error != FREEXL_OK)
    throw ERecordSourceError(WorkbookError(path, FreeXlReason(error)));
  TSheetGrid grid(path);
  // Every cell within the dimensions is read, empty ones included, and an error in any cell aborts
  // the whole read.
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue value{};
      if (int error = freexl_get_cell_value(raw, r, c, &value); error != FREEXL_OK)
        throw ERecordSourceError(WorkbookError(path, FreeXlReason(error)));
      grid.Put(static_cast<int>(r), c, CellOf(value));
    }
  }
  // The header flag decides whether the grid's row 0 names the columns.
  return std::move(grid).Table(header);
}

}  // namespace tagpress
