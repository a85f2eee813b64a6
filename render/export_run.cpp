#include "render/export_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "barcode/encode_report.h"
#include "platform/errors.h"
#include "platform/rounding.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "render/dots.h"
#include "render/export_file_name.h"
#include "render/export_limits.h"
#include "render/export_messages.h"
#include "render/label_fit.h"
#include "render/label_image.h"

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

class ExportRun {
 public:
  ExportRun(const TBarcodeFile& tpl, TBarcode& barcode, const ExportOptions& options, LabelBitmap& bitmap,
            const ExportObserver& observer, ExportResult& result)
      : tpl_(tpl),
        barcode_(barcode),
        options_(options),
        bitmap_(bitmap),
        observer_(observer),
        result_(result) {}

  void Row(int k, const ExportRow& row) {
    const TEncodeReport report =
        DrawLabelImage(bitmap_, tpl_, barcode_, row, options_.DpiX, options_.DpiY, options_.ExportTexts);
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
    try {
      bitmap_.SaveBmp(path);
      ++result_.Exported;
    } catch (const EFileError& error) {
      Fail(ExportSaveFailedText(row.Digits, error.Reason()));
    } catch (const ETagpressError& error) {
      Fail(ExportSaveFailedText(row.Digits, error.what()));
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
      return ExportFilePath(options_.Folder, digits, k, options_.NameAfterDigits, occurrence, options_.Extension);
    };
    std::string path = path_of(1);
    for (int occurrence = 2; used_names_.count(path) != 0; ++occurrence) path = path_of(occurrence);
    if (path != path_of(1)) Log(ExportRenamedText(digits, path));
    used_names_.insert(path);
    return path;
  }

  const TBarcodeFile& tpl_;
  TBarcode& barcode_;
  const ExportOptions& options_;
  LabelBitmap& bitmap_;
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
  const std::unique_ptr<LabelBitmap> bitmap =
      create_bitmap(size.Width, size.Height, options.DpiX, options.DpiY);
  if (!bitmap) {
    result.Error = ExportNoMemoryText(size.Width, size.Height);
    return result;
  }

  result.Started = true;
  ExportRun run(tpl, barcode, options, *bitmap, observer, result);
  run.Log(ExportStartedText());
  const int count = static_cast<int>(rows.size());
  try {
    for (int k = 1; k <= count; ++k) {
      run.Row(k, rows[k - 1]);
      if (observer.RowDone) observer.RowDone(k, count);
    }
  } catch (...) {
    ++result.Failed;  // the row that broke off the run
    run.Log(ExportSummaryText(result.Exported, result.Failed));
    throw;
  }
  run.Log(ExportSummaryText(result.Exported, result.Failed));
  return result;
}

}  // namespace tagpress
