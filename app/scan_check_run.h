#pragma once
// The scan check as the program runs it before a job is printed or its
// images written: the records' labels drawn with the Qt bitmap, the failures
// reported line by line.

#include <functional>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "render/export_rows.h"
#include "template/barcode_file.h"
#include "verify/scan_check.h"
#include "verify/verify_mode.h"

namespace tagpress {

// The check a print job gets: what the command line asks, else a refusing
// check when the template asks for one (VerifyBeforePrint).
VerifyMode PrintVerifyMode(VerifyMode asked, const TBarcodeFile& tpl);

// The labels of `records` (their texts expanded afresh, in order), checked.
ScanCheckReport CheckRecordLabels(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                  const ScanCheckOptions& options);

// Checks the rows and sends one line per failure, then the summary line, to
// `report_line`. False, with `error` (GBK) set, when `mode` refuses the job.
bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const std::vector<ExportRow>& rows,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line, std::string& error);
bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const TLabelRecordList& records,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line, std::string& error);

}  // namespace tagpress
