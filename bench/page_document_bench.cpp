// Composing labels into the preview document: time per label and the memory
// the recorded pages take; labels drawn straight onto the pages (workers 0)
// or recorded on 1 or 2 drawing threads and played onto them in order.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "app/label_workers.h"
#include "barcode/barcode.h"
#include "data/record_list.h"
#include "platform/qt/page_document.h"
#include "platform/text_codec.h"
#include "print/compose_pages.h"
#include "print/label_text_context.h"
#include "render/label_renderer.h"

namespace {

using namespace tagpress;

// Builds state.range(0) EAN-13 records and composes them all into one A4 page document each
// iteration; state.range(1) picks drawing on this thread (0) or that many worker threads.
void ComposeIntoPreviewDocument(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Static, so one application serves every run of this benchmark; Qt needs argc and argv to
  // outlive it, hence the statics above.
  static QGuiApplication app(argc, argv);

  TBarcodeFile tpl;
  tpl.SetBarType(bcCodeEAN13);
  tpl.SetBarAlignment(2);
  tpl.SetBarHeight(12);
  TLabelRecordList records;
  records.TrimBlankRows();
  for (int i = 0; i < state.range(0); ++i)
    records.AppendRecord("6900000" + std::to_string(10000 + i), GBK("鲜果店"), GBK("红富士苹果500g"));
  records.EndRecordUpdate();
  LabelTextContext texts;
  TBarcode barcode;
  PageDocument document;
  document.SetPageGeometry(1200, 1200, 9921, 14031);  // A4 at 1200 dpi
  ComposeJob job;
  job.Template = &tpl;
  job.Records = &records;
  job.Sink = &document;
  job.Expander = &texts;
  // Drawing on the calling thread, which uses the one shared barcode.
  job.DrawLabel = [&](Surface& surface, const TtgpDrawRec& rec) { DrawLabel(barcode, tpl, surface, rec, false); };
  // Each worker's drawing call receives its own TBarcode rather than the shared one, and the
  // workers take the document's resolution.
  if (const int workers = static_cast<int>(state.range(1)); workers > 0)
    job.Workers = MakeLabelWorkers(
        workers, barcode,
        [&tpl](TBarcode& worker_barcode, Surface& surface, const TtgpDrawRec& rec) {
          return DrawLabel(worker_barcode, tpl, surface, rec, false);
        },
        document.DpiX(), document.DpiY());
  // The page counters below are read from the document as it stands after the last iteration.
  for (auto _ : state) ComposePages(job, {});
  // Items are labels, so the items rate reads as labels per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["pages"] = document.PageCount();
  state.counters["KiB_per_page"] = document.RecordedBytes() / 1024.0 / document.PageCount();
}
// Three runs: 1000 labels with 0, 1 and 2 workers.
BENCHMARK(ComposeIntoPreviewDocument)
    ->ArgsProduct({{1000}, {0, 1, 2}})
    ->ArgNames({"labels", "workers"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
