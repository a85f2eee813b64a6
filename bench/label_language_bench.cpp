// Labels in a printer's language: the size of one 40 x 30 mm EAN-13 label in
// ZPL and TSPL at 203 dpi (counter "bytes"), the ZPL graphic field of its
// dots alone, and a job of 10,000 labels written into one ZPL file on the
// processors, as the command line does: texts expanded, every label drawn,
// turned into dots, compressed and written. "labels/s" is the wall-clock
// rate, "labels/cpu_s" the labels per second of processor time of all
// threads (the figure that holds on a machine shared with other work).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/label_language_print.h"
#include "bench/label_bench_support.h"
#include "platform/text_codec.h"
#include "print/label_language.h"
#include "print/label_text_context.h"
#include "print/zpl_writer.h"
#include "render/export_rows.h"
#include "render/export_run.h"
#include "render/label_image.h"
#include "render/ordered_workers.h"
#include "render/qt/qt_label_bitmap.h"

namespace tagpress {
namespace {

TBarcodeFile OneRowEan13Label() {
  TBarcodeFile tpl = Ean13Label();
  tpl.SetRows(1);  // a roll: one label per page, 2 mm gaps
  return tpl;
}

TLabelRecordList Records(int count) {
  TLabelRecordList records;
  std::vector<TLabelRecord> rows;
  for (int k = 0; k < count; ++k) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "690123%06d", k);
    rows.push_back({digits, GBK("品名：[条码数字]"), GBK("\"批号 [1+1]\"")});
  }
  records.AppendRecords(std::move(rows));
  return records;
}

// One label drawn at 203 dpi and written in the language; "bytes" is its size.
void LabelInLanguageAt203(benchmark::State& state, PrinterLanguage language) {
  EnsureApplication();
  const TBarcodeFile tpl = OneRowEan13Label();
  TPrinterSettings settings;
  settings.Language = language;
  const LabelLanguageJob job = LabelLanguageJobOf(tpl, settings, "bench");
  LabelTextContext texts;
  const std::vector<ExportRow> rows = BuildExportRows(Records(1), tpl, texts);
  TBarcode barcode;
  const ExportImageSize size = LabelImageSize(tpl, job.Dpi, job.Dpi);
  const std::unique_ptr<LabelBitmap> bitmap = QtLabelBitmapFactory(ExportFormat::Bmp1)(size.Width, size.Height, job.Dpi, job.Dpi);
  std::size_t bytes = 0;
  for (auto _ : state) {
    DrawLabelImage(*bitmap, tpl, barcode, rows[0], job.Dpi, job.Dpi, true);
    bytes = LabelInLanguage(bitmap->Mono(), job).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations());
}

void BM_ZplEan13Label(benchmark::State& state) { LabelInLanguageAt203(state, PrinterLanguage::Zpl); }
BENCHMARK(BM_ZplEan13Label)->Unit(benchmark::kMicrosecond);

void BM_TsplEan13Label(benchmark::State& state) { LabelInLanguageAt203(state, PrinterLanguage::Tspl); }
BENCHMARK(BM_TsplEan13Label)->Unit(benchmark::kMicrosecond);

// The label's dots (drawn once) as a ZPL graphic field: both compressions
// weighed, the smaller written.
void BM_ZplGraphicFieldOfEan13Label(benchmark::State& state) {
  EnsureApplication();
  const TBarcodeFile tpl = OneRowEan13Label();
  LabelTextContext texts;
  const std::vector<ExportRow> rows = BuildExportRows(Records(1), tpl, texts);
  TBarcode barcode;
  const ExportImageSize size = LabelImageSize(tpl, 203, 203);
  const std::unique_ptr<LabelBitmap> bitmap = QtLabelBitmapFactory(ExportFormat::Bmp1)(size.Width, size.Height, 203, 203);
  DrawLabelImage(*bitmap, tpl, barcode, rows[0], 203, 203, true);
  const TMonoImage image = bitmap->Mono();
  for (auto _ : state) benchmark::DoNotOptimize(ZplGraphicField(image));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZplGraphicFieldOfEan13Label)->Unit(benchmark::kMicrosecond);

// tagpress data.csv label.bcf -p -h --output=/dev/shm/job.zpl with 10,000
// records, less the loading of the files.
void BM_ZplJobTenThousandLabels(benchmark::State& state) {
  EnsureApplication();
  const TBarcodeFile tpl = OneRowEan13Label();
  const TLabelRecordList records = Records(10'000);
  const std::string file = "/dev/shm/tagpress-bench-" + std::to_string(::getpid()) + ".zpl";
  TPrinterSettings settings;
  settings.Language = PrinterLanguage::Zpl;
  UnattendedPrintOptions options;
  options.Jobs = DefaultJobCount();
  const std::clock_t cpu_start = std::clock();
  for (auto _ : state) {
    LabelTextContext texts;
    TBarcode barcode;
    const UnattendedPrintResult result = PrintInLabelLanguage(
        tpl, records, texts, barcode, settings, {LabelLanguageTarget::Kind::File, file}, options);
    if (!result.Succeeded()) state.SkipWithError(GbkToUtf8(result.Error).c_str());
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
  const double labels = static_cast<double>(state.iterations()) * 10'000;
  const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  state.counters["labels/s"] = benchmark::Counter(labels, benchmark::Counter::kIsRate);
  state.counters["labels/cpu_s"] = labels / cpu_seconds;
  state.counters["workers"] = options.Jobs;
}
BENCHMARK(BM_ZplJobTenThousandLabels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tagpress
