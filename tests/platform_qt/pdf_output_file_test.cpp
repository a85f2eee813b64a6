// PDF output through the checked file: complete files appear only when the
// whole job was written; failed writes name the system's reason.

#include "platform/qt/pdf_output_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPainter>
#include <QPrinter>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "tests/support/full_device.h"
#include "tests/support/gui_application.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

// Each test gets a new QPrinter in PDF mode and its own temporary folder. FilesIn lists that
// folder, so tests can check that no temporary file is left beside the target.
class PdfOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::EnsureGuiApplication();
    // HighResolution makes Qt lay out at the printer's resolution rather than the screen's.
    printer_holder_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer().setOutputFormat(QPrinter::PdfFormat);
  }

  // Draws `pages` pages through the printer; returns whether Qt saw success.
  bool PrintPages(int pages) {
    QPainter painter;
    // begin fails when the printer cannot open its output, and every newPage after the first can
    // fail too; either case reports false.
    if (!painter.begin(&Printer())) return false;
    for (int page = 1; page <= pages; ++page) {
      if (page > 1 && !Printer().newPage()) return false;
      painter.drawText(100, 100, QStringLiteral("page %1").arg(page));
      painter.fillRect(200, 200, 400, 400, Qt::black);
    }
    // end() finishes the PDF, and its result is only Qt's view of success; the full-device test
    // shows that view can be true while the bytes were lost.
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
    // While the job is written the target name does not exist yet, so a reader never sees a
    // half-written PDF under it.
    EXPECT_FALSE(std::filesystem::exists(path));  // written beside it until the end
    output.Commit();
  }
  const std::string pdf = TempDir::Read(path);
  ASSERT_GT(pdf.size(), 500u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The %%EOF marker must lie within the last 16 bytes, which shows the file was written out to
  // its end.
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
  TempDir device_dir;
  // An empty path means no full device can be made here, and the test is skipped.
  const std::string full = testing::FullDevicePath(device_dir);
  if (full.empty()) GTEST_SKIP() << "no full device can be made here";
  PdfOutputFile output(Printer(), full);
  EXPECT_TRUE(PrintPages(2));  // Qt itself notices nothing
  try {
    output.Commit();
    FAIL() << "a write to /dev/full reported success";
  } catch (const EFileError& error) {
    // Reason is GBK text, so it is converted to UTF-8 before it is compared with strerror.
    EXPECT_EQ(GbkToUtf8(error.Reason()), std::strerror(ENOSPC));
  }
  struct stat device {};
  ASSERT_EQ(::stat(full.c_str(), &device), 0);
  // The path must still be a character device, so Commit must not have replaced it with a regular
  // file.
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_F(PdfOutputFileTest, APipeIsWrittenInPlaceNotReplaced) {
  const std::string fifo = dir_.File("labels.pdf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A second name keeps the pipe reachable should it be replaced, so the
  // reader can always be released.
  TempDir keep_dir;
  const std::string keep = keep_dir.File("pipe");
  ASSERT_EQ(::link(fifo.c_str(), keep.c_str()), 0);
  std::string received;
  // The reader blocks opening the pipe until a writer appears, then reads until end-of-file.
  std::thread reader([&] { received = TempDir::Read(keep); });
  {
    PdfOutputFile output(Printer(), fifo);
    EXPECT_TRUE(PrintPages(1));
    output.Commit();
  }
  struct stat target {};
  ASSERT_EQ(::stat(fifo.c_str(), &target), 0);
  const bool still_the_pipe = S_ISFIFO(target.st_mode);
  // If the pipe was replaced, opening it once for writing and closing it gives the blocked reader
  // its end-of-file, so join does not hang.
  if (!still_the_pipe) ::close(::open(keep.c_str(), O_WRONLY));
  reader.join();
  EXPECT_TRUE(still_the_pipe);
  EXPECT_EQ(received.substr(0, 5), "%PDF-");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"labels.pdf"});
}

TEST_F(PdfOutputFileTest, AFolderThatCannotHoldTheFileIsRefusedAtOnce) {
  // Both bad targets throw from the constructor, before any page is drawn, and leave nothing in
  // the folder.
  EXPECT_THROW(PdfOutputFile(Printer(), dir_.File("missing/labels.pdf")), EFileError);
  EXPECT_THROW(PdfOutputFile(Printer(), dir_.path().string()), EFileError);  // a folder
  EXPECT_TRUE(FilesIn(dir_).empty());
}

}  // namespace
}  // namespace tagpress
