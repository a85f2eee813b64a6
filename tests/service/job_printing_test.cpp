// A queued job printed into its PDF file through the unattended print path:
// the hand-over is told once, after the pages are drawn and before the file
// appears, so a restart never prints twice what may have left.

#include "service/job_printing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_file.h"
#include "tests/support/gui_application.h"
#include "tests/support/temp_dir.h"

namespace tagpress::service {
namespace {

using tagpress::testing::TempDir;

TEST(JobPrintingTest, HandsOverOnceBeforeTheFileAppears) {
  test_support::EnsureGuiApplication();
  TempDir dir;
  ClaimedJob job;
  job.Id = "job1";
  job.TemplateText = ReadFileBytes(std::string(TAGPRESS_SOURCE_DIR) + "/examples/template.bcf");
  job.RecordsJson = R"([["6901234567892","a","b"],["6901234567885","c","d"]])";
  job.Copies = 3;
  const std::string pdf = dir.File("job1.pdf");
  int handed_over = 0;
  bool file_there_at_hand_over = true;
  const JobOutcome outcome = PrintJob(job, pdf, [&] {
    ++handed_over;
    file_there_at_hand_over = std::filesystem::exists(pdf);
  });
  EXPECT_TRUE(outcome.Printed) << outcome.Error;
  EXPECT_EQ(outcome.Labels, 6);
  EXPECT_EQ(outcome.Pages, 1);
  EXPECT_EQ(handed_over, 1);
  EXPECT_FALSE(file_there_at_hand_over);
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST(JobPrintingTest, UnknownPrinterFailsWithoutHandingOver) {
  test_support::EnsureGuiApplication();
  ClaimedJob job;
  job.Id = "job2";
  job.Printer = "no-such-printer";
  job.TemplateText = ReadFileBytes(std::string(TAGPRESS_SOURCE_DIR) + "/examples/template.bcf");
  job.RecordsJson = R"([["6901234567892","",""]])";
  bool handed_over = false;
  const JobOutcome outcome = PrintJob(job, "", [&] { handed_over = true; });
  EXPECT_FALSE(outcome.Printed);
  EXPECT_NE(outcome.Error.find("no-such-printer"), std::string::npos);
  EXPECT_FALSE(handed_over);
}

}  // namespace
}  // namespace tagpress::service
