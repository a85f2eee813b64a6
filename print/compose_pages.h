#pragma once
// The page composer: lays the label records out in rows and columns on the
// pages of a page sink, with centre crosses, cut marks, headers and footers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "print/label_text_expander.h"
#include "print/page_sink.h"
#include "render/draw_rec.h"
#include "render/label_fit.h"
#include "render/label_renderer.h"
#include "template/barcode_file.h"

namespace tagpress {

// A page header or footer would reach beyond what the printer can mark.
class EHeaderFooterOutside : public ETagpressError {
 public:
  EHeaderFooterOutside();
};

// The values of the third work page that decide where printing starts.
struct ComposeStart {
  int PageNo = 1;  // the number printed for the first page; below 1 counts as 1
  int Row = 1;     // start cell on the first page; out of range counts as 1
  int Col = 1;
};

// What one drawing thread draws labels with: its own barcode object and a
// surface that measures text as the page's canvas does.
class LabelWorker {
 public:
  virtual ~LabelWorker() = default;
  // Measures text as the canvas of the sink's pages (same resolution and
  // fonts); only its font, resolution and spacing are set.
  virtual Surface& Measure() = 0;
  // Draws one label (the label renderer with the worker's barcode object).
  virtual TEncodeReport Draw(Surface& surface, const TtgpDrawRec& rec) = 0;
};

struct ComposeJob {
  const TBarcodeFile* Template = nullptr;
  const TLabelRecordList* Records = nullptr;
  PageSink* Sink = nullptr;
  LabelTextExpander* Expander = nullptr;
  // Draws one label (the label renderer with the caller's barcode object).
  std::function<void(Surface&, const TtgpDrawRec&)> DrawLabel;
  // Optional: after each record's label is drawn, the record's number (from
  // 1); not called for the template's own label.
  std::function<void(int record)> LabelDrawn;
  // Labels drawn on threads, one per worker (when not empty; DrawLabel is
  // not used then). Expressions are still expanded here in record order;
  // each label is recorded on a worker and played onto its page in order,
  // so any number of workers draws the same pages.
  std::vector<std::unique_ptr<LabelWorker>> Workers;
  // Optional, with workers: each record's report, before LabelDrawn.
  std::function<void(int record, const TEncodeReport& report)> LabelReported;
  // Progress text; an empty text when the run ends.
  std::function<void(const std::string&)> SetStatusText;
  // Header and footer dates and times.
  std::function<LocalDateTime()> Clock = Now;
  std::string Title;  // the document title
};

struct ComposeResult {
  int CurrentPageNo = 0;  // one past the number of the last page
  int TotalPages = 0;
  int Rows = 0;
  int Cols = 0;
  int PageCount = 0;  // pages in the sink
};

// The label grid of a page: rows and columns (automatic when the template
// says 0), before any start-cell correction.
struct LabelGrid {
  int Rows = 0;
  int Cols = 0;
};
// The layout check of printing and preview alike: throws ENoLabelFits when
// the label cannot be drawn (CheckLabelFits), when not one label fits the
// page, or when the template asks for more rows or columns than fit, which
// would put labels beyond the page's edge.
LabelGrid ComputeLabelGrid(const TBarcodeFile& tpl, int dpi_x, int dpi_y, int page_width, int page_height);

// Composes all pages. The document is begun only when the layout fits
// (ComputeLabelGrid); ENoLabelFits is thrown before that otherwise. An error
// while drawing ends the document with the pages drawn so far and propagates.
ComposeResult ComposePages(const ComposeJob& job, const ComposeStart& start);

}  // namespace tagpress
