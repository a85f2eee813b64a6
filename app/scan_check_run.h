#pragma once
// The scan check as the program runs it before a job is printed or its
// images written: the records' labels drawn with the Qt bitmap, the failures
// reported line by line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "platform/surface.h"
#include "print/compose_pages.h"
#include "print/printer_settings.h"
#include "render/export_rows.h"
#include "template/barcode_file.h"
#include "verify/scan_check.h"
#include "verify/verify_mode.h"

namespace tagpress {

// The check a print job gets: what the command line asks, else a refusing
// check when the template asks for one (VerifyBeforePrint).
VerifyMode PrintVerifyMode(VerifyMode asked, const TBarcodeFile& tpl);

// The check of labels printed with `settings`: a label printer's at its own
// resolution; a driver's at the printer's resolution and scaled by its
// calibration (the whole page is scaled on the printer's dots); every bar
// narrowed by the printer's bar width reduction.
ScanCheckOptions PrinterScanCheckOptions(int dpi_x, int dpi_y, const TPrinterSettings& settings);

// Where a driver printer's pages land: the paper and its printable part in
// dots, the start cell, and the calibration that moves and scales each page.
struct PrintedSheet {
  int DpiX = 300;
  int DpiY = 300;
  int PaperWidth = 0;
  int PaperHeight = 0;
  Rect Printable;
  ComposeStart Start;
  TPrinterSettings Calibration;
};

// The rows (records 1, 2, ...) whose labels the calibration pushes off the
// paper, wholly or in part, as the composer lays them out: failures in
// record order. `sample_label`: the one row is the template's own label,
// drawn in every cell. Throws ENoLabelFits when no label fits the page.
std::vector<ScanFinding> LabelsOffThePaper(const TBarcodeFile& tpl, const std::vector<ExportRow>& rows,
                                           bool sample_label, const PrintedSheet& sheet);

// `image` scaled by the factors as a device's dots sample it: a dot is dark
// when the source dot under its centre is.
TMonoImage ScaledMono(const TMonoImage& image, double scale_x, double scale_y);

// The labels of `records` (their texts expanded afresh, in order), checked;
// with a sheet, a label the calibration pushes off the paper fails too.
ScanCheckReport CheckRecordLabels(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                  const ScanCheckOptions& options,
                                  const std::optional<PrintedSheet>& sheet = std::nullopt);

// Checks the rows and sends one line per failure, then the summary line, to
// `report_line`. False, with `error` (GBK) set, when `mode` refuses the job.
bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const std::vector<ExportRow>& rows,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line, std::string& error);
bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const TLabelRecordList& records,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line, std::string& error);

}  // namespace tagpress
