/*
 * Turns a template and its records into export rows, draws each label with the Qt 1-bit bitmap and
 * runs CheckLabels on them. The bitmap is resampled when the printer's scale is not 100 percent.
 * With a printed sheet, LabelsOffThePaper first finds the records whose calibrated cell leaves the
 * paper. CheckRecordLabels then clears those rows' digits and merges them into the report's count
 * and failures. RunScanCheckBeforeOutput reports the failures line by line and lets the VerifyMode
 * decide whether the job goes on.
 */
#include "app/scan_check_run.h"

#include <algorithm>
#include <cmath>

#include "barcode/encode_report.h"
#include "platform/text_codec.h"
#include "print/label_text_context.h"
#include "render/dots.h"
#include "render/qt/qt_label_bitmap.h"
#include "template/key_ranges.h"

namespace tagpress {

namespace {

// A new LabelTextContext on each call, so texts are expanded afresh for every check.
std::vector<ExportRow> RowsOf(const TBarcodeFile& tpl, const TLabelRecordList& records) {
  LabelTextContext texts;
  return BuildExportRows(records, tpl, texts);
}

// A Qt label bitmap whose dots come out scaled as the printer scales its page.
class ScaledLabelBitmap : public LabelBitmap {
 public:
  // Only Mono is scaled; Canvas and Encode go to the drawn bitmap, so labels are drawn at full
  // size and the scale applies when the check reads the dots.
  ScaledLabelBitmap(std::unique_ptr<LabelBitmap> drawn, double scale)
      : drawn_(std::move(drawn)), scale_(scale) {}
  Surface& Canvas() override { return drawn_->Canvas(); }
  void Encode(ExportFormat format, std::string& out) override { drawn_->Encode(format, out); }
  TMonoImage Mono() const override { return ScaledMono(drawn_->Mono(), scale_, scale_); }

 private:
  std::unique_ptr<LabelBitmap> drawn_;
  double scale_;
};

// The bitmaps of the check: the Qt bitmap, scaled as the options ask.
LabelBitmapFactory CheckedBitmaps(const ScanCheckOptions& options) {
  // At 100 percent the plain factory is returned and no resampled copy is made.
  LabelBitmapFactory qt = QtLabelBitmapFactory(ExportFormat::Bmp1);  // as a 1-bit image
  if (options.ScalePercent == 100) return qt;
  // The factory is captured by value, so the returned lambda outlives this call; a ScalePercent of
  // 97 gives a scale of 0.97.
  return [qt, scale = options.ScalePercent / 100.0](int width, int height, int dpi_x,
                                                    int dpi_y) -> std::unique_ptr<LabelBitmap> {
    std::unique_ptr<LabelBitmap> drawn = qt(width, height, dpi_x, dpi_y);
    // A null bitmap from the Qt factory is passed on, not wrapped.
    if (!drawn) return nullptr;
    return std::make_unique<ScaledLabelBitmap>(std::move(drawn), scale);
  };
}

}  // namespace

VerifyMode PrintVerifyMode(VerifyMode asked, const TBarcodeFile& tpl) {
  // An asked mode wins; only when none is asked can the template's flag turn the check on, and
  // then always as Refuse, never Report.
  if (asked != VerifyMode::Off) return asked;
  return tpl.VerifyBeforePrint() ? VerifyMode::Refuse : VerifyMode::Off;
}

ScanCheckOptions PrinterScanCheckOptions(int dpi_x, int dpi_y, const TPrinterSettings& settings) {
  ScanCheckOptions options;
  options.BarWidthReduction = settings.BarWidthReduction;
  // For a printer language the dpi arguments are ignored and ScalePercent keeps its default.
  if (settings.Language != PrinterLanguage::Driver) {
    // Labels in a printer language are sent at the printer's dots, unscaled.
    options.DpiX = options.DpiY = settings.LanguageDpi;
    return options;
  }
  options.DpiX = dpi_x;
  options.DpiY = dpi_y;
  options.ScalePercent = settings.ScalePercent;
  return options;
}

TMonoImage ScaledMono(const TMonoImage& image, double scale_x, double scale_y) {
  // Each side is rounded and kept at least 1: 200 dots at 0.97 give 194, and 1 dot at 0.3 rounds
  // to 0 and becomes 1.
  const int width = std::max(1, static_cast<int>(std::lround(image.Width * scale_x)));
  const int height = std::max(1, static_cast<int>(std::lround(image.Height * scale_y)));
  // The millimetres stay: the resolution they are measured at grows with the scale.
  TMonoImage scaled = TMonoImage::White(width, height, static_cast<int>(std::lround(image.DpiX * scale_x)),
                                        static_cast<int>(std::lround(image.DpiY * scale_y)));
  // Nearest-neighbour sampling. Destination column x reads source column (x + 0.5) / scale,
  // clamped to the last column: at scale 2, x = 3 reads 1.75, that is column 1. The column table
  // is built once because it is the same for every row.
  std::vector<int> source_x(width);
  for (int x = 0; x < width; ++x)
    source_x[x] = std::min(image.Width - 1, static_cast<int>((x + 0.5) / scale_x));
  for (int y = 0; y < height; ++y) {
    const int sy = std::min(image.Height - 1, static_cast<int>((y + 0.5) / scale_y));
    for (int x = 0; x < width; ++x)
      if (image.Dark(source_x[x], sy)) scaled.SetDark(x, y, true);
  }
  return scaled;
}

std::vector<ScanFinding> LabelsOffThePaper(const TBarcodeFile& tpl, const std::vector<ExportRow>& rows,
                                           bool sample_label, const PrintedSheet& sheet) {
  const LabelGrid grid =
      ComputeLabelGrid(tpl, sheet.DpiX, sheet.DpiY, sheet.Printable.Right, sheet.Printable.Bottom);
  const auto x = [&](const char* key) { return DotsFromMm(sheet.DpiX, RangedReal(tpl, key)); };
  const auto y = [&](const char* key) { return DotsFromMm(sheet.DpiY, RangedReal(tpl, key)); };
  const int left = x("PageLeftGap"), top = y("PageTopGap"), width = x("LabelWidth"),
            height = y("LabelHeight");
  const int col_gap = x("PageColGap"), row_gap = y("PageRowGap");
  const TPrinterSettings& calibration = sheet.Calibration;
  // The calibration scales the whole page about its origin and then shifts it; the millimetre
  // offsets become dots, so 2 mm at 300 dpi is about 23.6 dots.
  const double scale = calibration.ScalePercent / 100.0;
  const double offset_x = calibration.OffsetXMm * sheet.DpiX / 25.4;
  const double offset_y = calibration.OffsetYMm * sheet.DpiY / 25.4;
  // The cells of a page, row by row: does the calibrated cell leave the paper?
  std::vector<char> off(static_cast<size_t>(grid.Rows) * grid.Cols);
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Cols; ++c) {
      // Example: left 30, width 200, column gap 10, column 1 gives 240 dots; at scale 0.9 and
      // offset 23.6 the cell starts at 239.6.
      const double x0 = (c * (col_gap + width) + left) * scale + offset_x;
      const double y0 = (r * (row_gap + height) + top) * scale + offset_y;
      const double x1 = x0 + width * scale, y1 = y0 + height * scale;
      // Any edge beyond the paper counts, so a label only partly off fails too.
      off[static_cast<size_t>(r) * grid.Cols + c] =
          x0 < 0 || y0 < 0 || x1 > sheet.PaperWidth || y1 > sheet.PaperHeight;
    }
  }
  // The first page starts at the start cell, as the composer takes it.
  const int start_row = sheet.Start.Row < 1 || sheet.Start.Row > grid.Rows ? 1 : sheet.Start.Row;
  const int start_col = sheet.Start.Col < 1 || sheet.Start.Col > grid.Cols ? 1 : sheet.Start.Col;
  const size_t first_cell = static_cast<size_t>(start_row - 1) * grid.Cols + (start_col - 1);
  std::vector<ScanFinding> findings;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (TrimBlanksAndControls(rows[i].Digits).empty()) continue;  // such a label is not drawn
    bool pushed_off = false;
    // The sample label is drawn in every cell from the start cell on, so it fails when any of them
    // is off.
    if (sample_label)  // in every cell from the start on
      pushed_off =
          std::find(off.begin() + static_cast<std::ptrdiff_t>(first_cell), off.end(), 1) != off.end();
    else
      pushed_off = off[(first_cell + i) % off.size()];
    if (pushed_off)
      findings.push_back({static_cast<int>(i + 1),
                          rows[i].Digits,
                          ScanVerdict::Failed,
                          {},
                          GBK("打印机的校准偏移把标签移出了纸张")});
  }
  return findings;
}

ScanCheckReport CheckRecordLabels(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                  const ScanCheckOptions& options, const std::optional<PrintedSheet>& sheet) {
  std::vector<ExportRow> rows = RowsOf(tpl, records);
  // No records means the one row is the template's own sample label.
  const std::vector<ScanFinding> off =
      sheet ? LabelsOffThePaper(tpl, rows, records.RecordCount() == 0, *sheet) : std::vector<ScanFinding>{};
  // A label off the paper fails whatever its symbol reads: it is not drawn.
  for (const ScanFinding& finding : off) rows[finding.Record - 1].Digits.clear();
  ScanCheckReport report = CheckLabels(rows, tpl, CheckedBitmaps(options), options);
  // Off-paper labels are added to the count and failures, and the stable sort slots them in by
  // record number among CheckLabels' failures.
  report.Checked += static_cast<int>(off.size());
  report.Failures.insert(report.Failures.end(), off.begin(), off.end());
  std::stable_sort(report.Failures.begin(), report.Failures.end(),
                   [](const ScanFinding& a, const ScanFinding& b) { return a.Record < b.Record; });
  return report;
}

bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const std::vector<ExportRow>& rows,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line,
                              std::string& error) {
  // Off returns before any label is drawn.
  if (mode == VerifyMode::Off) return true;
  const ScanCheckReport report = CheckLabels(rows, tpl, CheckedBitmaps(options), options);
  if (report_line) {
    for (const ScanFinding& failure : report.Failures) report_line(ScanFailureText(failure));
    report_line(ScanSummaryText(report));
  }
  // Report lets the job go on after listing its failures; only Refuse stops it here.
  if (report.Passed() || mode == VerifyMode::Report) return true;
  error = std::to_string(report.Failures.size()) + GBK(" 个标签没有通过扫描检查，什么都没有输出。");
  return false;
}

bool RunScanCheckBeforeOutput(const TBarcodeFile& tpl, const TLabelRecordList& records,
                              const ScanCheckOptions& options, VerifyMode mode,
                              const std::function<void(const std::string&)>& report_line,
                              std::string& error) {
  if (mode == VerifyMode::Off) return true;
  // Checking Off here skips building the rows, which would expand every record's texts.
  return RunScanCheckBeforeOutput(tpl, RowsOf(tpl, records), options, mode, report_line, error);
}

}  // namespace tagpress
