#pragma once
// The image export: one file per row in the chosen format, each a whole label of the template
// drawn by the label renderer into one reused bitmap. Failures of single rows
// go to the log and the run continues; the log ends with a summary line.

#include <functional>
#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "render/export_format.h"
#include "render/export_rows.h"
#include "render/label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

struct ExportOptions {
  std::string Folder;  // target folder, a file-system path; created when missing
  int DpiX = 300;      // resolution of the images, dots per inch
  int DpiY = 300;
  bool ExportTexts = true;      // draw the upper and lower text lines
  ExportFormat Format = ExportFormat::Bmp;
  // Labels drawn at once, each on a thread with a bitmap of its own; files
  // are written in row order whatever the number.
  int Jobs = 1;
  bool NameAfterDigits = true;  // name files after their digits, else barcode_<row>.<extension>
  bool DeleteExisting = true;   // replace files of the same name, else count them as errors
  // A row whose bars would carry other digits than given (padded, cut, check
  // digit replaced) fails instead of being written with a warning.
  bool Strict = false;
};

// What a run reports while it goes; the window shows both, the command line
// prints the log.
struct ExportObserver {
  std::function<void(const std::string& line)> AddLog;  // GBK
  // The lines of rows that warn or fail (GBK), with the system's reason where
  // a file operation failed. When empty they go to AddLog with the others.
  std::function<void(const std::string& line)> AddProblem;
  std::function<void(int row, int rows)> RowDone;  // after row `row` (from 1) of `rows`
};

struct ExportResult {
  bool Started = false;  // false: refused before the first row, `Error` says why
  std::string Error;     // GBK
  int Exported = 0;
  int Failed = 0;
  int Warned = 0;  // rows whose bars carry other digits than given, written or not
  bool AllExported() const { return Started && Failed == 0; }
};

// The size in pixels of the template's label at the given resolution.
struct ExportImageSize {
  int Width = 0;
  int Height = 0;
};
ExportImageSize LabelImageSize(const TBarcodeFile& tpl, int dpi_x, int dpi_y);

// Runs the export of `rows`, drawing on options.Jobs threads (the factory
// is called once per thread, before the first row; with one job everything
// runs on the calling thread). The observer is called on the calling thread
// only, in row order. A label that shows the failure text instead of
// bars is not written and counts as failed. Within one run every file name
// is used once: a later row with the same name gets "_2", "_3" ... before
// the extension, and the log says so. A file or symbolic link of the name
// is replaced (or, without DeleteExisting, counts as an error); the image is
// never written where a link points. Refuses, before anything is written, a
// resolution outside 1 to kMaxExportDpi, an image size outside the limits,
// a folder that cannot be created and a bitmap that cannot be allocated.
// Any other exception ends the run: the row it broke off counts as failed,
// the summary line is logged, and the exception goes on to the caller.
ExportResult RunExport(const std::vector<ExportRow>& rows, const TBarcodeFile& tpl, TBarcode& barcode,
                       const ExportOptions& options, const LabelBitmapFactory& create_bitmap,
                       const ExportObserver& observer = {});

}  // namespace tagpress
