// The scan check of 10,000 EAN-13 labels (40 x 30 mm, with their digits) at
// 300 dpi on all cores: each label drawn into a 1-bit image, read back by
// ZXing and compared. The labels/s counter is the figure to report;
// labels/cpu_s counts the labels per second of processor time of all
// threads, the figure that holds on a machine shared with other work.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "render/qt/qt_label_bitmap.h"
#include "verify/scan_check.h"

namespace tagpress {
namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "verify_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(argc, argv);
}

constexpr int kLabels = 10000;

void ScanCheckEan13Labels(benchmark::State& state) {
  EnsureApplication();
  TBarcodeFile tpl;
  tpl.SetBarType(bcCodeEAN13);
  tpl.SetLabelWidth(40);
  tpl.SetLabelHeight(30);
  std::vector<ExportRow> rows;
  for (int k = 0; k < kLabels; ++k) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "690%09d", k);
    rows.push_back({digits, "", ""});
  }
  ScanCheckOptions options;
  options.Workers = static_cast<int>(state.range(0));
  const std::clock_t cpu_start = std::clock();
  for (auto _ : state) {
    const ScanCheckReport report = CheckLabels(rows, tpl, QtLabelBitmapFactory(ExportFormat::Bmp1), options);
    if (!report.Passed() || report.Read != kLabels) state.SkipWithError("a label failed the scan check");
    benchmark::DoNotOptimize(report.Read);
  }
  const double labels = static_cast<double>(kLabels) * static_cast<double>(state.iterations());
  state.counters["labels/s"] = benchmark::Counter(labels, benchmark::Counter::kIsRate);
  state.counters["labels/cpu_s"] = labels * CLOCKS_PER_SEC / static_cast<double>(std::clock() - cpu_start);
}
// 0: one worker per core; 1: a single worker, for comparison.
BENCHMARK(ScanCheckEan13Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tagpress
