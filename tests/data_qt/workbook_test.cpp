// Workbooks written by independent writers, read into record tables.

#include <gtest/gtest.h>

#include <string>

#include "data/qt/record_source_reader.h"
#include "data/qt/xlsx_reader.h"
#include "data/record_source.h"
#include "platform/text_codec.h"

namespace tagpress {
namespace {

std::string Fixture(const std::string& name) { return std::string(TAGPRESS_WORKBOOKS) + "/" + name; }

TRecordTable Read(const std::string& file, const std::string& sheet = "", bool header = false) {
  TRecordSource source;
  source.File = Fixture(file);
  source.Sheet = Utf8ToGbk(sheet);
  source.Header = header;
  return ReadTableSource(source, EnvironmentTableReader());
}

struct CellCase {
  const char* File;
  const char* Sheet;
  bool Header;
  int Row;
  int Column;
  const char* Text;  // UTF-8
};

class CellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTest, ShowsTheCellAsTheSheetDoes) {
  const CellCase& c = GetParam();
  const TRecordTable table = Read(c.File, c.Sheet, c.Header);
  ASSERT_LT(static_cast<std::size_t>(c.Row), table.Rows.size());
  ASSERT_LT(static_cast<std::size_t>(c.Column), table.Rows[c.Row].size());
  EXPECT_EQ(GbkToUtf8(table.Rows[c.Row][c.Column]), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, CellTest, ::testing::Values(
    // 13-digit numbers in full, decimals of the cell's format, dates, Chinese
    CellCase{"goods.xlsx", "", true, 0, 0, "6901234567892"},
    CellCase{"goods.xlsx", "", true, 0, 1, "Green Tea 500g"},
    CellCase{"goods.xlsx", "", true, 0, 2, "12.50"},
    CellCase{"goods.xlsx", "", true, 0, 3, "2024-03-05"},
    CellCase{"goods.xlsx", "", true, 0, 4, "第一行\n第二行, 逗号"},
    CellCase{"goods.xlsx", "", true, 1, 1, "苹果"},
    CellCase{"goods.xlsx", "", true, 1, 2, "3.00"},
    CellCase{"goods.xlsx", "", true, 1, 3, ""},
    CellCase{"goods.xlsx", "", true, 2, 2, "0.125"},
    CellCase{"goods.xlsx", "", true, 2, 3, "1999-12-31"},
    // merged cells: the value in the first cell, the others empty
    CellCase{"goods.xlsx", "", true, 3, 1, "合并单元"},
    CellCase{"goods.xlsx", "", true, 3, 2, ""},
    // without a header the first row is a record
    CellCase{"goods.xlsx", "", false, 0, 0, "条码"},
    CellCase{"goods.xlsx", "其他", false, 1, 0, "甲"},
    CellCase{"goods.xlsx", "其他", false, 1, 1, "1"},
    // formulas by their stored results
    CellCase{"formulas.xlsx", "", false, 0, 1, "42"},
    CellCase{"formulas.xlsx", "", false, 0, 2, "ab"},
    // inline strings, booleans
    CellCase{"inline.xlsx", "", false, 0, 0, "内联 文本"},
    CellCase{"inline.xlsx", "", false, 0, 1, "TRUE"},
    // the last row a sheet can have
    CellCase{"lastrow.xlsx", "", false, 1048575, 0, "last"},
    CellCase{"big.xlsx", "", false, 99999, 0, "6900000100000"},
    CellCase{"big.xlsx", "", false, 99999, 1, "item 100000"},
    // .xls
    CellCase{"goods.xls", "", true, 0, 0, "6901234567892"},
    CellCase{"goods.xls", "", true, 0, 1, "Green Tea 500g"},
    CellCase{"goods.xls", "", true, 0, 2, "12.5"},
    CellCase{"goods.xls", "", true, 0, 3, "2024-03-05"},
    CellCase{"goods.xls", "", true, 1, 1, "苹果"},
    CellCase{"goods.xls", "货品", true, 1, 2, "3"}));

struct ColumnCase {
  const char* File;
  std::vector<TFieldColumn> Columns;  // names UTF-8
};

class ColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnTest, NamesAndKindsComeFromTheFirstRow) {
  const ColumnCase& c = GetParam();
  const TRecordTable table = Read(c.File, "", true);
  ASSERT_EQ(table.Columns.size(), c.Columns.size());
  for (std::size_t i = 0; i < c.Columns.size(); ++i) {
    EXPECT_EQ(GbkToUtf8(table.Columns[i].Name), c.Columns[i].Name) << i;
    EXPECT_EQ(table.Columns[i].Kind, c.Columns[i].Kind) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, ColumnTest, ::testing::Values(
    ColumnCase{"goods.xlsx", {{"条码", FieldKind::Number}, {"名称", FieldKind::Text}, {"价格", FieldKind::Number},
                              {"日期", FieldKind::Date}, {"备注", FieldKind::Text}}},
    ColumnCase{"goods.xls", {{"条码", FieldKind::Number}, {"名称", FieldKind::Text}, {"价格", FieldKind::Number},
                             {"日期", FieldKind::Date}}}));

TEST(WorkbookTest, ColumnsWithoutHeaderAreLettered) {
  const TRecordTable table = Read("goods.xlsx");
  ASSERT_EQ(table.Columns.size(), 5u);
  EXPECT_EQ(table.Columns[0].Name, "A");
  EXPECT_EQ(table.Columns[4].Name, "E");
  EXPECT_EQ(table.Rows.size(), 5u);
}

struct BadCase {
  const char* File;
  const char* Sheet;
  const char* Reason;  // UTF-8, part of the message
};

class BadWorkbookTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWorkbookTest, IsRefusedWithItsReason) {
  const BadCase& c = GetParam();
  try {
    Read(c.File, c.Sheet);
    FAIL() << c.File << " was read";
  } catch (const ERecordSourceError& error) {
    const std::string message = GbkToUtf8(error.what());
    EXPECT_NE(message.find(c.File), std::string::npos) << message;
    EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, BadWorkbookTest, ::testing::Values(
    BadCase{"damaged.xlsx", "", "文件已损坏"},
    BadCase{"locked.xlsx", "", "密码保护"},
    BadCase{"bomb.xlsx", "", "超过 512 MiB"},
    BadCase{"bigcell.xlsx", "", "单元格 A1 超过"},
    BadCase{"farrow.xlsx", "", "超出工作表的范围"},
    BadCase{"badutf8.xlsx", "", "sharedStrings.xml"},
    BadCase{"badindex.xlsx", "", "共享字符串的编号无效"},
    BadCase{"goods.xlsx", "没有", "没有名为 没有 的工作表"},
    BadCase{"goods.xls", "没有", "没有名为 没有 的工作表"},
    BadCase{"damaged.xls", "", "文件已损坏"}));

}  // namespace
}  // namespace tagpress
