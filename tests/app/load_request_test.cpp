/*
 * Tests how a run request built from command-line arguments fills a TLabelRecordList and a
 * TBarcodeFile through LoadRequestedFiles, which returns whether a template was loaded. They also
 * cover when a template argument is refused, how an output path is compared with the input files,
 * and that a data file with no records is refused. Every test writes its inputs into a TempDir
 * first, so each path names a real file, folder or link. Refusals arrive as ERequestError, and
 * out-of-range template values as ETemplateRangeError.
 */
#include "app/load_request.h"

#include <gtest/gtest.h>

#include "template/key_ranges.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

TEST(LoadRequestedFiles, LoadsWhatTheRequestNames) {
  TempDir dir;
  // Two CRLF-ended lines, so a load of this file yields the 2 records the cases expect.
  const std::string data = dir.Write("data.csv", "111,a,b\r\n222\r\n");
  const std::string tpl = dir.Write("t.bcf", "BarHeight=11\r\n");
  std::filesystem::create_directory(dir.path() / "other");
  // A working template in its own folder; the cases expect loading it to leave FileName empty,
  // while t.bcf keeps its path.
  const std::string default_tpl = dir.Write("other/Default.bct", "BarHeight=12\r\n");
  // An upper-case extension; the lone-argument case expects it to be opened as a template all the
  // same.
  const std::string upper_tpl = dir.Write("LABEL.BCF", "BarHeight=13\r\n");
  struct Case {
    ArgumentList arguments;
    bool loaded_template;
    int records;
    double bar_height;
    std::string file_name;
  };
  // An untouched store reports bar height 8 and an empty FileName. A template loads only as the
  // second argument followed by "-p", or as the only argument. With "-p" first, nothing loads.
  // With a template and "-p", the template is read as a data file of one record.
  const Case cases[] = {
      {{}, false, 0, 8, ""},
      {{data}, false, 2, 8, ""},
      {{data, tpl}, false, 2, 8, ""},
      {{data, tpl, "-p"}, true, 2, 11, tpl},
      {{data, "-p", "-h"}, false, 2, 8, ""},
      {{"-p", data, tpl}, false, 0, 8, ""},
      {{data, default_tpl, "-p"}, true, 2, 12, ""},  // Default.bct keeps the file name
      // A template given alone, as the desktop opens one, is opened, not
      // read as records; with more arguments the first is the data file.
      {{tpl}, true, 0, 11, tpl},
      {{upper_tpl}, true, 0, 13, upper_tpl},
      {{default_tpl}, true, 0, 12, ""},
      {{tpl, "-p"}, false, 1, 8, ""},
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

// The message is the fixed prefix followed by the argument exactly as given.
TEST(LoadRequestedFiles, RefusesATemplateArgumentThatIsNoFile) {
  TempDir dir;
  const std::string data = dir.Write("data.csv", "111\r\n");
  // A folder with a template extension, so only the folder check can reject it.
  std::filesystem::create_directory(dir.path() / "folder.bcf");
  struct Case {
    std::string template_argument;
    const char* message;
  };
  const Case cases[] = {
      {dir.File("missing.bcf"), "template file not found: "},
      {dir.File("folder.bcf"), "template file is a folder: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.template_argument);
    TLabelRecordList records;
    TBarcodeFile store;
    try {
      LoadRequestedFiles(RunRequestOf({data, c.template_argument, "-p"}), records, store);
      ADD_FAILURE() << "accepted";
    } catch (const ERequestError& error) {
      EXPECT_EQ(std::string(error.what()), c.message + c.template_argument);
    }
    // A refusal leaves both the record list and the store empty.
    EXPECT_EQ(records.RecordCount(), 0);  // nothing is loaded
    EXPECT_EQ(store.FileName, "");
  }
}

// Any output path naming the same file as the data, the template or the working template is
// refused, however it is spelled; a path not yet there, or an unrelated existing file, passes.
TEST(RefuseOutputOverInputs, ComparesFilesByIdentity) {
  TempDir dir;
  const std::string data = dir.Write("data.csv", "111\r\n");
  const std::string tpl = dir.Write("t.bcf", "BarHeight=11\r\n");
  const std::string working = dir.Write("Default.bct", "BarHeight=9\r\n");
  // A symlink and a hard link give second names to the inputs, so a plain string comparison of
  // paths would let them through.
  std::filesystem::create_symlink(data, dir.File("link.csv"));
  std::filesystem::create_hard_link(tpl, dir.File("hard.bcf"));
  const RunRequest request = RunRequestOf({data, tpl, "-p"});
  struct Case {
    std::string output;
    bool refused;
  };
  const Case cases[] = {
      {data, true},
      {dir.File("./data.csv"), true},
      {(dir.path() / ".." / dir.path().filename() / "data.csv").string(), true},
      {dir.File("link.csv"), true},
      {tpl, true},
      {dir.File("hard.bcf"), true},
      {working, true},
      {dir.File("labels.pdf"), false},  // not there yet
      {dir.Write("old.pdf", "x"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    if (c.refused)
      EXPECT_THROW(RefuseOutputOverInputs(c.output, request, working), ERequestError);
    else
      EXPECT_NO_THROW(RefuseOutputOverInputs(c.output, request, working));
  }
}

// RequireRecords throws "no records in <path>" whenever LoadDataFile found nothing. Blank lines
// alone count as nothing, while a leading blank line before a value still gives a record.
TEST(RequireRecords, AFileWithoutRecordsIsRefused) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    bool refused;
  };
  const Case cases[] = {
      {"empty.csv", "", true},
      {"bom.csv", "\xEF\xBB\xBF", true},
      {"blank.csv", "\r\n\r\n\n\r", true},
      {"one.csv", "\r\n6901234567892\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, c.bytes);
    TLabelRecordList records;
    records.LoadDataFile(path);
    if (!c.refused) {
      EXPECT_NO_THROW(RequireRecords(records, path));
      continue;
    }
    try {
      RequireRecords(records, path);
      ADD_FAILURE() << "accepted";
    } catch (const ERequestError& error) {
      EXPECT_EQ(std::string(error.what()), "no records in " + path);
    }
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
    // "-h" runs without a window, so the out-of-range BarNumInOne is refused and the key is named.
    LoadRequestedFiles(RunRequestOf({data, tpl, "-p", "-h"}), records, store);
    ADD_FAILURE() << "accepted";
  } catch (const ETemplateRangeError& error) {
    EXPECT_EQ(error.Key(), "BarNumInOne");
  }
  TBarcodeFile shown;
  // With a window the same file loads, and the store keeps 65535 unclamped.
  EXPECT_TRUE(LoadRequestedFiles(RunRequestOf({data, tpl, "-p"}), records, shown));
  EXPECT_EQ(shown.BarNumInOne(), 65535);
  // The working template is checked too when no template is named.
  TBarcodeFile working;
  // The working store, not a named file, carries the bad value here.
  working.SetRows(2147483647);
  EXPECT_THROW(LoadRequestedFiles(RunRequestOf({data, "-p", "-h"}), records, working), ETemplateRangeError);
}

}  // namespace
}  // namespace tagpress
