#include "render/export_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "barcode/encode_report.h"
#include "platform/errors.h"
#include "platform/rounding.h"
#include "platform/text_codec.h"
#include "platform/bmp_file.h"
#include "platform/text_file.h"
#include "render/dots.h"
#include "render/export_file_name.h"
#include "render/export_limits.h"
#include "render/export_messages.h"
#include "render/label_fit.h"
#include "render/label_image.h"
#include "render/ordered_workers.h"

namespace tagpress {

namespace {

// A length in dots before it is known to fit an int.
double ExactDots(int dpi, double mm) { return RoundHalfEven(dpi / 25.4 * mm); }

// A file or a symbolic link (dangling or not) of that name: either is
// replaced, never written through. A folder of the name is not, and fails
// the save.
bool EntryExists(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 && !S_ISDIR(entry.st_mode);
}

bool ResolutionIsValid(int dpi) { return dpi >= 1 && dpi <= kMaxExportDpi; }

bool SizeIsValid(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width >= 1 && height >= 1 &&
         width <= kMaxExportImageSide && height <= kMaxExportImageSide &&
         width * height <= static_cast<double>(kMaxExportImagePixels);
}

// Why the run cannot start, or empty.
std::string PrepareFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (DirectoryExists(folder)) return {};
  const std::string reason = error ? Utf8ToGbk(error.message()) : GBK("不是文件夹");
  return ExportFolderFailedText(folder, reason);
}

// One row's label as the draw step leaves it for the writer.
struct DrawnLabel {
  TEncodeReport Report;
  std::string Bytes;      // the file's content, when it is to be written
  std::string EncodeError;  // why the bitmap could not give the format (GBK)
};

// The per-label draw step: draws the row into the bitmap and encodes the
// file. Runs on any thread, with a bitmap and a barcode object of its own.
class LabelDrawer {
 public:
  LabelDrawer(const TBarcodeFile& tpl, const ExportOptions& options) : tpl_(tpl), options_(options) {}

  void Draw(LabelBitmap& bitmap, TBarcode& barcode, const ExportRow& row, DrawnLabel& label) const {
    label.Report =
        DrawLabelImage(bitmap, tpl_, barcode, row, options_.DpiX, options_.DpiY, options_.ExportTexts);
    label.Bytes.clear();
    label.EncodeError.clear();
    if (label.Report.Failed || (options_.Strict && label.Report.Changed())) return;
    try {
      bitmap.Encode(options_.Format, label.Bytes);
    } catch (const ETagpressError& error) {
      label.EncodeError = error.what();
    }
  }

 private:
  const TBarcodeFile& tpl_;
  const ExportOptions& options_;
};

// The in-order writer: takes the drawn labels row by row, names and writes
// their files, and reports.
class ExportWriter {
 public:
  ExportWriter(const ExportOptions& options, const ExportObserver& observer, ExportResult& result)
      : options_(options), observer_(observer), result_(result) {}

  void Row(int k, const ExportRow& row, const DrawnLabel& label) {
    const TEncodeReport& report = label.Report;
    if (report.Failed) return Fail(EncodeFailedText(k, report));
    if (report.Changed()) {
      ++result_.Warned;
      if (options_.Strict) return Fail(EncodeWarningText(k, report));
      Problem(EncodeWarningText(k, report));
    }

    const std::string path = NameOnceInRun(k, row.Digits);
    if (EntryExists(path) && options_.DeleteExisting) {
      if (::unlink(path.c_str()) != 0) {
        const int error = errno;
        if (EntryExists(path)) return Fail(ExportDeleteFailedText(path, row.Digits, SystemErrorText(error)));
      }
    } else if (EntryExists(path)) {
      return Fail(ExportFileExistsText(path, row.Digits));
    }
    if (!label.EncodeError.empty()) return Fail(ExportSaveFailedText(row.Digits, label.EncodeError));
    try {
      WriteFileBytes(path, label.Bytes);
      ++result_.Exported;
    } catch (const EFileError& error) {
      Fail(ExportSaveFailedText(row.Digits, error.Reason()));
    }
  }

  void Log(const std::string& line) const {
    if (observer_.AddLog) observer_.AddLog(line);
  }

 private:
  void Problem(const std::string& line) const {
    if (observer_.AddProblem)
      observer_.AddProblem(line);
    else
      Log(line);
  }

  void Fail(const std::string& line) {
    ++result_.Failed;
    Problem(line);
  }

  // The row's file path, with "_2", "_3" ... when an earlier row of this run
  // took the name.
  std::string NameOnceInRun(int k, const std::string& digits) {
    const auto path_of = [&](int occurrence) {
      return ExportFilePath(options_.Folder, digits, k, options_.NameAfterDigits, occurrence,
                            InfoOf(options_.Format).Extension);
    };
    std::string path = path_of(1);
    for (int occurrence = 2; used_names_.count(path) != 0; ++occurrence) path = path_of(occurrence);
    if (path != path_of(1)) Log(ExportRenamedText(digits, path));
    used_names_.insert(path);
    return path;
  }

  const ExportOptions& options_;
  const ExportObserver& observer_;
  ExportResult& result_;
  std::unordered_set<std::string> used_names_;
};

}  // namespace

ExportImageSize LabelImageSize(const TBarcodeFile& tpl, int dpi_x, int dpi_y) {
  return {DotsFromMm(dpi_x, tpl.LabelWidth()), DotsFromMm(dpi_y, tpl.LabelHeight())};
}

ExportResult RunExport(const std::vector<ExportRow>& rows, const TBarcodeFile& tpl, TBarcode& barcode,
                       const ExportOptions& options, const LabelBitmapFactory& create_bitmap,
                       const ExportObserver& observer) {
  ExportResult result;
  if (!ResolutionIsValid(options.DpiX) || !ResolutionIsValid(options.DpiY)) {
    result.Error = ExportBadResolutionText(options.DpiX, options.DpiY);
    return result;
  }
  const double width = ExactDots(options.DpiX, tpl.LabelWidth());
  const double height = ExactDots(options.DpiY, tpl.LabelHeight());
  if (!SizeIsValid(width, height)) {
    result.Error = ExportBadImageSizeText(width, height);
    return result;
  }
  if (!LabelFits(tpl)) {
    result.Error = ENoLabelFits().what();
    return result;
  }
  const ExportImageSize size = LabelImageSize(tpl, options.DpiX, options.DpiY);
  if (std::string error = PrepareFolder(options.Folder); !error.empty()) {
    result.Error = std::move(error);
    return result;
  }
  // One bitmap and one barcode object per worker, all made before the run
  // starts; the first worker draws with the caller's barcode object.
  const int count = static_cast<int>(rows.size());
  const int workers = std::clamp(options.Jobs, 1, std::max(count, 1));
  std::vector<std::unique_ptr<LabelBitmap>> bitmaps;
  for (int worker = 0; worker < workers; ++worker) {
    bitmaps.push_back(create_bitmap(size.Width, size.Height, options.DpiX, options.DpiY));
    if (!bitmaps.back()) {
      result.Error = ExportNoMemoryText(size.Width, size.Height);
      return result;
    }
  }
  std::vector<TBarcode> barcodes(workers - 1, barcode);

  result.Started = true;
  const LabelDrawer drawer(tpl, options);
  ExportWriter writer(options, observer, result);
  writer.Log(ExportStartedText());
  try {
    DrawInOrder<DrawnLabel>(
        workers, count,
        [&](int worker, int item, DrawnLabel& label) {
          drawer.Draw(*bitmaps[worker], worker == 0 ? barcode : barcodes[worker - 1], rows[item], label);
        },
        [&](int item, DrawnLabel& label) {
          writer.Row(item + 1, rows[item], label);
          if (observer.RowDone) observer.RowDone(item + 1, count);
        });
  } catch (...) {
    ++result.Failed;  // the row that broke off the run
    writer.Log(ExportSummaryText(result.Exported, result.Failed));
    throw;
  }
  writer.Log(ExportSummaryText(result.Exported, result.Failed));
  return result;
}

}  // namespace tagpress
