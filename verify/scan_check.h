#pragma once
// The scan check: every label of a job drawn alone at the device's
// resolution into the 1-bit image the device receives, read back by a real
// reader (ZXing, in process) and compared with what its symbol must carry.
// Symbologies no reader here decodes are compared with the modules meant
// ("pattern checked"). The labels are checked on all cores.

#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "render/export_rows.h"
#include "render/label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

struct ScanCheckOptions {
  int DpiX = 300;  // the device's resolution
  int DpiY = 300;
  int BarWidthReduction = 0;  // dots, as the printer's settings ask
  // The printer's calibration scale (%): the page is scaled on the device's
  // dots. Applied by the bitmaps the caller gives (they return the scaled image).
  double ScalePercent = 100;
  bool Texts = true;          // the upper and lower texts are printed too
  int Workers = 0;            // 0: one per core
};

enum class ScanVerdict { Read, PatternChecked, Failed };

struct ScanFinding {
  int Record = 0;      // from 1
  std::string Digits;  // GBK, as the record gives them
  ScanVerdict Verdict = ScanVerdict::Failed;
  std::string Read;  // GBK; what the reader returned, empty when it read nothing
  std::string Why;   // GBK; empty unless Failed
};

struct ScanCheckReport {
  int Checked = 0;                    // labels drawn and checked (blank records draw none)
  int Read = 0;                       // read back as meant
  int PatternChecked = 0;             // compared with the modules meant
  std::vector<ScanFinding> Failures;  // in record order
  bool Passed() const { return Failures.empty(); }
};

// Checks the label of one row drawn into `bitmap` (of the label's size at
// the options' resolution) with `barcode`. Record stays 0.
ScanFinding CheckLabel(LabelBitmap& bitmap, const TBarcodeFile& tpl, TBarcode& barcode, const ExportRow& row,
                       const ScanCheckOptions& options);

// Checks an image of a label as `DrawLabelImage` left `barcode` and returned
// `drawn`; the image may be damaged after drawing.
ScanFinding CheckLabelImage(const TMonoImage& image, const TBarcodeFile& tpl, TBarcode& barcode,
                            const std::string& digits, const TEncodeReport& drawn,
                            const ScanCheckOptions& options);

// Checks the label of every row (rows are records 1, 2, ...), each worker
// with its own bitmap and barcode object. Throws ETagpressError when a
// bitmap cannot be allocated.
ScanCheckReport CheckLabels(const std::vector<ExportRow>& rows, const TBarcodeFile& tpl,
                            const LabelBitmapFactory& create_bitmap, const ScanCheckOptions& options);

// One line (GBK) for a failure: record number, data, what was read or
// "unreadable", why.
std::string ScanFailureText(const ScanFinding& finding);

// The summary line (GBK): how many labels were read, pattern checked and failed.
std::string ScanSummaryText(const ScanCheckReport& report);

}  // namespace tagpress
