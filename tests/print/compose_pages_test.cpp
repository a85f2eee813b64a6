#include "print/compose_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_codec.h"
#include "render/label_renderer.h"
#include "tests/print/recording_page_sink.h"

namespace tagpress {
namespace {

using testing::RecordingPageSink;

// Replaces "[条码数字]" with the digits, as the script context would.
class FakeExpander : public LabelTextExpander {
 public:
  void SetBarcodeDigits(const std::string& digits) override { digits_ = digits; }
  std::string ExpandExpressions(const std::string& text) override {
    std::string result = text;
    const std::string& name = GBK("[条码数字]");
    if (size_t at = result.find(name); at != std::string::npos) result.replace(at, name.size(), digits_);
    return result;
  }

 private:
  std::string digits_;
};

struct Placed {
  int page;
  TtgpDrawRec rec;
};

// 254 dpi: one millimetre is ten dots.
class ComposePagesTest : public ::testing::Test {
 protected:
  ComposePagesTest() : sink_(254, 254, 2100, 2970) {
    tpl_.SetPrintHeaderFooter(false);
    tpl_.SetPrintCutLine(false);
  }

  void AddRecords(int count) {
    TextLines lines;
    for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i) + "," + GBK("[条码数字]") + ",x");
    records_.LinesToRecords(lines);
  }

  ComposeResult Compose(ComposeStart start = {}) {
    ComposeJob job;
    job.Template = &tpl_;
    job.Records = &records_;
    job.Sink = &sink_;
    job.Expander = &expander_;
    job.Title = "Lumo v1.6";
    job.Clock = [] { return LocalDateTime{2026, 12, 11, 8, 30, 0, 0}; };
    job.DrawLabel = [this](Surface& surface, const TtgpDrawRec& rec) {
      if (fail_at_ > 0 && static_cast<int>(placed_.size()) + 1 == fail_at_) throw std::runtime_error("boom");
      surface.MoveTo(rec.Left, rec.Top);  // a mark of the label on its page
      placed_.push_back({sink_.PageCount(), rec});
    };
    job.SetStatusText = [this](const std::string& text) { status_.push_back(text); };
    job.LabelDrawn = [this](int record) { drawn_.emplace_back(record, placed_.back().rec.Digits); };
    return ComposePages(job, start);
  }

  // (row, column) of a label from its position.
  std::pair<int, int> CellOf(const TtgpDrawRec& rec) const {
    const int W = 400, H = 300, CG = 50, RG = 50, L = 40, T = 40;
    return {(rec.Top - T) / (H + RG) + 1, (rec.Left - L) / (W + CG) + 1};
  }

  TBarcodeFile tpl_;
  TLabelRecordList records_;
  RecordingPageSink sink_;
  FakeExpander expander_;
  std::vector<Placed> placed_;
  std::vector<std::string> status_;
  std::vector<std::pair<int, std::string>> drawn_;  // record number and digits after each label
  int fail_at_ = 0;
};

TEST_F(ComposePagesTest, EachRecordsLabelIsReportedWithItsNumberAfterItIsDrawn) {
  tpl_.SetRows(2);
  tpl_.SetCols(2);
  AddRecords(5);
  Compose({1, 1, 2});
  EXPECT_EQ(drawn_,
            (std::vector<std::pair<int, std::string>>{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}}));

  // The template's own label belongs to no record.
  records_.ClearRecords();
  drawn_.clear();
  placed_.clear();
  Compose();
  EXPECT_FALSE(placed_.empty());
  EXPECT_TRUE(drawn_.empty());
}

TEST_F(ComposePagesTest, SampleLabelFillsTheCellsFromTheStartCell) {
  tpl_.SetRows(3);
  tpl_.SetCols(4);
  tpl_.SetUpText(GBK("[条码数字]"));
  expander_.SetBarcodeDigits("111");
  ComposeResult result = Compose({1, 2, 3});
  EXPECT_EQ(result.TotalPages, 1);
  ASSERT_EQ(placed_.size(), 6u);
  const std::pair<int, int> cells[] = {{2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}};
  for (size_t i = 0; i < placed_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellOf(placed_[i].rec), cells[i]);
    EXPECT_EQ(placed_[i].rec.Digits, "12345678");
    EXPECT_EQ(placed_[i].rec.UpText, "111");  // expanded once, with the digits set last
    EXPECT_EQ(placed_[i].rec.DpiX, 254);
  }
  EXPECT_EQ(sink_.Title(), "Lumo v1.6");
  EXPECT_FALSE(sink_.Open());
}

TEST_F(ComposePagesTest, RecordsFlowOverPagesFromTheStartCellOfTheFirstPage) {
  struct Case {
    int records, start_row, start_col;
    int pages;
    std::vector<std::tuple<int, int, int, int>> labels;  // record, page, row, column
  };
  const Case cases[] = {
      {10, 1, 1, 2, {{1, 1, 1, 1}, {6, 1, 2, 3}, {7, 2, 1, 1}, {10, 2, 2, 1}}},
      {6, 2, 2, 2, {{1, 1, 2, 2}, {2, 1, 2, 3}, {3, 2, 1, 1}, {6, 2, 2, 1}}},
      {6, 0, 9, 1, {{1, 1, 1, 1}, {6, 1, 2, 3}}},  // out-of-range start cell counts as (1, 1)
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    records_.ClearRecords();
    records_.TrimBlankRows();
    AddRecords(c.records);
    placed_.clear();
    tpl_.SetRows(2);
    tpl_.SetCols(3);
    ComposeResult result = Compose({1, c.start_row, c.start_col});
    EXPECT_EQ(result.TotalPages, c.pages);
    EXPECT_EQ(sink_.PageCount(), c.pages);
    ASSERT_EQ(placed_.size(), static_cast<size_t>(c.records));
    for (const auto& [record, page, row, column] : c.labels) {
      const Placed& p = placed_[record - 1];
      EXPECT_EQ(p.rec.Digits, std::to_string(record));
      EXPECT_EQ(p.rec.UpText, std::to_string(record));
      EXPECT_EQ(p.page, page);
      EXPECT_EQ(CellOf(p.rec), std::make_pair(row, column));
    }
  }
}

// Each label is drawn clipped to its own cell (W x H from one dot before its
// origin, where the renderer starts the label), so nothing of it reaches the
// neighbouring labels; crosses and cut marks are drawn unclipped.
TEST_F(ComposePagesTest, EachLabelIsClippedToItsOwnCell) {
  tpl_.SetRows(2);
  tpl_.SetCols(2);
  tpl_.SetPrintInternalCutLine(true);
  AddRecords(4);
  Compose();
  ASSERT_EQ(placed_.size(), 4u);
  const std::vector<SurfaceCall>& calls = sink_.Page(0).Calls();
  size_t label = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].Kind != SurfaceCallKind::SetClipRect) continue;
    SCOPED_TRACE(label);
    ASSERT_LT(label, placed_.size());
    const TtgpDrawRec& rec = placed_[label++].rec;
    EXPECT_EQ(calls[i].Area, (Rect{rec.Left - 1, rec.Top - 1, rec.Left - 1 + 400, rec.Top - 1 + 300}));
    // The label's drawing (here one move) comes before the clip is lifted.
    ASSERT_LT(i + 2, calls.size());
    EXPECT_EQ(calls[i + 1].Kind, SurfaceCallKind::MoveTo);
    EXPECT_EQ(calls[i + 2].Kind, SurfaceCallKind::ResetClip);
  }
  EXPECT_EQ(label, 4u);
  EXPECT_EQ(sink_.Page(0).CallsOf(SurfaceCallKind::ResetClip).size(), 4u);
}

TEST(ComputeLabelGrid, AutomaticRowsAndColumns) {
  TBarcodeFile tpl;  // 40 x 30 mm labels, gaps 5, offsets 4
  LabelGrid grid = ComputeLabelGrid(tpl, 600, 600, 4800, 6800);
  EXPECT_EQ(grid.Cols, 4);  // (4800 + 24) div 1063
  EXPECT_EQ(grid.Rows, 8);  // (6800 + 24) div 827
  tpl.SetCols(2);
  EXPECT_EQ(ComputeLabelGrid(tpl, 600, 600, 4800, 6800).Cols, 2);
}

TEST_F(ComposePagesTest, PageNumbersAndProgressStartAtTheStartPage) {
  tpl_.SetRows(1);
  tpl_.SetCols(1);
  tpl_.SetPrintHeaderFooter(true);
  tpl_.SetPageLeftHeader(GBK("[日期]"));
  AddRecords(3);
  ComposeResult result = Compose({5, 1, 1});
  EXPECT_EQ(result.TotalPages, 3);
  EXPECT_EQ(result.CurrentPageNo, 8);
  EXPECT_EQ(status_[0], GBK("准备预览条码标签..."));
  EXPECT_EQ(status_[1], GBK("正在输出第 1 个标签到第 5 页，共 3 页..."));
  EXPECT_EQ(status_.back(), "");
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    std::vector<std::string> texts;
    for (const SurfaceCall& call : sink_.Page(page).CallsOf(SurfaceCallKind::TextOut)) texts.push_back(call.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"2026-12-11", GBK("打印 2026-12-11"),
                                               GBK("第 ") + std::to_string(5 + page) + GBK(" 页，共 3 页")}));
  }
}

TEST_F(ComposePagesTest, HeadersAndFootersSitAroundTheGrid) {
  tpl_.SetRows(1);
  tpl_.SetCols(1);
  tpl_.SetPrintHeaderFooter(true);
  tpl_.SetPageCenterFooter("");
  tpl_.SetPageRightFooter("");
  tpl_.SetPageLeftHeader("L");
  tpl_.SetPageCenterHeader("C");
  tpl_.SetPageRightHeader("R");
  tpl_.SetPageLeftFooter("F");
  Compose();
  const auto calls = sink_.Page(0).CallsOf(SurfaceCallKind::TextOut);
  ASSERT_EQ(calls.size(), 4u);
  // 9 points at 254 dpi: 32 dots high, 16 wide per character on the recording surface.
  const int th = 32, tw = 16, L = 40, T = 40, CG = 50;
  EXPECT_EQ(calls[0].Points[0], (Point{L, T - th}));
  EXPECT_EQ(calls[1].Points[0], (Point{L + (2100 - tw) / 2, T - th}));
  EXPECT_EQ(calls[2].Points[0], (Point{L + 2100 - tw - CG, T - th}));
  EXPECT_EQ(calls[3].Points[0], (Point{L, 2970 - th}));
  EXPECT_EQ(calls[0].State.Font.Name, GBK("宋体"));
  EXPECT_EQ(calls[0].State.Brush.Color, kColorWhite);
}

// The horizontal strokes of the cut marks in the left margin, top to bottom.
std::vector<int> LeftMarkRows(RecordingSurface& page, int L, int tick) {
  std::vector<int> rows;
  for (const SurfaceCall& call : page.CallsOf(SurfaceCallKind::LineTo))
    if (call.Points[0].X == L - tick && call.Points[1].X == L) rows.push_back(call.Points[0].Y);
  return rows;
}

TEST_F(ComposePagesTest, CutMarksLieOnTheGridEdgesAndInTheGaps) {
  struct Case {
    double row_gap_mm;
    std::vector<int> rows;
  };
  // T = 40, H = 300; two rows.
  const Case cases[] = {
      {5, {40, 40 + 350 - 25, 40 + 700 - 50}},  // even gap: bottom edge of the grid
      {0.5, {40, 40 + 305 - 2, 40 + 610 - 4}},  // odd gap of 5 dots: one dot below it
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    tpl_.SetRows(2);
    tpl_.SetCols(2);
    tpl_.SetPageRowGap(cases[i].row_gap_mm);
    tpl_.SetPrintCutLine(true);
    tpl_.SetCutLineColor(255);
    AddRecords(1);  // records run out at once: the marks are drawn all the same
    Compose();
    EXPECT_EQ(LeftMarkRows(sink_.Page(0), 40, 40), cases[i].rows);
    const auto lines = sink_.Page(0).CallsOf(SurfaceCallKind::LineTo);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].State.Pen.Color, 255);
  }
}

TEST_F(ComposePagesTest, CutMarksInTheTopMarginEndAtTheGrid) {
  tpl_.SetRows(2);
  tpl_.SetCols(2);
  tpl_.SetPrintCutLine(true);
  AddRecords(4);
  Compose();
  // L = 40, T = 40, W = 400, CG = 50, tick 40: one stroke per column edge and
  // gap middle, from T - tick down to the grid's top edge T.
  std::vector<int> columns;
  for (const SurfaceCall& call : sink_.Page(0).CallsOf(SurfaceCallKind::LineTo)) {
    if (call.Points[0].X != call.Points[1].X || call.Points[1].Y > 40) continue;  // not above the grid
    EXPECT_EQ(call.Points[0].Y, 40 - 40);
    EXPECT_EQ(call.Points[1].Y, 40);
    columns.push_back(call.Points[0].X);
  }
  EXPECT_EQ(columns, (std::vector<int>{40, 40 + 450 - 25, 40 + 900 - 50}));
}

TEST_F(ComposePagesTest, CentreCrossesOnlyBetweenFourLabels) {
  struct Case {
    int rows, cols;
    size_t crosses;
  };
  const Case cases[] = {{2, 3, 2}, {1, 4, 0}, {3, 1, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    tpl_.SetRows(cases[i].rows);
    tpl_.SetCols(cases[i].cols);
    tpl_.SetPrintInternalCutLine(true);
    Compose();
    EXPECT_EQ(sink_.Page(0).CallsOf(SurfaceCallKind::LineTo).size(), cases[i].crosses * 2);
  }
  tpl_.SetRows(2);
  tpl_.SetCols(2);
  Compose();
  const auto lines = sink_.Page(0).CallsOf(SurfaceCallKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  // Centre of the gap after cell (1, 1): x = 40 + 400 + 25, y = 40 + 300 + 25; tick 40.
  EXPECT_EQ(lines[0].Points[0], (Point{465, 365 - 20}));
  EXPECT_EQ(lines[0].Points[1], (Point{465, 365 + 20}));
  EXPECT_EQ(lines[1].Points[0], (Point{465 - 20, 365}));
}

TEST_F(ComposePagesTest, NoCellForRecordsStopsBeforeAnyPage) {
  tpl_.SetLabelWidth(500);  // wider than the page
  AddRecords(2);
  EXPECT_THROW(Compose(), ENoLabelFits);
  EXPECT_EQ(sink_.PageCount(), 0);
  EXPECT_TRUE(placed_.empty());
  tpl_.SetLabelWidth(0);
  tpl_.SetPageColGap(0);  // the divisor converts to no dots
  EXPECT_THROW(Compose(), ENoLabelFits);
  tpl_.SetLabelWidth(0.01);  // a size, but less than a dot
  EXPECT_THROW(Compose(), ENoLabelFits);
  EXPECT_EQ(status_.back(), "");
}

// A layout that puts no label, or not every label, wholly on the page is
// refused before any page is begun, with records and without them.
TEST_F(ComposePagesTest, LayoutsThatDoNotFitAreRefused) {
  const double kHuge = 1e308;
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> values;  // key and value written
  };
  const Case cases[] = {
      {"label wider than the page", {{"LabelWidth", 500}}},
      {"label larger than the page, one cell", {{"LabelWidth", 500}, {"Rows", 1}, {"Cols", 1}}},
      {"30 x 30 cells", {{"Rows", 30}, {"Cols", 30}}},
      {"one column too many", {{"Cols", 5}}},  // 4 fit: 4 + 4 x 40 + 3 x 5 = 179 mm of 210
      {"one row too many", {{"Rows", 9}}},     // 8 fit: 4 + 8 x 30 + 7 x 5 = 279 mm of 297
      {"content offset past the label", {{"LabelLeft", kHuge}}},
      {"content offset to the label's bottom", {{"LabelTop", 30}}},
      {"bars taller than the label", {{"BarHeight", kHuge}}},
      {"bars taller than their block", {{"BarNumInOne", 3}, {"BarHeight", 11}}},
      {"negative width", {{"LabelWidth", -5}}},
      {"zero height", {{"LabelHeight", 0}}},
      {"no width at all", {{"LabelWidth", std::nan("")}}},
      {"huge gaps between two columns", {{"PageColGap", kHuge}, {"Cols", 2}}},
      {"huge gaps between two rows", {{"PageRowGap", kHuge}, {"Rows", 2}}},
      {"huge page offsets", {{"PageLeftGap", kHuge}, {"PageTopGap", kHuge}}},
      {"huge grid", {{"Rows", 2147483647}, {"Cols", 65535}}},
  };
  for (const Case& c : cases) {
    for (int records : {0, 10}) {
      SCOPED_TRACE(std::string(c.what) + ", records " + std::to_string(records));
      tpl_ = TBarcodeFile();
      records_.ClearRecords();
      records_.TrimBlankRows();
      AddRecords(records);
      placed_.clear();
      for (const auto& [key, value] : c.values) {
        if (FindTemplateKey(key)->type == KeyType::Real)
          tpl_.WriteReal(key, value);
        else
          tpl_.WriteInt(key, static_cast<int>(value));
      }
      EXPECT_THROW(Compose(), ENoLabelFits);
      EXPECT_EQ(sink_.PageCount(), 0);
      EXPECT_TRUE(placed_.empty());
      EXPECT_EQ(status_.back(), "");
    }
  }
}

TEST_F(ComposePagesTest, TheLargestGridThatFitsIsComposed) {
  tpl_.SetRows(8);
  tpl_.SetCols(4);
  AddRecords(32);
  const ComposeResult result = Compose();
  EXPECT_EQ(result.TotalPages, 1);
  ASSERT_EQ(placed_.size(), 32u);
  // The last label ends inside the page: 40 + 3 x 450 + 400 = 1790 <= 2100
  // and 40 + 7 x 350 + 300 = 2790 <= 2970.
  EXPECT_EQ(placed_.back().rec.Left, 40 + 3 * 450);
  EXPECT_EQ(placed_.back().rec.Top, 40 + 7 * 350);
}

// A printer that cannot mark the outer 3.5 mm of the sheet.
TEST_F(ComposePagesTest, MarginsCountFromThePaperEdgeAndTextsStayPrintable) {
  sink_.SetPrintableArea({35, 35, 2100 - 35, 2970 - 35});
  tpl_.SetPrintHeaderFooter(true);
  tpl_.SetPageCenterFooter("");
  tpl_.SetPageRightFooter("R");
  tpl_.SetPageLeftFooter("F");
  tpl_.SetLabelWidth(47);
  tpl_.SetLabelHeight(32);
  AddRecords(1);
  const ComposeResult result = Compose();
  // (2065 + 50 - 40) div 520 columns, (2935 + 50 - 40) div 370 rows: one
  // fewer each than the whole sheet would hold.
  EXPECT_EQ(result.Cols, 3);
  EXPECT_EQ(result.Rows, 7);
  ASSERT_EQ(placed_.size(), 1u);
  EXPECT_EQ(placed_[0].rec.Left, 40);
  EXPECT_EQ(placed_[0].rec.Top, 40);
  const auto calls = sink_.Page(0).CallsOf(SurfaceCallKind::TextOut);
  ASSERT_EQ(calls.size(), 2u);
  const int th = 32, tw = 16, L = 40, CG = 50;
  EXPECT_EQ(calls[0].Points[0], (Point{L, 2935 - th}));
  EXPECT_EQ(calls[1].Points[0], (Point{L + 2030 - tw - CG, 2935 - th}));
}

TEST_F(ComposePagesTest, TextsOutsideThePrintableAreaAreRefused) {
  struct Case {
    const char* name;
    double top_gap;   // mm
    double left_gap;  // mm
    bool refused;
  };
  const Case kCases[] = {
      {"the header fits above the grid", 8, 4, false},
      {"no room for the header above the grid", 5, 4, true},
      {"the left texts start in the unprintable edge", 8, 3, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    sink_.SetPrintableArea({35, 35, 2100 - 35, 2970 - 35});
    tpl_.SetPrintHeaderFooter(true);
    tpl_.SetPageLeftHeader("H");
    tpl_.SetPageTopGap(c.top_gap);
    tpl_.SetPageLeftGap(c.left_gap);
    if (c.refused) {
      EXPECT_THROW(Compose(), EHeaderFooterOutside);
      EXPECT_TRUE(sink_.Aborted());
    } else {
      EXPECT_NO_THROW(Compose());
    }
    EXPECT_FALSE(sink_.Open());
  }
}

TEST_F(ComposePagesTest, AnErrorWhileDrawingClosesTheDocument) {
  tpl_.SetRows(1);
  tpl_.SetCols(1);
  AddRecords(5);
  fail_at_ = 3;
  EXPECT_THROW(Compose(), std::runtime_error);
  EXPECT_FALSE(sink_.Open());
  EXPECT_TRUE(sink_.Aborted());
  EXPECT_EQ(sink_.PageCount(), 3);
  EXPECT_EQ(status_.back(), "");
}

// Appends how many texts it has expanded so far: a counter, whose labels come
// out the same only when the texts are expanded in record order.
class CountingExpander : public LabelTextExpander {
 public:
  void SetBarcodeDigits(const std::string&) override {}
  std::string ExpandExpressions(const std::string& text) override { return text + std::to_string(++count_); }

 private:
  int count_ = 0;
};

// Draws with the label renderer and its own barcode object; measures text as
// the recording pages do.
class RecordingLabelWorker : public LabelWorker {
 public:
  explicit RecordingLabelWorker(const TBarcodeFile& tpl) : tpl_(tpl) {}
  Surface& Measure() override { return measure_; }
  TEncodeReport Draw(Surface& surface, const TtgpDrawRec& rec) override {
    return DrawLabel(barcode_, tpl_, surface, rec, false);
  }

 private:
  const TBarcodeFile& tpl_;
  RecordingSurface measure_{254};
  TBarcode barcode_;
};

// Every call on every page, one line each.
std::string PagesAsText(RecordingPageSink& sink) {
  std::string text;
  for (int page = 0; page < sink.PageCount(); ++page) {
    text += "page\n";
    for (const SurfaceCall& call : sink.Page(page).Calls()) {
      text += std::to_string(static_cast<int>(call.Kind)) + " " + std::to_string(call.Value) + " " + call.Text;
      for (const Point& point : call.Points) text += " " + std::to_string(point.X) + "," + std::to_string(point.Y);
      text += " " + std::to_string(call.Area.Left) + "," + std::to_string(call.Area.Top) + "," +
              std::to_string(call.Area.Right) + "," + std::to_string(call.Area.Bottom) + " " +
              std::to_string(call.State.Pen.Color) + " " + std::to_string(call.State.Brush.Color) + " " +
              call.State.Font.Name + " " + std::to_string(call.FontResolution) + "\n";
    }
  }
  return text;
}

TEST_F(ComposePagesTest, AnyNumberOfWorkersDrawsTheSamePagesWithTextsExpandedInRecordOrder) {
  tpl_.SetRows(3);
  tpl_.SetCols(2);
  tpl_.SetPrintCutLine(true);
  tpl_.SetPrintInternalCutLine(true);
  AddRecords(14);  // three pages, the last one part full
  std::string one_worker;
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    RecordingPageSink sink(254, 254, 2100, 2970);
    CountingExpander counter;
    std::vector<int> reported;
    ComposeJob job;
    job.Template = &tpl_;
    job.Records = &records_;
    job.Sink = &sink;
    job.Expander = &counter;
    for (int worker = 0; worker < workers; ++worker) job.Workers.push_back(std::make_unique<RecordingLabelWorker>(tpl_));
    job.LabelReported = [&](int record, const TEncodeReport&) { reported.push_back(record); };
    EXPECT_EQ(ComposePages(job, {}).PageCount, 3);

    // The lower text of record k was expanded second for it: "x" and 2k.
    std::vector<std::string> lower_texts;
    for (int page = 0; page < sink.PageCount(); ++page)
      for (const SurfaceCall& call : sink.Page(page).Calls())
        if (!call.Text.empty() && call.Text[0] == 'x') lower_texts.push_back(call.Text);
    std::vector<std::string> in_record_order;
    for (int k = 1; k <= 14; ++k) in_record_order.push_back("x" + std::to_string(2 * k));
    EXPECT_EQ(lower_texts, in_record_order);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    const std::string pages = PagesAsText(sink);
    if (one_worker.empty())
      one_worker = pages;
    else
      EXPECT_EQ(pages, one_worker);
  }
}

}  // namespace
}  // namespace tagpress
