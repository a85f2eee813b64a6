#pragma once
// Where an exported label image goes.

#include <string>

namespace tagpress {

// The file name part made from a label's digits (GBK), as a file-system name
// (UTF-8). Barcode data may hold anything: path separators and control
// characters become "_", so that no name reaches outside the folder.
std::string FileNamePartOf(const std::string& digits);

// The path of row `row`'s image in `folder` (a file-system path): the digits
// + ".bmp" when the files are named after their digits, else "barcode_" +
// the row number + ".bmp". An `occurrence` above 1 (the name's second,
// third ... use in one run) adds "_" and it before the extension. Files of
// another kind than BMP give their own extension.
std::string ExportFilePath(const std::string& folder, const std::string& digits, int row,
                           bool name_after_digits, int occurrence = 1, const std::string& extension = ".bmp");

}  // namespace tagpress
