#include "data/data_file.h"

#include <gtest/gtest.h>

#include "data/record_list.h"
#include "platform/text_codec.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

TEST(ReadDataFile, OneRecordPerLine) {
  TempDir dir;
  const std::vector<TLabelRecord> records =
      ReadDataFile(dir.Write("d.csv", "6920,\xE8\x8B\xB9\xE6\x9E\x9C,x\r\n\r\n123\r\n1,2,3,4,5"));
  EXPECT_EQ(records, (std::vector<TLabelRecord>{
                         {"6920", GBK("苹果"), "x"}, {"", "", ""}, {"123", "", ""}, {"1", "2", "3"}}));
}

// A data file that a NUL byte cuts short, or with a field too long for any
// label, is refused whole, naming the line; the records already in the list
// stay and nothing is added.
TEST(ReadDataFile, DamagedOrOversizedFilesAreRefusedNamingTheLine) {
  TempDir dir;
  const std::string field_at_limit(kMaxDataFieldLength, '7');
  const std::string quotes_at_limit = "\"" + std::string(2 * kMaxDataFieldLength, '"') + "\"";
  struct Case {
    std::string bytes;
    size_t line;  // 0: loads
    const char* reason;  // UTF-8
  };
  const Case cases[] = {
      /* 0 */ {std::string("1\r\n2\r\n69012\0" "34,a,b\r\n4\r\n", 20), 3, "含有空字节"},
      /* 1 */ {std::string("1\r\n2\r\n3\r\n\0\0\0", 12), 4, "含有空字节"},  // padded after a crash
      /* 2 */ {std::string("\xFF\xFE" "1\0,\0", 6), 1, "含有空字节"},        // UTF-16
      /* 3 */ {std::string("\xEF\xBB\xBF" "a\nb\rc\0", 10), 3, "含有空字节"},
      /* 4 */ {"1\r\n2,x," + field_at_limit + "8\r\n3\r\n", 2, "字段超过 65536 字节"},
      /* 5 */ {"1\r\n2\r\n3\r\n4," + std::string(3 * kMaxDataFieldLength, 'x'), 4, "字段超过 65536 字节"},
      /* 6 */ {"1," + field_at_limit + "," + field_at_limit + "\r\n2", 0, ""},  // at the limit
      /* 7 */ {quotes_at_limit + "\r\n", 0, ""},  // a quote written twice counts once
      /* 8 */ {"\"" + std::string(2 * kMaxDataFieldLength + 2, '"') + "\"\r\n", 1, "字段超过 65536 字节"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const std::string file = dir.Write("d" + std::to_string(i) + ".csv", c.bytes);
    TLabelRecordList list;
    list.LinesToRecords({"keep"});
    if (c.line == 0) {
      EXPECT_NO_THROW(list.LoadDataFile(file));
      EXPECT_GT(list.RecordCount(), 1);
      continue;
    }
    try {
      list.LoadDataFile(file);
      ADD_FAILURE() << "loaded";
    } catch (const EDataFileError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Path(), file);
      const std::string message = GbkToUtf8(e.what());
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find("第 " + std::to_string(c.line) + " 行"), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Cell(1, 1), "keep");
  }
}

}  // namespace
}  // namespace tagpress
