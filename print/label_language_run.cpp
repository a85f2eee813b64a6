/*
 * Draws each export row as a label at the job's dpi on several workers, writes it in the printer
 * language on the same worker, and hands the bytes to Send in row order. Each worker has its own
 * bitmap and its own barcode object, worker 0 using the run's own, so workers share no drawing
 * state. BeforeLabel is asked about each row before it is sent.
 */
#include "print/label_language_run.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/text_codec.h"
#include "render/export_run.h"
#include "render/label_image.h"
#include "render/ordered_workers.h"

namespace tagpress {

namespace {

struct LanguageLabel {
  TEncodeReport Report;
  std::string Bytes;
};

}  // namespace

void WriteLabelsInLanguage(const std::vector<ExportRow>& rows, const LabelLanguageRun& run) {
  const LabelLanguageJob& job = run.Job;
  const int count = static_cast<int>(rows.size());
  // One worker per row at most and never fewer than one: Jobs 8 with 3 rows gives 3 workers, no
  // rows gives 1.
  const int workers = std::clamp(run.Jobs, 1, std::max(count, 1));
  const ExportImageSize size = LabelImageSize(*run.Template, job.Dpi, job.Dpi);
  std::vector<std::unique_ptr<LabelBitmap>> bitmaps;
  for (int worker = 0; worker < workers; ++worker) {
    // All bitmaps are made before drawing starts, so a failure throws before any label is sent.
    bitmaps.push_back(run.CreateBitmap(size.Width, size.Height, job.Dpi, job.Dpi));
    if (!bitmaps.back())
      throw ELabelLanguageError(GBK("内存不足，无法建立 ") + std::to_string(size.Width) + " x " +
                                std::to_string(size.Height) + GBK(" 点的标签图像。"));
  }
  // Copies for workers 1 and up; worker 0 draws with the run's barcode.
  std::vector<TBarcode> barcodes(workers - 1, *run.Barcode);
  // BeforeLabel may stop the run: it is asked before a row is taken, so no
  // row is sent after it said stop.
  if (count > 0 && run.BeforeLabel) run.BeforeLabel(1);
  DrawInOrder<LanguageLabel>(
      workers, count,
      [&](int worker, int item, LanguageLabel& label) {
        LabelBitmap& bitmap = *bitmaps[worker];
        TBarcode& barcode = worker == 0 ? *run.Barcode : barcodes[worker - 1];
        label.Report = DrawLabelImage(bitmap, *run.Template, barcode, rows[item], job.Dpi, job.Dpi, true,
                                      run.BarWidthReduction);
        // Encoding on the worker leaves only the sending to the ordered step.
        label.Bytes = LabelInLanguage(bitmap.Mono(), job);
      },
      [&](int item, LanguageLabel& label) {
        run.Send(item + 1, label.Bytes, label.Report);
        // Asks about the next row by its number from 1, only while one is left: with 3 rows, after
        // sending row 3 nothing is asked.
        if (item + 2 <= count && run.BeforeLabel) run.BeforeLabel(item + 2);
      });
}

}  // namespace tagpress
