// PDF output through the checked file: complete files appear only when the
// whole job was written; failed writes name the system's reason.

#include "platform/qt/pdf_output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPainter>
#include <QPrinter>
#include <cstring>
#include <filesystem>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "tests/support/gui_application.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

class PdfOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::EnsureGuiApplication();
    printer_holder_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer().setOutputFormat(QPrinter::PdfFormat);
  }

  // Draws `pages` pages through the printer; returns whether Qt saw success.
  bool PrintPages(int pages) {
    QPainter painter;
    if (!painter.begin(&Printer())) return false;
    for (int page = 1; page <= pages; ++page) {
      if (page > 1 && !Printer().newPage()) return false;
      painter.drawText(100, 100, QStringLiteral("page %1").arg(page));
      painter.fillRect(200, 200, 400, 400, Qt::black);
    }
    return painter.end();
  }

  std::vector<std::string> FilesIn(const TempDir& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::unique_ptr<QPrinter> printer_holder_;  // made once the application exists
  QPrinter& Printer() { return *printer_holder_; }
  TempDir dir_;
};

TEST_F(PdfOutputFileTest, TheWholeJobAppearsUnderItsNameOnlyWhenCommitted) {
  const std::string path = dir_.File("labels.pdf");
  {
    PdfOutputFile output(Printer(), path);
    ASSERT_TRUE(PrintPages(3));
    EXPECT_FALSE(std::filesystem::exists(path));  // written beside it until the end
    output.Commit();
  }
  const std::string pdf = TempDir::Read(path);
  ASSERT_GT(pdf.size(), 500u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"labels.pdf"});
  EXPECT_EQ(Printer().outputFileName().toStdString(), path);  // the printer points at the file again
}

TEST_F(PdfOutputFileTest, AJobNotCommittedLeavesTheOldFileAndNothingElse) {
  const std::string path = dir_.Write("labels.pdf", "old content");
  {
    PdfOutputFile output(Printer(), path);
    ASSERT_TRUE(PrintPages(2));
  }
  EXPECT_EQ(TempDir::Read(path), "old content");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"labels.pdf"});
}

TEST_F(PdfOutputFileTest, AFullDeviceIsAnErrorWithTheSystemsReasonAndStaysADevice) {
  PdfOutputFile output(Printer(), "/dev/full");
  EXPECT_TRUE(PrintPages(2));  // Qt itself notices nothing
  try {
    output.Commit();
    FAIL() << "a write to /dev/full reported success";
  } catch (const EFileError& error) {
    EXPECT_EQ(GbkToUtf8(error.Reason()), std::strerror(ENOSPC));
  }
  struct stat device {};
  ASSERT_EQ(::stat("/dev/full", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_F(PdfOutputFileTest, AFolderThatCannotHoldTheFileIsRefusedAtOnce) {
  EXPECT_THROW(PdfOutputFile(Printer(), dir_.File("missing/labels.pdf")), EFileError);
  EXPECT_THROW(PdfOutputFile(Printer(), dir_.path().string()), EFileError);  // a folder
  EXPECT_TRUE(FilesIn(dir_).empty());
}

}  // namespace
}  // namespace tagpress
