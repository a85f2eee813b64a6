// The program run as a user runs it: `-p -h --output=FILE.pdf --verify`,
// `--export=DIR --verify` and `--check DATA TEMPLATE`.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "tests/support/temp_dir.h"
#include "tests/verify/label_fixture.h"

namespace tagpress {
namespace {

// Result of one run of the program: `status` is its exit code, or -1 when it did not exit
// normally, and `err` and `out` are what it wrote to stderr and stdout.
struct Outcome {
  int status = -1;
  std::string err;
  std::string out;
};

class VerifyCommandTest : public ::testing::Test {
 protected:
  // Every process the fixture starts gets TAGPRESS_HOME inside the test's own temporary folder;
  // the third argument 1 overwrites any value already set.
  VerifyCommandTest() { ::setenv("TAGPRESS_HOME", dir_.File("home").c_str(), 1); }

  Outcome Tagpress(const std::string& arguments) {
    const std::string out = dir_.File("out.txt"), err = dir_.File("err.txt");
    // The executable and the two output files are put in single quotes, but `arguments` goes in as
    // given, so each test quotes its own paths.
    const std::string command =
        std::string("'") + TAGPRESS_EXECUTABLE + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS is read only after WIFEXITED, since a run killed by a signal has no exit code;
    // the output files are read only after std::system has returned.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::TempDir::Read(err), testing::TempDir::Read(out)};
  }

  // Code 39 at a fixed module of 2 dots on a 30 mm label: four characters fit
  // at any resolution from 300 to 1200 dpi; eighty do not.
  std::string ClippingTemplate() {
    TBarcodeFile tpl = test_support::SymbolTemplate(bcCode39, 30, 2);
    tpl.SetLabelHeight(20);
    tpl.SetBarHeight(10);
    const std::string path = dir_.File("code39.bcf");
    tpl.SaveToFile(path);
    return path;
  }

  // Records A001 to A020; record 7's data is too long for its label unless
  // `without_record_7`, where it is left out.
  std::string Records(bool without_record_7) {
    // Each line is one record with two empty fields after the data, ended by CRLF.
    std::string body;
    for (int k = 1; k <= 20; ++k) {
      if (k == 7 && without_record_7) continue;
      char digits[8];
      std::snprintf(digits, sizeof digits, "A%03d", k);
      // Record 7 is "LONGDATA-" plus 71 X, eighty characters, which cannot fit the 30 mm label of
      // ClippingTemplate; without it 19 records remain.
      body += (k == 7 ? std::string("LONGDATA-") + std::string(71, 'X') : std::string(digits)) + ",,\r\n";
    }
    // The two variants get different file names, so a test can write both into the same folder.
    return dir_.Write(without_record_7 ? "without7.csv" : "records.csv", body);
  }

  testing::TempDir dir_;
};

// The record numbers the failure lines name.
std::vector<std::string> NamedRecords(const std::string& err) {
  std::vector<std::string> records;
  // Captures N from each failure line of the form 第 N 条记录; the order of the captures follows the
  // order in the output.
  const std::regex line("第 ([0-9]+) 条记录");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it)
    records.push_back((*it)[1]);
  return records;
}

// The refused run must exit 1, name record 7 alone and leave no PDF at all; the same template with
// record 7 left out must print.
TEST_F(VerifyCommandTest, AClippedLabelStopsThePrintAndOnlyItsRecordIsNamed) {
  const std::string tpl = ClippingTemplate();
  const std::string pdf = dir_.File("labels.pdf");
  const Outcome refused =
      Tagpress("'" + Records(false) + "' '" + tpl + "' -p -h --verify --output='" + pdf + "'");
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_EQ(NamedRecords(refused.err), std::vector<std::string>{"7"}) << refused.err;
  EXPECT_NE(refused.err.find("unreadable"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));

  const Outcome printed =
      Tagpress("'" + Records(true) + "' '" + tpl + "' -p -h --verify --output='" + pdf + "'");
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_TRUE(NamedRecords(printed.err).empty()) << printed.err;
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

// With --verify=report, the failing record is still named but the PDF is written; the exit status
// is not checked here.
TEST_F(VerifyCommandTest, ReportPrintsAnywayAndNamesTheFailures) {
  const std::string pdf = dir_.File("report.pdf");
  const Outcome run = Tagpress("'" + Records(false) + "' '" + ClippingTemplate() +
                               "' -p -h --verify=report --output='" + pdf + "'");
  EXPECT_EQ(NamedRecords(run.err), std::vector<std::string>{"7"}) << run.err;
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(VerifyCommandTest, AnExportWithAFailureWritesNoImage) {
  const std::string folder = dir_.File("images");
  const Outcome run = Tagpress("--export='" + folder + "' --verify --numbered '" + Records(false) + "' '" +
                               ClippingTemplate() + "'");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(NamedRecords(run.err), std::vector<std::string>{"7"}) << run.err;
  // Not even the image of record 1, which is valid, may be written when any record fails.
  EXPECT_FALSE(std::filesystem::exists(folder + "/barcode_1.bmp"));

  const Outcome clean = Tagpress("--export='" + folder + "' --verify --numbered '" + Records(true) + "' '" +
                                 ClippingTemplate() + "'");
  EXPECT_EQ(clean.status, 0) << clean.err;
  // With 19 records, barcode_19.bmp is the last image, so its presence shows that every image was
  // written.
  EXPECT_TRUE(std::filesystem::exists(folder + "/barcode_19.bmp"));
}

// The expected exit codes are 0 when the check finds nothing, 3 when a finding is reported, 1 when
// the template file is missing, and 2 when the template argument is missing or --check is given a
// value.
TEST_F(VerifyCommandTest, CheckExitsByWhatItFound) {
  TBarcodeFile good = test_support::SymbolTemplate(bcCodeEAN13, 60, 3);
  good.SetBarHeight(25);
  good.SaveToFile(dir_.File("good.bcf"));
  TBarcodeFile thin = good;
  // 2 dots at 203 dpi give 2 × 25.4 / 203 ≈ 0.250 mm, below the 0.264 mm minimum named in the
  // expected output.
  thin.SetBarModul(2);  // 0.250 mm at 203 dpi
  thin.SaveToFile(dir_.File("thin.bcf"));
  const std::string data = dir_.Write("ean.csv", "690123456789,,\r\n");

  struct Case {
    std::string arguments;
    int status;
  };
  const Case cases[] = {
      {"--check --dpi=203 '" + data + "' '" + dir_.File("good.bcf") + "'", 0},
      {"--check --dpi=203 '" + data + "' '" + dir_.File("thin.bcf") + "'", 3},
      {"--check --dpi=203 '" + data + "' '" + dir_.File("missing.bcf") + "'", 1},
      {"--check '" + data + "'", 2},
      {"--check=yes '" + data + "' '" + dir_.File("good.bcf") + "'", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Tagpress(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    // Only the case that finds something has its stdout compared.
    if (c.status == 3) {
      EXPECT_EQ(
          run.out,
          "第 1 条记录：X 尺寸：EAN-13 的 X 尺寸 0.250 mm（2 点）小于最小值 0.264 mm（ISO/IEC 15420）\n");
    }
  }
}

}  // namespace
}  // namespace tagpress
