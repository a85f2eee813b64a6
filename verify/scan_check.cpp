/*
 * Draws each export row's label into a 1-bit bitmap with DrawLabelImage and checks the result.
 * When the expected symbol has a reader symbology, each block's cell is read back with ReadSymbols
 * and compared with the expected text; otherwise the image is compared with the re-encoded module
 * pattern. CheckLabels spreads the rows over worker threads that take row indices from a shared
 * atomic counter. Each worker owns its bitmap and barcode object and writes only its own rows'
 * slots, so findings need no lock. The first exception is kept under a mutex, stops the other
 * workers, and is rethrown after they are joined.
 */
#include "verify/scan_check.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "barcode/matrix_symbol.h"
#include "platform/errors.h"
#include "platform/text_codec.h"
#include "render/dots.h"
#include "render/export_run.h"
#include "render/label_image.h"
#include "render/matrix_draw.h"
#include "template/key_ranges.h"
#include "verify/expected_symbol.h"
#include "verify/pattern_check.h"
#include "verify/symbol_reading.h"

namespace tagpress {

namespace {

// Record stays 0 here; CheckLabels sets it from the row index.
ScanFinding Failure(std::string digits, std::string read, std::string why) {
  return {0, std::move(digits), ScanVerdict::Failed, std::move(read), std::move(why)};
}

ScanFinding Passing(std::string digits, ScanVerdict verdict, std::string read = {}) {
  return {0, std::move(digits), verdict, std::move(read), {}};
}

// The part of the image from (left, top), width × height dots, cut to the image.
TMonoImage Cut(const TMonoImage& image, long long left, long long top, long long width, long long height) {
  // Each edge is clamped to the image, and the far edges to no less than the near ones, so the cut
  // is never negative. For example, left -5 and width 10 on a 100-dot image gives dots 0 to 5.
  const int x0 = static_cast<int>(std::clamp<long long>(left, 0, image.Width));
  const int y0 = static_cast<int>(std::clamp<long long>(top, 0, image.Height));
  const int x1 = static_cast<int>(std::clamp<long long>(left + width, x0, image.Width));
  const int y1 = static_cast<int>(std::clamp<long long>(top + height, y0, image.Height));
  TMonoImage cell = TMonoImage::White(x1 - x0, y1 - y0, image.DpiX, image.DpiY);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (image.Dark(x, y)) cell.SetDark(x - x0, y - y0, true);
  return cell;
}

// The cells of a label's blocks as the renderer divides its content (the
// label drawn one dot in, as DrawLabelImage draws it); the whole image for
// a label of one block.
std::vector<TMonoImage> BlockCells(const TMonoImage& image, const TBarcodeFile& tpl) {
  const int blocks = RangedInt(tpl, "BarNumInOne");
  if (blocks <= 1) return {image};
  const double left_mm = RangedReal(tpl, "LabelLeft");
  const double top_mm = RangedReal(tpl, "LabelTop");
  // The + 1 matches DrawLabelImage, which draws the label one dot in from the image's corner.
  long long x = DotsFromMm(image.DpiX, left_mm) + 1;
  long long y = DotsFromMm(image.DpiY, top_mm) + 1;
  long long w = DotsFromMm(image.DpiX, RangedReal(tpl, "LabelWidth") - left_mm);
  long long h = DotsFromMm(image.DpiY, RangedReal(tpl, "LabelHeight") - top_mm);
  const bool stacked = RangedInt(tpl, "LabelPutDirection") == 0;
  (stacked ? h : w) /= blocks;
  std::vector<TMonoImage> cells;
  for (int block = 0; block < blocks; ++block) {
    cells.push_back(Cut(image, x, y, w, h));
    (stacked ? y : x) += stacked ? h : w;
  }
  return cells;
}

ScanFinding CheckPattern(const TMonoImage& image, const TBarcodeFile& tpl, TBarcode& barcode,
                         const std::string& digits, const ScanCheckOptions& options) {
  const int type = tpl.BarType();
  bool found = false;
  if (IsMatrixType(type)) {
    // The matrix is encoded again from the digits with the template's options; a failed encoding
    // counts as not found.
    const TMatrixEncoding encoding = EncodeMatrixSymbol(type, digits, MatrixOptionsOf(tpl));
    found = !encoding.Failed() &&
            MatrixPatternFound(image, encoding.Matrix, DotsFromMm(options.DpiX, tpl.Bar2DModule()));
  } else {
    // Uses `barcode` as DrawLabelImage left it, drawn with the same bar width reduction.
    found = LinearPatternFound(image, barcode, options.BarWidthReduction);
  }
  if (!found) return Failure(digits, {}, GBK("图像中的条和空与应有的不符"));
  return Passing(digits, ScanVerdict::PatternChecked);
}

}  // namespace

ScanFinding CheckLabelImage(const TMonoImage& image, const TBarcodeFile& tpl, TBarcode& barcode,
                            const std::string& digits, const TEncodeReport& drawn,
                            const ScanCheckOptions& options) {
  // A label that could not be encoded fails with the renderer's reason, or with a general message
  // when the renderer gave none.
  if (drawn.Failed)
    return Failure(digits, {}, drawn.Reason.empty() ? GBK("条码数字不符合规范") : drawn.Reason);
  const ExpectedSymbol expected = ExpectedSymbolOf(tpl, drawn);
  if (expected.Reader == ReaderSymbology::None) return CheckPattern(image, tpl, barcode, digits, options);

  // The reader finds one linear symbol in an image: each block is read
  // from its own cell.
  const std::vector<TMonoImage> cells = BlockCells(image, tpl);
  std::string first;
  for (size_t block = 0; block < cells.size(); ++block) {
    const std::vector<std::string> texts = ReadSymbols(cells[block], expected);
    const std::string which =
        cells.size() > 1 ? GBK("第 ") + std::to_string(block + 1) + GBK(" 个条码块") : std::string();
    if (texts.empty()) return Failure(digits, {}, which + GBK("读不出条码"));
    for (const std::string& text : texts)
      if (ComparableReading(expected, text) != expected.Text)
        return Failure(digits, Utf8ToGbk(text),
                       which + GBK("读出的内容应为 \"") + Utf8ToGbk(expected.Text) + "\"");
    // The passing finding reports the first block's reading.
    if (first.empty()) first = texts.front();
  }
  return Passing(digits, ScanVerdict::Read, Utf8ToGbk(first));
}

ScanFinding CheckLabel(LabelBitmap& bitmap, const TBarcodeFile& tpl, TBarcode& barcode, const ExportRow& row,
                       const ScanCheckOptions& options) {
  const TEncodeReport drawn = DrawLabelImage(bitmap, tpl, barcode, row, options.DpiX, options.DpiY,
                                             options.Texts, options.BarWidthReduction);
  return CheckLabelImage(bitmap.Mono(), tpl, barcode, row.Digits, drawn, options);
}

ScanCheckReport CheckLabels(const std::vector<ExportRow>& rows, const TBarcodeFile& tpl,
                            const LabelBitmapFactory& create_bitmap, const ScanCheckOptions& options) {
  const ExportImageSize size = LabelImageSize(tpl, options.DpiX, options.DpiY);
  // hardware_concurrency may return 0, so at least one core is assumed.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // There are never more workers than rows, and always at least one. For example, 8 cores and 3
  // rows give 3 workers.
  const int workers = std::clamp(options.Workers > 0 ? options.Workers : cores, 1,
                                 std::max(1, static_cast<int>(rows.size())));
  std::vector<ScanFinding> findings(rows.size());
  // This uses char rather than bool because vector<bool> packs bits, and concurrent writes to
  // neighbouring rows would then touch the same byte.
  std::vector<char> checked(rows.size(), 0);
  std::atomic<size_t> next{0};
  std::exception_ptr error;
  std::mutex error_lock;
  const auto work = [&] {
    try {
      const std::unique_ptr<LabelBitmap> bitmap =
          create_bitmap(size.Width, size.Height, options.DpiX, options.DpiY);
      if (!bitmap)
        throw ETagpressError(GBK("无法为 ") + std::to_string(size.Width) + " x " +
                             std::to_string(size.Height) + GBK(" 点的标签图像分配内存"));
      TBarcode barcode;
      // The atomic post-increment hands each index to exactly one worker.
      for (size_t i = next++; i < rows.size(); i = next++) {
        // Blank rows keep checked at 0, so they are neither counted nor reported.
        if (TrimBlanksAndControls(rows[i].Digits).empty()) continue;  // such a label is not drawn
        findings[i] = CheckLabel(*bitmap, tpl, barcode, rows[i], options);
        findings[i].Record = static_cast<int>(i + 1);
        checked[i] = 1;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(error_lock);
      if (!error) error = std::current_exception();
      // Pushing the counter to the end makes the other workers stop after their current row.
      next = rows.size();
    }
  };
  std::vector<std::thread> threads;
  // The calling thread runs the last worker itself, so only workers - 1 threads are started.
  for (int k = 1; k < workers; ++k) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  // When a worker failed, the partial findings are dropped.
  if (error) std::rethrow_exception(error);

  ScanCheckReport report;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The findings are tallied in row order, so failures are listed in record order.
    if (!checked[i]) continue;
    ++report.Checked;
    switch (findings[i].Verdict) {
      case ScanVerdict::Read:
        ++report.Read;
        break;
      case ScanVerdict::PatternChecked:
        ++report.PatternChecked;
        break;
      case ScanVerdict::Failed:
        report.Failures.push_back(std::move(findings[i]));
        break;
    }
  }
  return report;
}

std::string ScanFailureText(const ScanFinding& finding) {
  // A finding with nothing read shows the word unreadable instead of a quoted text.
  const std::string read = finding.Read.empty() ? std::string("unreadable") : "\"" + finding.Read + "\"";
  return GBK("第 ") + std::to_string(finding.Record) + GBK(" 条记录：数据 \"") + finding.Digits +
         GBK("\"，读出 ") + read + GBK("，") + finding.Why;
}

std::string ScanSummaryText(const ScanCheckReport& report) {
  return GBK("扫描检查：") + std::to_string(report.Checked) + GBK(" 个标签，读出 ") +
         std::to_string(report.Read) + GBK(" 个，按图案核对 ") + std::to_string(report.PatternChecked) +
         GBK(" 个（pattern checked），失败 ") + std::to_string(report.Failures.size()) + GBK(" 个");
}

}  // namespace tagpress
