// Tables of named fields in the one record list, and the fields in label
// expressions.

#include <gtest/gtest.h>

#include "data/record_list.h"
#include "print/label_text_context.h"
#include "platform/text_codec.h"
#include "render/export_rows.h"
#include "template/barcode_file.h"
#include "template/line_list.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

TRecordTable GoodsTable() {
  TRecordTable table;
  table.Columns = {{GBK("名称"), FieldKind::Text},
                   {GBK("条码"), FieldKind::Text},
                   {GBK("价格"), FieldKind::Number},
                   {GBK("日期"), FieldKind::Date},
                   {"Today", FieldKind::Text},
                   {GBK("条码数字"), FieldKind::Text}};
  table.Rows = {{GBK("Green Tea 500g"), "6901234567892", "12.5", "2024-03-05", "column", "from column"},
                {GBK("两行\n第二, 行"), "6920000000018", "3", "", "", ""}};
  return table;
}

struct LineCase {
  const char* Cell;
  std::vector<std::string> Lines;
};

class CellLinesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CellLinesTest, OneLabelLinePerLineOfTheCell) {
  EXPECT_EQ(LineListToLines(CellToLineList(GetParam().Cell)), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellLinesTest, ::testing::Values(
    LineCase{"Green Tea 500g", {"Green Tea 500g"}},
    LineCase{"a,b", {"a,b"}},
    LineCase{"say \"hi\"", {"say \"hi\""}},
    LineCase{"one\ntwo three", {"one", "two three"}},
    LineCase{"one\r\ntwo", {"one", "two"}},
    LineCase{"", {}}));

TEST(RecordListTableTest, MappingChoosesTheThreeTextsByName) {
  TLabelRecordList list;
  list.AppendTable(GoodsTable(), {GBK("条码"), GBK("名称"), GBK("价格")});
  ASSERT_EQ(list.RecordCount(), 2);
  TLabelRecord record;
  list.GetRecord(1, record);
  EXPECT_EQ(record.Digits, "6901234567892");
  EXPECT_EQ(LineListToLines(record.UpText), LineList{"Green Tea 500g"});
  EXPECT_EQ(record.DownText, "12.5");
  list.GetRecord(2, record);
  EXPECT_EQ(LineListToLines(record.UpText), (LineList{GBK("两行"), GBK("第二, 行")}));
  EXPECT_EQ(list.FieldValues(2)[2], "3");

  // Without names the first three columns; a new mapping rewrites the texts.
  list.ApplyFieldMapping({});
  list.GetRecord(1, record);
  EXPECT_EQ(record.Digits, "Green Tea 500g");
  EXPECT_EQ(record.UpText, "6901234567892");
}

TEST(RecordListTableTest, APatternIsTheTextOfEveryRecord) {
  TLabelRecordList list;
  list.AppendTable(GoodsTable(), {GBK("条码"), GBK("[名称] x"), GBK("￥[Format('%.2f', 价格)]")});
  TBarcodeFile tpl;
  LabelTextContext context;
  const std::vector<ExportRow> rows = BuildExportRows(list, tpl, context);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(GbkToUtf8(rows[0].UpText), "Green Tea 500g x");
  EXPECT_EQ(GbkToUtf8(rows[0].DownText), "￥12.50");
  EXPECT_EQ(GbkToUtf8(rows[1].DownText), "￥3.00");
}

TEST(RecordListTableTest, MappingOfAMissingColumnChangesNothing) {
  TLabelRecordList list;
  list.AppendRecords({{"1", "a", "b"}});
  EXPECT_THROW(list.AppendTable(GoodsTable(), {"nothing", "", ""}), ERecordSourceError);
  EXPECT_EQ(list.RecordCount(), 1);
  EXPECT_TRUE(list.FieldColumns().empty());
}

TEST(RecordListTableTest, DeletingARowMovesItsFieldsWithIt) {
  TLabelRecordList list;
  list.AppendTable(GoodsTable(), {});
  list.DeleteRecordRow(1);
  ASSERT_EQ(list.RecordCount(), 1);
  EXPECT_EQ(list.FieldValues(1)[1], "6920000000018");
  list.ClearRecords();
  EXPECT_TRUE(list.FieldColumns().empty());
}

TEST(RecordListTableTest, SavesAllFieldsUnderAHeaderLine) {
  testing::TempDir dir;
  TLabelRecordList list;
  list.AppendTable(GoodsTable(), {});
  const std::string file = dir.File("all.csv");
  list.SaveAllFields(file);
  const std::string text = GbkToUtf8(testing::TempDir::Read(file));
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "名称,条码,价格,日期,Today,条码数字");
  EXPECT_NE(text.find("\r\n\"Green Tea 500g\",6901234567892,12.5,2024-03-05,column,\"from column\"\r\n"),
            std::string::npos)
      << text;
}

struct ExpressionCase {
  const char* Text;      // a label text, UTF-8
  int Row;               // record
  const char* Expanded;  // UTF-8
};

class FieldExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(FieldExpressionTest, FieldsAreReadByTheirNames) {
  TLabelRecordList list;
  list.AppendTable(GoodsTable(), {GBK("条码"), GBK("名称"), GBK("价格")});
  TBarcodeFile tpl;
  LabelTextContext context;
  const ExpressionCase& c = GetParam();
  list.SetCell(2, c.Row, Utf8ToGbk(c.Text));
  const std::vector<ExportRow> rows = BuildExportRows(list, tpl, context);
  EXPECT_EQ(GbkToUtf8(rows.at(c.Row - 1).UpText), c.Expanded);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldExpressionTest, ::testing::Values(
    ExpressionCase{"￥[Format('%.2f', 价格)]", 1, "￥12.50"},
    ExpressionCase{"￥[Format('%.2f', 价格)]", 2, "￥3.00"},
    ExpressionCase{"[价格 * 2]", 1, "25"},
    ExpressionCase{"[名称]", 1, "Green Tea 500g"},
    ExpressionCase{"[FormatDateTime('yyyymmdd', 日期 + 1)]", 1, "20240306"},
    // letter case is ignored, as for every script name
    ExpressionCase{"[today]", 1, "column"},
    // a bare name is the field; with parentheses the library function
    ExpressionCase{"[Len(Today) + Len(FormatDateTime('yyyy', Today()))]", 1, "10"},
    // "条码数字" keeps the barcode digits, whatever a column is named
    ExpressionCase{"[条码数字]", 1, "6901234567892"},
    // an empty cell is an empty text
    ExpressionCase{"<[日期]>", 2, "<>"}));

TEST(FieldExpressionTest, FieldsOfAnEarlierListAreGone) {
  LabelTextContext context;
  TLabelRecordList list;
  list.AppendTable(GoodsTable(), {});
  TBarcodeFile tpl;
  BuildExportRows(list, tpl, context);
  TLabelRecordList plain;
  plain.AppendRecords({{"1", GBK("[价格]"), ""}});
  EXPECT_EQ(GbkToUtf8(BuildExportRows(plain, tpl, context).at(0).UpText), "[价格]");
}

}  // namespace
}  // namespace tagpress
