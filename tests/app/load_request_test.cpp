#include "app/load_request.h"

#include <gtest/gtest.h>

#include "template/key_ranges.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

TEST(LoadRequestedFiles, LoadsWhatTheRequestNames) {
  TempDir dir;
  const std::string data = dir.Write("data.csv", "111,a,b\r\n222\r\n");
  const std::string tpl = dir.Write("t.bcf", "BarHeight=11\r\n");
  std::filesystem::create_directory(dir.path() / "other");
  const std::string default_tpl = dir.Write("other/Default.bct", "BarHeight=12\r\n");
  struct Case {
    ArgumentList arguments;
    bool loaded_template;
    int records;
    double bar_height;
    std::string file_name;
  };
  const Case cases[] = {
      {{}, false, 0, 8, ""},
      {{data}, false, 2, 8, ""},
      {{data, tpl}, false, 2, 8, ""},
      {{data, tpl, "-p"}, true, 2, 11, tpl},
      {{data, "-p", "-h"}, false, 2, 8, ""},
      {{"-p", data, tpl}, false, 0, 8, ""},
      {{data, default_tpl, "-p"}, true, 2, 12, ""},  // Default.bct keeps the file name
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    TLabelRecordList records;
    TBarcodeFile store;
    EXPECT_EQ(LoadRequestedFiles(RunRequestOf(cases[i].arguments), records, store), cases[i].loaded_template);
    EXPECT_EQ(records.RecordCount(), cases[i].records);
    EXPECT_DOUBLE_EQ(store.BarHeight(), cases[i].bar_height);
    EXPECT_EQ(store.FileName, cases[i].file_name);
  }
}

// Without a window a value outside its range is refused, naming the key;
// a window shows it clamped instead.
TEST(LoadRequestedFiles, RunsWithoutAWindowRefuseValuesOutsideTheirRange) {
  TempDir dir;
  const std::string data = dir.Write("data.csv", "111\r\n");
  const std::string tpl = dir.Write("t.bcf", "BarNumInOne=65535\r\n");
  TLabelRecordList records;
  TBarcodeFile store;
  try {
    LoadRequestedFiles(RunRequestOf({data, tpl, "-p", "-h"}), records, store);
    ADD_FAILURE() << "accepted";
  } catch (const ETemplateRangeError& error) {
    EXPECT_EQ(error.Key(), "BarNumInOne");
  }
  TBarcodeFile shown;
  EXPECT_TRUE(LoadRequestedFiles(RunRequestOf({data, tpl, "-p"}), records, shown));
  EXPECT_EQ(shown.BarNumInOne(), 65535);
  // The working template is checked too when no template is named.
  TBarcodeFile working;
  working.SetRows(2147483647);
  EXPECT_THROW(LoadRequestedFiles(RunRequestOf({data, "-p", "-h"}), records, working), ETemplateRangeError);
}

}  // namespace
}  // namespace tagpress
