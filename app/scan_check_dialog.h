#pragma once
// The scan check in the window: the job's labels checked, the failures
// listed, and before printing the question whether to print anyway.

#include <optional>

#include "app/scan_check_run.h"
#include "app/window_dialogs.h"
#include "data/record_list.h"
#include "template/barcode_file.h"
#include "verify/scan_check.h"

class QWidget;

namespace tagpress {

// Checks every label of the records and shows the outcome. Before printing
// a job that passes shows nothing; one with failures lists them and asks
// whether to print anyway. Returns true when printing may go on (always
// passed or confirmed); for the action alone, whether every label passed.
// With a sheet, labels the printer's calibration pushes off the paper fail.
bool ShowScanCheck(QWidget* parent, WindowDialogs& dialogs, const TBarcodeFile& tpl,
                   const TLabelRecordList& records, const ScanCheckOptions& options, bool before_printing,
                   const std::optional<PrintedSheet>& sheet = std::nullopt);

}  // namespace tagpress
