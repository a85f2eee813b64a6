/*
 * Tests the label-stock catalogue. It covers stocks read from the installed file and an optional
 * user file, the check that a stock's grid of labels fits its page, saving a user stock, and
 * copying a stock's grid into a template. Name lookups ignore letter case. A user stock replaces
 * an installed one of the same name. Invalid stocks are dropped with a warning that names the
 * faulty line.
 */
#include "print/stock_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ascii_text.h"
#include "platform/text_codec.h"
#include "template/barcode_file.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

// Path of the installed catalogue, supplied by the build as a macro.
const std::string kCatalogue = TAGPRESS_SOURCE_STOCKS_FILE;

TEST(StockCatalogue, EveryStockOfTheInstalledFileFitsItsPage) {
  std::vector<std::string> warnings;
  const std::vector<TLabelStock> stocks = ReadStockFile(kCatalogue, warnings);
  // Any warning while reading the installed file fails the test.
  for (const std::string& warning : warnings) ADD_FAILURE() << GbkToUtf8(warning);
  EXPECT_GE(stocks.size(), 40u);
  std::set<std::string> names;
  for (const TLabelStock& stock : stocks) {
    SCOPED_TRACE(stock.Name);
    EXPECT_EQ(StockFitProblem(stock), "");
    // Names are lowered before insertion, so two names that differ only in case count as
    // duplicates.
    EXPECT_TRUE(names.insert(AsciiLowerCase(stock.Name)).second) << "named twice";
    EXPECT_EQ(stock.Name.find(' '), std::string::npos) << "a name to type on the command line";
  }
}

TEST(StockCatalogue, HoldsTheCommonSheetsAndRolls) {
  // An empty user path loads the installed catalogue alone.
  const TStockCatalogue catalogue = TStockCatalogue::Load(kCatalogue, "");
  struct Case {
    double page_width, page_height, width, height;
    int columns, rows;
  };
  const Case cases[] = {
      {210, 297, 63.5, 38.1, 3, 7},  {210, 297, 99.1, 33.9, 2, 8}, {210, 297, 48.5, 25.4, 4, 10},
      {210, 297, 38.1, 21.2, 5, 13}, {210, 297, 99.1, 38.1, 2, 7}, {40, 30, 40, 30, 1, 1},
      {50, 30, 50, 30, 1, 1},        {50, 40, 50, 40, 1, 1},       {60, 40, 60, 40, 1, 1},
      {70, 50, 70, 50, 1, 1},        {80, 50, 80, 50, 1, 1},       {100, 50, 100, 50, 1, 1},
      {100, 100, 100, 100, 1, 1},    {100, 150, 100, 150, 1, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    bool found = false;
    // A match needs every field equal. Single-row stocks must also carry a row gap of 2, while
    // sheets with several rows accept any row gap.
    for (const TLabelStock& s : catalogue.Stocks())
      found = found || (s.PageWidth == c.page_width && s.PageHeight == c.page_height && s.LabelWidth == c.width &&
                        s.LabelHeight == c.height && s.Columns == c.columns && s.Rows == c.rows &&
                        (s.Rows > 1 || s.RowGap == 2));
    EXPECT_TRUE(found);
  }
}

// StockFitProblem is empty exactly when the last column's right edge and the last row's bottom
// stay within the page, with gaps counted only between labels.
TEST(StockFitProblem, TheLastLabelMustEndOnThePage) {
  struct Case {
    TLabelStock stock;
    bool fits;
  };
  TLabelStock exact;  // 7.25 + 3 x 63.5 + 2 x 2.5 = 202.75; 15 + 7 x 38 = 281
  exact.LabelWidth = 63.5;
  exact.LabelHeight = 38;
  exact.Columns = 3;
  exact.Rows = 7;
  exact.MarginLeft = 7.25;
  exact.MarginTop = 15;
  exact.ColumnGap = 2.5;
  exact.PageWidth = 202.75;
  exact.PageHeight = 281;
  TLabelStock too_wide = exact;
  // A gap of 2.51 instead of 2.5 adds 2 x 0.01 = 0.02 mm beyond the 202.75 mm page.
  too_wide.ColumnGap = 2.51;
  TLabelStock too_high = exact;
  // A row gap of 0.01 between seven rows adds 6 x 0.01 = 0.06 mm beyond the 281 mm page.
  too_high.RowGap = 0.01;
  TLabelStock one_row = exact;  // the gap after the last row is not on the page
  one_row.Rows = 1;
  // 15 + 38 = 53 fits exactly, because the row gap of 2 after a lone row is not counted.
  one_row.PageHeight = 53;
  one_row.RowGap = 2;
  const Case cases[] = {{exact, true}, {too_wide, false}, {too_high, false}, {one_row, true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(StockFitProblem(cases[i].stock).empty(), cases[i].fits);
  }
}

TEST(StockCatalogue, UserStocksAreKeptAndBadOnesLeftOut) {
  TempDir dir;
  const std::string user = dir.Write("stocks.ini",
                                     "[Mine]\r\nPageWidth=100\r\nPageHeight=50\r\nLabelWidth=48\r\n"
                                     "LabelHeight=50\r\nColumns=2\r\nRows=1\r\nMarginLeft=1\r\nColumnGap=2\r\n"
                                     "[Too-Wide]\r\nPageWidth=100\r\nLabelWidth=101\r\n"
                                     "[Bad-Count]\r\nColumns=2.5\r\n"
                                     "\x01\x02\r\n");
  const TStockCatalogue catalogue = TStockCatalogue::Load(kCatalogue, user);
  ASSERT_TRUE(catalogue.Find("mine").has_value());
  EXPECT_EQ(catalogue.Find("Mine")->Columns, 2);
  EXPECT_FALSE(catalogue.Find("Too-Wide").has_value());
  EXPECT_FALSE(catalogue.Find("Bad-Count").has_value());
  ASSERT_EQ(catalogue.Warnings().size(), 3u);
  EXPECT_NE(catalogue.Warnings()[0].find(GBK(" 第 10 行")), std::string::npos) << GbkToUtf8(catalogue.Warnings()[0]);
  EXPECT_NE(catalogue.Warnings()[1].find(GBK(" 第 14 行")), std::string::npos) << GbkToUtf8(catalogue.Warnings()[1]);
  EXPECT_NE(catalogue.Warnings()[2].find(GBK(" 第 15 行")), std::string::npos) << GbkToUtf8(catalogue.Warnings()[2]);

  // Saving a stock keeps the file's other lines, bad ones included.
  TLabelStock own = *catalogue.Find("Mine");
  own.Name = "Avery-L7160";  // replaces the catalogue's of that name
  own.MarginLeft = 0.5;
  const std::string before = TempDir::Read(user);
  // SaveUserStock leaves every existing byte in place, bad lines included. On reload the saved
  // stock wins over the installed one of that name, and it is found whatever the case.
  SaveUserStock(user, own);
  EXPECT_EQ(TempDir::Read(user).substr(0, before.size()), before);
  EXPECT_EQ(*TStockCatalogue::Load(kCatalogue, user).Find("avery-l7160"), own);
}

// ApplyStockLayout copies the stock's label size, column and row counts, margins and gaps into the
// template. The installed stock used here has a column gap of 2.54 and no row gap.
TEST(ApplyStockLayout, WritesTheGridIntoTheTemplate) {
  TBarcodeFile store;
  const TLabelStock stock = *TStockCatalogue::Load(kCatalogue, "").Find("Avery-L7160");
  ApplyStockLayout(store, stock);
  EXPECT_DOUBLE_EQ(store.LabelWidth(), 63.5);
  EXPECT_DOUBLE_EQ(store.LabelHeight(), 38.1);
  EXPECT_EQ(store.Cols(), 3);
  EXPECT_EQ(store.Rows(), 7);
  EXPECT_DOUBLE_EQ(store.PageLeftGap(), stock.MarginLeft);
  EXPECT_DOUBLE_EQ(store.PageTopGap(), stock.MarginTop);
  EXPECT_DOUBLE_EQ(store.PageColGap(), 2.54);
  EXPECT_DOUBLE_EQ(store.PageRowGap(), 0);
}

}  // namespace
}  // namespace tagpress
