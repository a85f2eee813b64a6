/*
 * Builds the workbook readers' messages by joining fixed GBK phrases with the caller's path, sheet
 * name or cell position.
 */
#include "data/workbook_messages.h"

#include "data/record_table.h"
#include "platform/text_codec.h"

namespace tagpress {

std::string WorkbookError(const std::string& path, const std::string& reason) {
  return GBK("无法读取工作簿 ") + path + GBK("：") + reason;
}

std::string MissingSheetReason(const std::string& sheet) { return GBK("没有名为 ") + sheet + GBK(" 的工作表"); }

// The row is zero-based, so row 4 is shown as 5 after the column letters.
std::string LongCellReason(int row, int column) {
  return GBK("单元格 ") + ColumnLetters(column) + std::to_string(row + 1) + GBK(" 超过 ") +
         std::to_string(MaxCellLength()) + GBK(" 字节");
}

std::string OutsideSheetReason() { return GBK("单元格超出工作表的范围，文件已损坏"); }

std::string PasswordReason() { return GBK("工作簿有密码保护"); }

}  // namespace tagpress
