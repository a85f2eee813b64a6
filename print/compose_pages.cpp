#include "print/compose_pages.h"

#include <algorithm>
#include <cstdio>

#include "platform/replay_surface.h"
#include "platform/text_codec.h"
#include "print/page_macros.h"
#include "render/dots.h"
#include "render/label_cell.h"
#include "render/ordered_workers.h"
#include "template/key_ranges.h"

namespace tagpress {

EHeaderFooterOutside::EHeaderFooterOutside()
    : ETagpressError(GBK("页眉页脚超出打印机的可打印区域，请加大页边距或关闭“打印页眉页脚”。")) {}

namespace {

// Lengths of the grid in dots.
struct GridMetrics {
  int DpiX = 0;
  int L = 0, T = 0, W = 0, H = 0, CG = 0, RG = 0, Tick = 0, PenW = 0;
  int Rows = 0, Cols = 0;
  int GridW() const { return (W + CG) * Cols - CG; }
  int GridH() const { return (H + RG) * Rows - RG; }
};

// With workers: labels expanded ahead of the drawing, and labels a worker
// draws at one go.
constexpr int kLabelsAhead = 8192;
constexpr int kLabelsPerRun = 16;

std::string ProgressText(int label, int page, int total) {
  static const std::string& pattern = GBK("正在输出第 %d 个标签到第 %d 页，共 %d 页...");
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern.c_str(), label, page, total);
  return buffer;
}

void SetCutPen(Surface& canvas, const GridMetrics& m, TColor color) {
  canvas.SetPenWidth(m.PenW);
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenColor(color);
}

void Line(Surface& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DrawCutMarks(Surface& canvas, const GridMetrics& m) {
  for (int i = 0; i <= m.Rows; ++i) {
    int y = i * (m.H + m.RG) + m.T;
    if (i > 0) y -= m.RG / 2;
    if (i == m.Rows) y -= m.RG / 2;
    Line(canvas, m.L - m.Tick, y, m.L, y);
    Line(canvas, m.L + m.GridW(), y, m.L + m.GridW() + m.Tick, y);
  }
  for (int j = 0; j <= m.Cols; ++j) {
    int x = j * (m.W + m.CG) + m.L;
    if (j > 0) x -= m.CG / 2;
    if (j == m.Cols) x -= m.CG / 2;
    Line(canvas, x, m.T - m.Tick, x, m.T);
    Line(canvas, x, m.T + m.GridH(), x, m.T + m.GridH() + m.Tick);
  }
}

// Headers end just above the grid, footers at the bottom of the printable
// area; a text that would leave the printable area is refused.
void DrawHeadersAndFooters(Surface& canvas, const GridMetrics& m, const TBarcodeFile& tpl, int page_no,
                           int total_pages, const LocalDateTime& now, const Rect& printable) {
  const int page_width = printable.Right - printable.Left;
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(kColorWhite);
  canvas.SetFontResolution(m.DpiX);
  SurfaceFont font;
  font.Name = GBK("宋体");
  font.Size = 9;
  font.Color = kColorBlack;
  canvas.SetFont(font);
  enum Column { Left, Center, Right };
  struct Text {
    std::string text;
    Column column;
    bool header;
  };
  Text texts[] = {{tpl.PageLeftHeader(), Left, true},   {tpl.PageCenterHeader(), Center, true},
                  {tpl.PageRightHeader(), Right, true}, {tpl.PageLeftFooter(), Left, false},
                  {tpl.PageCenterFooter(), Center, false}, {tpl.PageRightFooter(), Right, false}};
  for (Text& t : texts) {
    ExpandPageMacros(t.text, page_no, total_pages, now);
    if (t.text.empty()) continue;
    const int tw = canvas.TextWidth(t.text);
    const int th = canvas.TextHeight(t.text);
    int x = m.L;
    if (t.column == Center) x = m.L + (page_width - tw) / 2;
    if (t.column == Right) x = m.L + page_width - tw - m.CG;
    const int y = t.header ? m.T - th : printable.Bottom - th;
    if (x < printable.Left || y < printable.Top || x + tw > printable.Right || y + th > printable.Bottom)
      throw EHeaderFooterOutside();
    canvas.TextOut(x, y, t.text);
  }
}

}  // namespace

LabelGrid ComputeLabelGrid(const TBarcodeFile& tpl, int dpi_x, int dpi_y, int page_width, int page_height) {
  CheckLabelFits(tpl);
  // The most labels of `size` with gaps of `gap` after the offset `offset`
  // along a page side of `page` dots; lengths clamped to their ranges, so the
  // counts are formed without overflow.
  const auto fitting = [&](int dpi, int page, const char* size, const char* gap, const char* offset) {
    const long long divisor = DotsFromMm(dpi, RangedReal(tpl, size) + RangedReal(tpl, gap));
    if (divisor <= 0) throw ENoLabelFits();
    const long long room =
        page + static_cast<long long>(DotsFromMm(dpi, RangedReal(tpl, gap) - RangedReal(tpl, offset)));
    return room < 0 ? 0 : room / divisor;
  };
  const long long fitting_cols = fitting(dpi_x, page_width, "LabelWidth", "PageColGap", "PageLeftGap");
  const long long fitting_rows = fitting(dpi_y, page_height, "LabelHeight", "PageRowGap", "PageTopGap");
  const int cols = RangedInt(tpl, "Cols");
  const int rows = RangedInt(tpl, "Rows");
  LabelGrid grid;
  grid.Cols = static_cast<int>(cols == 0 ? std::min<long long>(fitting_cols, kMaxGridCells) : cols);
  grid.Rows = static_cast<int>(rows == 0 ? std::min<long long>(fitting_rows, kMaxGridCells) : rows);
  if (grid.Cols < 1 || grid.Rows < 1 || grid.Cols > fitting_cols || grid.Rows > fitting_rows)
    throw ENoLabelFits();
  return grid;
}

ComposeResult ComposePages(const ComposeJob& job, const ComposeStart& start) {
  const TBarcodeFile& tpl = *job.Template;
  PageSink& sink = *job.Sink;
  const auto status = [&](const std::string& text) {
    if (job.SetStatusText) job.SetStatusText(text);
  };
  status(GBK("准备预览条码标签..."));

  ComposeResult result;
  result.CurrentPageNo = start.PageNo < 1 ? 1 : start.PageNo;
  int start_row = start.Row;
  int start_col = start.Col;
  const int dpi_x = sink.DpiX();
  const int dpi_y = sink.DpiY();
  // Margins count from the paper's edge; the grid ends within what the
  // printer can mark.
  const Rect printable = sink.PrintableArea();

  LabelGrid grid;
  try {
    grid = ComputeLabelGrid(tpl, dpi_x, dpi_y, printable.Right, printable.Bottom);
  } catch (...) {
    status("");
    throw;
  }
  result.Rows = grid.Rows;
  result.Cols = grid.Cols;
  if (start_row < 1 || start_row > grid.Rows) start_row = 1;
  if (start_col < 1 || start_col > grid.Cols) start_col = 1;

  const int record_count = job.Records->RecordCount();
  // Counted in 64 bits: a start cell far down a large grid must not wrap.
  const long long cells_per_page = static_cast<long long>(grid.Rows) * grid.Cols;
  TtgpDrawRec rec;
  if (record_count == 0) {
    result.TotalPages = 1;
    rec.Digits = tpl.BarTextStart();
    rec.UpText = job.Expander->ExpandExpressions(tpl.UpText());
    rec.DownText = job.Expander->ExpandExpressions(tpl.DownText());
  } else {
    const long long n = record_count + static_cast<long long>(start_row - 1) * grid.Cols + (start_col - 1);
    result.TotalPages = static_cast<int>(n / cells_per_page + (n % cells_per_page > 0 ? 1 : 0));
  }
  rec.DpiX = dpi_x;
  rec.DpiY = dpi_y;

  // Lengths clamped to their ranges; the grid fits the page, so every
  // position on it fits an int.
  const auto x = [&](const char* key) { return DotsFromMm(dpi_x, RangedReal(tpl, key)); };
  const auto y = [&](const char* key) { return DotsFromMm(dpi_y, RangedReal(tpl, key)); };
  GridMetrics m;
  m.DpiX = dpi_x;
  m.L = x("PageLeftGap");
  m.T = y("PageTopGap");
  m.W = x("LabelWidth");
  m.H = y("LabelHeight");
  m.CG = x("PageColGap");
  m.RG = y("PageRowGap");
  m.Tick = DotsFromMm(dpi_x, 4);
  m.PenW = x("CutLineSize");
  m.Rows = grid.Rows;
  m.Cols = grid.Cols;
  const bool internal_cut_lines = tpl.PrintInternalCutLine();
  const bool cut_lines = tpl.PrintCutLine();
  const bool header_footer = tpl.PrintHeaderFooter();
  const TColor cut_color = tpl.CutLineColor();

  // A label cell, its texts expanded.
  struct Cell {
    TtgpDrawRec Rec;
    int Record = 0;  // 0: the template's own label
    int Page = 0;    // from 1
    bool Cross = false;
    bool LastOfPage = false;
  };
  const auto draw_cross = [&](Surface& canvas, const Cell& cell) {
    SetCutPen(canvas, m, cut_color);
    if (!cell.Cross) return;
    const int x = cell.Rec.Left + m.W + m.CG / 2;
    const int y = cell.Rec.Top + m.H + m.RG / 2;
    Line(canvas, x, y - m.Tick / 2, x, y + m.Tick / 2);
    Line(canvas, x - m.Tick / 2, y, x + m.Tick / 2, y);
  };
  // Cut marks, headers and footers once the page's labels are drawn.
  const auto finish_page = [&](Surface& canvas, int page) {
    if (cut_lines) {
      SetCutPen(canvas, m, cut_color);
      DrawCutMarks(canvas, m);
    }
    if (header_footer) {
      DrawHeadersAndFooters(canvas, m, tpl, result.CurrentPageNo, result.TotalPages, job.Clock(), printable);
    }
    ++result.CurrentPageNo;
    if (page < result.TotalPages) sink.NewPage();
  };
  const int workers = static_cast<int>(job.Workers.size());
  // Each label drawn on a worker starts from the state of a fresh canvas.
  const SurfaceState label_state;
  struct RecordedLabel {
    ReplaySurface Drawing;
    TEncodeReport Report;
  };
  // Labels go to the workers a few at a time, so that the threads meet
  // seldom; each worker has about two such runs in hand.
  using RecordedRun = std::vector<RecordedLabel>;
  // Draws whole pages of cells on the workers and plays them onto the pages
  // in order, finishing each page after its last label.
  const auto draw_cells = [&](const std::vector<Cell>& cells) {
    const int count = static_cast<int>(cells.size());
    const int run_length = std::clamp(count / (workers * kSlotsPerWorker), 1, kLabelsPerRun);
    const int runs = (count + run_length - 1) / run_length;
    DrawInOrder<RecordedRun>(
        workers, runs,
        [&](int worker, int run, RecordedRun& labels) {
          LabelWorker& drawer = *job.Workers[static_cast<std::size_t>(worker)];
          const int first = run * run_length;
          const int last = std::min(count, first + run_length);
          labels.resize(static_cast<std::size_t>(last - first));
          for (int item = first; item < last; ++item) {
            RecordedLabel& label = labels[static_cast<std::size_t>(item - first)];
            label.Drawing.Start(drawer.Measure(), label_state, dpi_x);
            label.Report = drawer.Draw(label.Drawing, cells[static_cast<std::size_t>(item)].Rec);
          }
        },
        [&](int run, RecordedRun& labels) {
          for (std::size_t i = 0; i < labels.size(); ++i) {
            const RecordedLabel& label = labels[i];
            const Cell& cell = cells[static_cast<std::size_t>(run * run_length) + i];
            Surface& canvas = sink.Canvas();
            {
              const LabelCellClip clip(canvas, tpl, cell.Rec);  // the label stays inside its own cell
              label.Drawing.PlayOn(canvas);
            }
            if (cell.Record > 0 && job.LabelReported) job.LabelReported(cell.Record, label.Report);
            if (cell.Record > 0 && job.LabelDrawn) job.LabelDrawn(cell.Record);
            draw_cross(canvas, cell);
            if (cell.LastOfPage) finish_page(canvas, cell.Page);
          }
        });
  };

  sink.SetTitle(job.Title);
  sink.BeginDocument();
  try {
    TLabelRecord record;
    // With workers: the cells of the pages expanded but not yet drawn.
    std::vector<Cell> cells;
    const int first_page_no = result.CurrentPageNo;
    int k = 1;
    for (int p = 1; p <= result.TotalPages; ++p) {
      bool records_left = true;
      for (int r = start_row; r <= grid.Rows && records_left; ++r) {
        for (int c = start_col; c <= grid.Cols; ++c) {
          status(ProgressText(k, first_page_no + p - 1, result.TotalPages));
          rec.Left = (c - 1) * (m.CG + m.W) + m.L;
          rec.Top = (r - 1) * (m.RG + m.H) + m.T;
          if (record_count > 0) {
            if (k > record_count) {
              records_left = false;
              break;
            }
            job.Records->GetRecord(k, record);
            rec.Digits = record.Digits;
            job.Expander->SetBarcodeDigits(record.Digits);
            job.Expander->SetRecordFields(job.Records->FieldColumns(), job.Records->FieldValues(k));
            rec.UpText = job.Expander->ExpandExpressions(record.UpText);
            rec.DownText = job.Expander->ExpandExpressions(record.DownText);
          }
          Cell cell{rec, record_count > 0 ? k : 0, p, r < grid.Rows && c < grid.Cols && internal_cut_lines};
          ++k;
          if (workers > 0) {
            cells.push_back(std::move(cell));
            continue;
          }
          Surface& canvas = sink.Canvas();
          {
            const LabelCellClip clip(canvas, tpl, cell.Rec);  // the label stays inside its own cell
            job.DrawLabel(canvas, cell.Rec);
          }
          if (cell.Record > 0 && job.LabelDrawn) job.LabelDrawn(cell.Record);
          draw_cross(canvas, cell);
        }
        start_col = 1;
      }
      start_row = 1;
      start_col = 1;
      if (workers == 0) {
        finish_page(sink.Canvas(), p);
        continue;
      }
      // Every page has a label: the start cell lies on the first page and
      // later pages are begun only for records left.
      cells.back().LastOfPage = true;
      // Drawn a number of pages at a time: the workers live as long as the
      // batch, and each new thread must look up its fonts again.
      if (static_cast<int>(cells.size()) >= kLabelsAhead || p == result.TotalPages) {
        draw_cells(cells);
        cells.clear();
      }
    }
  } catch (...) {
    sink.AbortDocument();
    status("");
    throw;
  }
  sink.EndDocument();
  status("");
  result.PageCount = sink.PageCount();
  return result;
}

}  // namespace tagpress
