// The program as a process: exit statuses and messages of unattended runs,
// and the working template written when the program is asked to end.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>

#include "platform/text_file.h"
#include "tests/support/full_device.h"
#include "tests/support/temp_dir.h"

namespace tagpress::testing {
namespace {

// ExitCode keeps -1 until a run sets it.
struct ProgramRun {
  int ExitCode = -1;
  QString Errors;
  QString Output;
};

class ProgramTest : public ::testing::Test {
 protected:
  // TAGPRESS_HOME points the program at home_, where its working template Default.bct is expected;
  // the offscreen platform lets runs that open a window work without a display.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAGPRESS_HOME"), QString::fromStdString(home_.path().string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
  }

  // A run that does not finish within 30 s fails the test but still returns whatever was read;
  // stderr and stdout are decoded as UTF-8.
  ProgramRun RunProgram(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(QStringLiteral(TAGPRESS_EXECUTABLE), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput())};
  }

  QString WorkFile(const char* name) const { return QString::fromStdString(work_.File(name)); }

  // Hidden files are listed too, so a hidden temporary file left behind by the program is caught;
  // folders are not listed.
  QStringList WorkFiles() const { return QDir(WorkFile("")).entryList(QDir::Files | QDir::Hidden); }

  static QString Example(const char* name) {
    return QStringLiteral(TAGPRESS_SOURCE_DIR "/examples/") + QString::fromUtf8(name);
  }

  TempDir home_;
  TempDir work_;
};

TEST_F(ProgramTest, UnattendedRunsReportFailuresWithAStatus) {
  struct Case {
    QStringList arguments;
    int status;
    const char* message;  // part of stderr
  };
  const QString pdf = QString::fromStdString(work_.File("labels.pdf"));
  // Case 0 prints into the PDF, and case 3 runs -h without -p; cases 1 and 2 fail on a missing
  // data file and an unknown printer, each with status 1.
  const Case kCases[] = {
      /* 0 */ {{Example("data.csv"), Example("template.bcf"), "-p", "-h", "--output=" + pdf}, 0, ""},
      /* 1 */
      {{QString::fromStdString(work_.File("missing.csv")), "-p", "-h", "--output=" + pdf},
       1,
       "data file not found"},
      /* 2 */ {{Example("data.csv"), "-p", "-h", "--printer=nowhere"}, 1, "no printer named"},
      /* 3 */ {{Example("data.csv"), "-h"}, 0, ""},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const ProgramRun run = RunProgram(kCases[i].arguments);
    EXPECT_EQ(run.ExitCode, kCases[i].status);
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(kCases[i].message)));
    EXPECT_TRUE(FileExists(home_.File("Default.bct")));  // written at every exit
  }
  // Case 0 wrote the PDF, and the failing cases after it did not remove it.
  EXPECT_TRUE(FileExists(work_.File("labels.pdf")));
}

TEST_F(ProgramTest, UnattendedPrintingReportsDigitsNotPrintedAsGiven) {
  // The second record's digits differ from the digits the barcode encodes, and the warning names
  // both; in the letters file, "ABC" cannot be encoded at all.
  const QString data =
      QString::fromStdString(work_.Write("data.csv", "6901234567892,,\r\n6901234567890,,\r\n"));
  const QString letters = QString::fromStdString(work_.Write("letters.csv", "6901234567892,,\r\nABC,,\r\n"));
  const QString warning =
      QStringLiteral("第 2 条记录：条码数字 \"6901234567890\" 被编码为 \"6901234567892\"");
  struct Case {
    QStringList arguments;
    int status;
    QString message;  // part of stderr
    bool printed;
  };
  const QString pdf = QString::fromStdString(work_.File("labels.pdf"));
  // Without --strict, changed digits are printed with a warning and status 0, while "ABC" prints
  // an error mark and gives status 1; with --strict, both runs stop with status 1 and write no
  // PDF.
  const Case kCases[] = {
      /* 0 */ {{data, Example("template.bcf"), "-p", "-h", "--output=" + pdf}, 0, warning, true},
      /* 1 */ {{data, Example("template.bcf"), "-p", "-h", "--strict", "--output=" + pdf}, 1, warning, false},
      /* 2 */
      {{letters, Example("template.bcf"), "-p", "-h", "--output=" + pdf},
       1,
       QStringLiteral("这些记录的条码数字不符合规范，打印出的是错误提示：2"),
       true},
      /* 3 */
      {{letters, Example("template.bcf"), "-p", "-h", "--strict", "--output=" + pdf},
       1,
       QStringLiteral("第 2 条记录：条码数字 \"ABC\" 不符合规范，无法编码"),
       false},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    // Removing the PDF before each case makes `printed` reflect that case alone.
    std::filesystem::remove(pdf.toStdString());
    const ProgramRun run = RunProgram(kCases[i].arguments);
    EXPECT_EQ(run.ExitCode, kCases[i].status) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(kCases[i].message)) << run.Errors.toStdString();
    EXPECT_EQ(std::filesystem::exists(pdf.toStdString()), kCases[i].printed);
  }
}

TEST_F(ProgramTest, TerminationRequestStillWritesTheWorkingTemplate) {
  QProcess process;
  process.setProcessEnvironment(Environment());
  // With no arguments the program opens its window; waiting 1.5 s for it to finish doubles as a
  // pause, and the state check then catches an early exit.
  process.start(QStringLiteral(TAGPRESS_EXECUTABLE), {});
  ASSERT_TRUE(process.waitForStarted(10000));
  // The window is up once the program has run its start-up; give it a moment.
  process.waitForFinished(1500);
  ASSERT_EQ(process.state(), QProcess::Running);
  // terminate() asks the program to end; it must exit normally with status 0 and still write
  // Default.bct.
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_TRUE(FileExists(home_.File("Default.bct")));
}

TEST_F(ProgramTest, ACommandLineItCannotTakeIsRefusedBeforeAnyWindow) {
  // Each entry has an unknown option or a bad value; every one must exit with status 2, print the
  // usage on stderr and nothing on stdout, before any window or file is made.
  const QStringList kCases[] = {
      {"--no-such-option"},
      {"-h", "--no-such-option"},
      {Example("data.csv"), "-p", "-h", "--language=epl"},
      {"--export=" + WorkFile("images"), "--dpi=abc", Example("data.csv")},
      {"--summary=yes"},
      {"--output"},
  };
  for (const QStringList& arguments : kCases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ProgramRun run = RunProgram(arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Errors.startsWith("tagpress: unknown option") || run.Errors.startsWith("tagpress: bad value"))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains("Usage: tagpress"));
    EXPECT_TRUE(run.Output.isEmpty());
    EXPECT_FALSE(FileExists(home_.File("Default.bct")));  // no window was made
  }
  // The work folder stays empty, so the --export case created no images folder.
  EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(ProgramTest, HelpAndVersion) {
  const ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_TRUE(help.Output.startsWith("Usage: tagpress"));
  EXPECT_TRUE(help.Output.contains("--strict"));
  const ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  // --version prints exactly one line, made of the name and the build's version.
  EXPECT_EQ(version.Output, QStringLiteral("tagpress " TAGPRESS_VERSION "\n"));
}

// Runs without a window that would print or write what the user did not ask
// for are refused, and leave every file as it was.
TEST_F(ProgramTest, UnattendedRunsRefuseInputsTheyCannotUse) {
  const QString data = QString::fromStdString(work_.Write("data.csv", "6901234567892,a,b\r\n"));
  const QString tpl = QString::fromStdString(work_.Write("t.bcf", TempDir::Read(Example("template.bcf").toStdString())));
  const QString empty = QString::fromStdString(work_.Write("empty.csv", ""));
  const QString bom = QString::fromStdString(work_.Write("bom.csv", "\xEF\xBB\xBF"));
  const QString blank = QString::fromStdString(work_.Write("blank.csv", "\r\n\r\n"));
  // link.bcf is a symbolic link to t.bcf, and folder.bcf is a folder, so the cases below can name
  // the template by another path or by something that is not a file.
  std::filesystem::create_symlink(tpl.toStdString(), work_.File("link.bcf"));
  std::filesystem::create_directory(work_.path() / "folder.bcf");
  const QString pdf = WorkFile("labels.pdf");
  struct Case {
    QStringList arguments;
    const char* message;  // part of stderr
  };
  // Cases 4 to 6 name an input as the output directly, through a "./" path, and as the target of
  // the linked template; all three must be refused.
  const Case kCases[] = {
      /* 0 */ {{empty, tpl, "-p", "-h", "--output=" + pdf}, "no records in "},
      /* 1 */ {{bom, "-p", "-h", "--output=" + pdf}, "no records in "},
      /* 2 */ {{blank, tpl, "-p", "-h", "--output=" + pdf}, "no records in "},
      /* 3 */ {{"--export=" + WorkFile("images"), empty, tpl}, "no records in "},
      /* 4 */ {{data, tpl, "-p", "-h", "--output=" + data}, "--output names an input file"},
      /* 5 */ {{data, tpl, "-p", "-h", "--output=" + WorkFile("./t.bcf")}, "--output names an input file"},
      /* 6 */ {{data, WorkFile("link.bcf"), "-p", "-h", "--output=" + tpl}, "--output names an input file"},
      /* 7 */ {{data, WorkFile("missing.bcf"), "-p", "-h", "--output=" + pdf}, "template file not found"},
      /* 8 */ {{data, WorkFile("folder.bcf"), "-p", "-h", "--output=" + pdf}, "template file is a folder"},
      /* 9 */ {{data, WorkFile("missing.bcf"), "-p", "--summary"}, "template file not found"},
      /*10 */ {{data, WorkFile("missing.bcf"), "-h"}, "template file not found"},
  };
  // Both inputs are read before the runs and compared after each one, so no case may rewrite them.
  const std::string data_before = TempDir::Read(data.toStdString());
  const std::string tpl_before = TempDir::Read(tpl.toStdString());
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const ProgramRun run = RunProgram(kCases[i].arguments);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(kCases[i].message))) << run.Errors.toStdString();
    EXPECT_EQ(TempDir::Read(data.toStdString()), data_before);
    EXPECT_EQ(TempDir::Read(tpl.toStdString()), tpl_before);
    EXPECT_FALSE(FileExists(pdf.toStdString()));
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "images"));
  }
  // QDir lists by name by default, so the expected list is in that order: only the inputs made
  // above remain.
  EXPECT_EQ(WorkFiles(), (QStringList{"blank.csv", "bom.csv", "data.csv", "empty.csv", "link.bcf", "t.bcf"}));
}

TEST_F(ProgramTest, APdfThatCannotBeWrittenFailsWithTheSystemsReason) {
  TempDir device_dir;
  const std::string full = FullDevicePath(device_dir);
  // The test is skipped when no such device path can be made here.
  if (full.empty()) GTEST_SKIP() << "no full device can be made here";
  const ProgramRun run = RunProgram({Example("data.csv"), Example("template.bcf"), "-p", "-h",
                                     "--output=" + QString::fromStdString(full)});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Errors.contains("No space left on device")) << run.Errors.toStdString();
  struct stat device {};
  ASSERT_EQ(::stat(full.c_str(), &device), 0);
  // The path must still be a character device after the run, so the program wrote into it in place
  // instead of renaming another file over it.
  EXPECT_TRUE(S_ISCHR(device.st_mode));  // written in place, not replaced
}

TEST_F(ProgramTest, AWorkingTemplateThatCannotBeSavedFailsTheRun) {
  // A folder where the file should be makes saving the working template fail; the run must exit
  // with status 1 and name the file.
  std::filesystem::create_directory(home_.path() / "Default.bct");  // cannot be replaced by a file
  const ProgramRun run = RunProgram({Example("data.csv"), "-h"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Errors.contains("Default.bct")) << run.Errors.toStdString();
}

// A damaged working template does not stop a run that names its own
// template; without one, the run says so and goes on from what was read.
TEST_F(ProgramTest, ADamagedWorkingTemplateStopsNoRunWithoutAWindow) {
  std::filesystem::copy_file(Example("template.bcf").toStdString(), work_.File("t.bcf"));
  // The length argument keeps all 12 bytes, since the literal holds a NUL byte that would
  // otherwise end the string.
  const std::string random_bytes("\x89PNG\r\n\x1a\n\x00\x01\xff\xfe", 12);
  const std::string working = home_.Write("Default.bct", random_bytes);
  struct Case {
    QStringList arguments;
    bool reported;
  };
  // Only the run that names no template of its own reports the damaged file, and every run still
  // exits with status 0.
  const Case kCases[] = {
      {{Example("data.csv"), WorkFile("t.bcf"), "-p", "--summary"}, false},
      {{"--export=" + WorkFile("images"), Example("data.csv"), WorkFile("t.bcf")}, false},
      {{Example("data.csv"), "-p", "--summary"}, true},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const ProgramRun run = RunProgram(kCases[i].arguments);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Errors.contains("Default.bct"), kCases[i].reported) << run.Errors.toStdString();
    // Each run must leave the damaged bytes as they were.
    EXPECT_EQ(TempDir::Read(working), random_bytes);  // runs without a window never write it
  }
}

// SIGTERM and SIGINT end a print without a window as they end any run: the
// job stops, no partial file is left, the status is 128 + the signal.
TEST_F(ProgramTest, ASignalStopsAnUnattendedPrintAndLeavesNoFile) {
  std::string records;
  // 20000 records make the job long enough to be signalled while it is still writing.
  for (int k = 0; k < 20000; ++k) records += "6901234567892,upper,lower\r\n";
  const QString data = QString::fromStdString(work_.Write("data.csv", records));
  for (const int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    const QString pdf = WorkFile("labels.pdf");
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(QStringLiteral(TAGPRESS_EXECUTABLE),
                  {data, Example("template.bcf"), "-p", "-h", "--output=" + pdf});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The job has begun once its file is being written.
    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms for up to 20 s until a second file appears next to data.csv, or until the
    // process ends.
    while (WorkFiles().size() < 2 && process.state() == QProcess::Running && waited.elapsed() < 20000)
      QThread::msleep(5);
    ASSERT_EQ(WorkFiles().size(), 2) << WorkFiles().join(' ').toStdString();
    ::kill(static_cast<pid_t>(process.processId()), signal_number);
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // For example, 128 + SIGTERM (15) is 143, and 128 + SIGINT (2) is 130.
    EXPECT_EQ(process.exitCode(), 128 + signal_number);
    // Only data.csv may remain: the partly written PDF and any other file are gone.
    EXPECT_EQ(WorkFiles(), QStringList{"data.csv"});
  }
}

}  // namespace
}  // namespace tagpress::testing
