// Label rendering into the export's reused bitmap, and the whole command-line
// export of 1,000 records into a folder in memory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/export_command.h"
#include "barcode/matrix_symbol.h"
#include "bench/label_bench_support.h"
#include "platform/text_codec.h"
#include "print/label_text_context.h"
#include "render/label_renderer.h"
#include "render/qt/qt_label_bitmap.h"

namespace tagpress {
namespace {

// Draws the label again and again into one 40 x 30 mm image at 300 dpi.
void DrawLabelsIntoOneImage(benchmark::State& state, const TBarcodeFile& tpl, const TtgpDrawRec& rec) {
  std::unique_ptr<QtLabelBitmap> bitmap = QtLabelBitmap::Create(472, 354, 300, 300);
  TBarcode barcode;
  for (auto _ : state) {
    Surface& surface = bitmap->Canvas();
    surface.SetBrushColor(kColorWhite);
    surface.FillRect({0, 0, 472, 354});
    DrawLabel(barcode, tpl, surface, rec, false);
    benchmark::DoNotOptimize(bitmap->Image().constBits());
  }
  state.SetItemsProcessed(state.iterations());
}

// One label: white fill, then the renderer, at 300 dpi into one QImage.
void BM_RenderEan13Label(benchmark::State& state) {
  EnsureApplication();
  const TBarcodeFile tpl = Ean13Label();
  LabelTextContext texts;
  texts.SetBarcodeDigits("690123456789");
  TtgpDrawRec rec;
  rec.Left = rec.Top = 1;
  rec.DpiX = rec.DpiY = 300;
  rec.Digits = "690123456789";
  rec.UpText = texts.ExpandExpressions(GBK("品名：[条码数字]"));
  rec.DownText = texts.ExpandExpressions(GBK("\"批号 [1+1]\""));
  DrawLabelsIntoOneImage(state, tpl, rec);
}
BENCHMARK(BM_RenderEan13Label)->Unit(benchmark::kMicrosecond);

// A 40 x 30 mm label with a version-5 QR code, drawn at 300 dpi.
TBarcodeFile QrTemplate() {
  TBarcodeFile tpl;
  tpl.SetBarType(bcQrCode);
  tpl.SetBar2DSize(5);
  tpl.SetBarTextVisible(false);
  tpl.SetLabelWidth(40);
  tpl.SetLabelHeight(30);
  return tpl;
}

TtgpDrawRec QrRecord() {
  TtgpDrawRec rec;
  rec.Left = rec.Top = 1;
  rec.DpiX = rec.DpiY = 300;
  rec.UpText = GBK("红富士苹果500g");
  return rec;
}

// One 40 x 30 mm label with a version-5 QR code at 300 dpi: the text encoded
// by the library, the module matrix drawn as runs, into one QImage.
void BM_RenderQrLabel(benchmark::State& state) {
  EnsureApplication();
  const TBarcodeFile tpl = QrTemplate();
  TtgpDrawRec rec = QrRecord();
  rec.Digits = "https://example.com/p/6901234567892?lot=20261212";
  DrawLabelsIntoOneImage(state, tpl, rec);
}
BENCHMARK(BM_RenderQrLabel)->Unit(benchmark::kMicrosecond);

// The same label, each drawn with another record's link: nothing of one
// label's symbol serves the next.
void BM_RenderQrLabelsOfDistinctRecords(benchmark::State& state) {
  EnsureApplication();
  const TBarcodeFile tpl = QrTemplate();
  TtgpDrawRec rec = QrRecord();
  std::unique_ptr<QtLabelBitmap> bitmap = QtLabelBitmap::Create(472, 354, 300, 300);
  TBarcode barcode;
  long long record = 0;
  for (auto _ : state) {
    char link[64];
    std::snprintf(link, sizeof link, "https://example.com/p/6901234567892?lot=%08lld", ++record);
    rec.Digits = link;
    Surface& surface = bitmap->Canvas();
    surface.SetBrushColor(kColorWhite);
    surface.FillRect({0, 0, 472, 354});
    DrawLabel(barcode, tpl, surface, rec, false);
    benchmark::DoNotOptimize(bitmap->Image().constBits());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderQrLabelsOfDistinctRecords)->Unit(benchmark::kMicrosecond);

// tagpress --export=/dev/shm/... data.csv label.bcf with 1,000 records: the
// data file read, texts expanded, labels drawn, BMP files written.
void BM_ExportThousandRecordsToMemory(benchmark::State& state) {
  EnsureApplication();
  const std::filesystem::path root =
      std::filesystem::path("/dev/shm") / ("tagpress-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  ::setenv("TAGPRESS_HOME", root.c_str(), 1);
  const std::string data = (root / "data.csv").string();
  {
    std::ofstream out(data, std::ios::binary);
    for (int k = 0; k < 1000; ++k) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "690123%06d", k);
      out << digits << "," << GbkToUtf8(GBK("品名：[条码数字]")) << "," << GbkToUtf8(GBK("\"批号 [1+1]\""))
          << "\r\n";
    }
  }
  const std::string tpl = (root / "label.bcf").string();
  Ean13Label().SaveToFile(tpl);
  const std::string folder = "--export=" + (root / "images").string();
  const char* argv[] = {folder.c_str(), data.c_str(), tpl.c_str()};
  const CommandLine line = ReadCommandLine(3, argv);
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (RunExportCommand(line, sink, stderr) != 0) state.SkipWithError("export failed");
  }
  std::fclose(sink);
  std::filesystem::remove_all(root);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ExportThousandRecordsToMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tagpress
