#pragma once
// The messages of the workbook readers (GBK), one place for all of them.

#include <string>

namespace tagpress {

std::string WorkbookError(const std::string& path, const std::string& reason);
std::string MissingSheetReason(const std::string& sheet);
std::string LongCellReason(int row, int column);
std::string PasswordReason();
std::string OutsideSheetReason();

}  // namespace tagpress
