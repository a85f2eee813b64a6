// Spreadsheet numbers as their formats show them; names of columns.

#include "data/sheet_cells.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace tagpress {
namespace {

// Each case gives the format code, the serial value and the date system, along with the expected
// text and field kind.
struct NumberCase {
  const char* Format;
  double Value;
  bool Date1904;
  const char* Text;
  FieldKind Kind;
};

class NumberCellTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberCellTest, ShowsTheNumberAsItsFormatDoes) {
  const NumberCase& c = GetParam();
  // The format code is parsed by SheetNumberFormat before the value is shown.
  const TSheetCell cell = NumberCell(c.Value, SheetNumberFormat(c.Format), c.Date1904);
  EXPECT_EQ(cell.Text, c.Text);
  EXPECT_EQ(cell.Kind, c.Kind);
}

// 0.1+0.2 shows as "0.3" and 2.6 under "0" rounds to "3". Percent and time formats give Text, and
// date formats give Date. In the 1900 system the serials 59 and 61 fall on either side of 60; in
// the 1904 system, 0 is 1904-01-01.
INSTANTIATE_TEST_SUITE_P(Formats, NumberCellTest, ::testing::Values(
    NumberCase{"General", 6901234567892, false, "6901234567892", FieldKind::Number},
    NumberCase{"General", 0.1 + 0.2, false, "0.3", FieldKind::Number},
    NumberCase{"General", -42, false, "-42", FieldKind::Number},
    NumberCase{"0.00", 12.5, false, "12.50", FieldKind::Number},
    NumberCase{"#,##0.000", 0.125, false, "0.125", FieldKind::Number},
    NumberCase{"\"¥\"0.00;[Red]-0.00", 3, false, "3.00", FieldKind::Number},
    NumberCase{"0", 2.6, false, "3", FieldKind::Number},
    NumberCase{"0.0%", 0.125, false, "12.5%", FieldKind::Text},
    NumberCase{"0.00E+00", 12345, false, "1.23E+04", FieldKind::Number},
    NumberCase{"yyyy-mm-dd", 45356, false, "2024-03-05", FieldKind::Date},
    NumberCase{"m/d/yy", 1, false, "1900-01-01", FieldKind::Date},
    NumberCase{"m/d/yy", 59, false, "1900-02-28", FieldKind::Date},
    NumberCase{"m/d/yy", 61, false, "1900-03-01", FieldKind::Date},
    NumberCase{"yyyy-mm-dd", 0, true, "1904-01-01", FieldKind::Date},
    NumberCase{"yyyy-mm-dd h:mm", 45356.75, false, "2024-03-05 18:00:00", FieldKind::Text},
    NumberCase{"[h]:mm:ss", 0.5, false, "12:00:00", FieldKind::Text},
    NumberCase{"@", 7, false, "7", FieldKind::Number}));

// Built-in formats are looked up by their numeric id.
TEST(SheetCellsTest, BuiltInFormatsByNumber) {
  EXPECT_EQ(BuiltInNumberFormat(0).Form, TSheetNumberFormat::General);
  EXPECT_EQ(BuiltInNumberFormat(2).Decimals, 2);
  EXPECT_EQ(BuiltInNumberFormat(14).Form, TSheetNumberFormat::Date);
  EXPECT_EQ(BuiltInNumberFormat(10).Form, TSheetNumberFormat::Percent);
}

// Columns and rows are zero-based. AB is 1×26+2−1 = 27, row 12 becomes 11, and row 0 is refused.
TEST(SheetCellsTest, CellReferences) {
  EXPECT_EQ(ColumnOfCellRef("A1"), 0);
  EXPECT_EQ(ColumnOfCellRef("AB12"), 27);
  EXPECT_EQ(ColumnOfCellRef("XFD1048576"), 16383);
  EXPECT_EQ(ColumnOfCellRef("12"), std::nullopt);
  EXPECT_EQ(RowOfCellRef("AB12"), 11);
  EXPECT_EQ(RowOfCellRef("AB"), std::nullopt);
  EXPECT_EQ(RowOfCellRef("A0"), std::nullopt);
  EXPECT_EQ(ColumnLetters(0), "A");
  EXPECT_EQ(ColumnLetters(25), "Z");
  EXPECT_EQ(ColumnLetters(26), "AA");
  EXPECT_EQ(ColumnLetters(16383), "XFD");
}

// The first row supplies the names. An empty name and "price", a repeat of "Price" that differs
// only in case, take their column letters. The extra fifth cell adds column E. Kinds come from the
// second entry of the kind list, and columns past its three default to Text.
TEST(SheetCellsTest, HeaderNamesEmptyAndRepeatedColumnsByLetter) {
  const TRecordTable table = TableOfRows({{GBK("名称"), "", "Price", "price"}, {"a", "b", "1", "2", "extra"}},
                                         {{}, {FieldKind::Text, FieldKind::Text, FieldKind::Number}}, true);
  ASSERT_EQ(table.Columns.size(), 5u);
  EXPECT_EQ(table.Columns[0].Name, GBK("名称"));
  EXPECT_EQ(table.Columns[1].Name, "B");
  EXPECT_EQ(table.Columns[2].Name, "Price");
  EXPECT_EQ(table.Columns[3].Name, "D");
  EXPECT_EQ(table.Columns[4].Name, "E");
  EXPECT_EQ(table.Columns[2].Kind, FieldKind::Number);
  EXPECT_EQ(table.Columns[3].Kind, FieldKind::Text);  // no kind given
  // The header row is not kept as a data row, and the remaining row spans all five columns.
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(table.Rows[0].size(), 5u);
}

}  // namespace
}  // namespace tagpress
