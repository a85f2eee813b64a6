/*
 * Checks that printer settings round-trip through an INI-style file keyed by printer name with
 * letter case ignored: Load reads the file, Set replaces one printer's values, Save writes the
 * file back, and Of and Find look a printer up. Entries that fail to parse or fall outside their
 * range are dropped, each with one warning that names its line. Lines the reader does not
 * understand survive a save byte for byte. PrinterSettingsProblem names a field that is out of
 * range, or returns an empty string when every field fits.
 */
#include "print/printer_settings_file.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

using testing::TempDir;

// The file object that saves goes out of scope before the second Load, so the compared values must
// come back from disk and not from memory.
TEST(PrinterSettingsFile, WrittenSettingsReadBackFieldForField) {
  TempDir dir;
  const std::string path = dir.File("printers.ini");
  TPrinterSettings zebra;
  zebra.OffsetXMm = 1.5;
  zebra.OffsetYMm = -2;
  zebra.ScalePercent = 102.25;
  zebra.BarWidthReduction = 3;
  zebra.Language = PrinterLanguage::Zpl;
  zebra.LanguageDpi = 300;
  TPrinterSettings office;
  office.Language = PrinterLanguage::Tspl;
  office.LanguageDpi = 600;
  office.OffsetXMm = -20;
  office.ScalePercent = 90;
  {
    TPrinterSettingsFile file = TPrinterSettingsFile::Load(path);
    file.Set("Zebra_GK420d", zebra);
    file.Set("Office", office);
    file.Save();
  }
  // No warnings here means every key that Save wrote parsed again and fell within its range.
  const TPrinterSettingsFile file = TPrinterSettingsFile::Load(path);
  EXPECT_TRUE(file.Warnings().empty());
  EXPECT_EQ(file.Of("Zebra_GK420d"), zebra);
  EXPECT_EQ(file.Of("zebra_gk420D"), zebra);  // printer names ignore letter case
  EXPECT_EQ(file.Of("Office"), office);
  // For an unknown printer, Find yields no value while Of falls back to default-constructed
  // settings.
  EXPECT_FALSE(file.Find("PDF").has_value());
  EXPECT_EQ(file.Of("PDF"), TPrinterSettings{});
  // The language as the other label-printer paths read it.
  EXPECT_NE(TempDir::Read(path).find("Language=ZPL\r\n"), std::string::npos);
  // Lines end in CRLF, and for this printer LanguageDpi directly follows Language.
  EXPECT_NE(TempDir::Read(path).find("Language=TSPL\r\nLanguageDpi=600\r\n"), std::string::npos);
}

TEST(PrinterSettingsFile, BadEntriesAreLeftOutWithTheirLineNamed) {
  struct Case {
    std::string line;      // line 3 of the file
    bool kept;             // the value is taken
  };
  // The cases fix the edges. An offset of 20 is taken, but 20.01 and -20.5 are not. A scale of 110
  // is taken, but 89.9 is not. The bar reduction must be a whole number: 3 is accepted, while 4
  // and -1 are refused. A language name matches whatever its case, and 600 dpi is accepted where
  // 200 is not.
  const Case cases[] = {
      {"OffsetXMm=20", true},
      {"OffsetXMm=20.01", false},  // out of range
      {"OffsetYMm=-20.5", false},
      {"OffsetYMm=abc", false},
      {"OffsetXMm=nan", false},
      {"ScalePercent=89.9", false},
      {"ScalePercent=110", true},
      {"BarWidthReduction=4", false},
      {"BarWidthReduction=1.5", false},
      {"BarWidthReduction=-1", false},
      {"BarWidthReduction=3", true},
      {"Language=" + GBK("驱动程序"), true},
      {"Language=zpl", true},
      {"Language=EPL", false},
      {"LanguageDpi=600", true},
      {"LanguageDpi=200", false},
      {std::string("Off\x01setXMm=1", 12), false},  // not text
      {"\xFF\xFE\x00\x01", false},
      {"[broken", false},
      {"nothing here", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    TempDir dir;
    // Language=TSPL sets the baseline that a rejected line must leave unchanged. The closing key
    // is one this reader does not own, and it must outlive the save below.
    const std::string bytes = "[P]\r\nLanguage=TSPL\r\n" + cases[i].line + "\r\nOtherProgramKey=7\r\n";
    TPrinterSettings before;
    before.Language = PrinterLanguage::Tspl;
    const std::string path = dir.Write("printers.ini", bytes);
    TPrinterSettingsFile file = TPrinterSettingsFile::Load(path);
    if (cases[i].kept) {
      EXPECT_TRUE(file.Warnings().empty()) << GbkToUtf8(file.Warnings().front());
      EXPECT_NE(file.Of("P"), before);
    } else {
      // ASSERT rather than EXPECT, so that Warnings()[0] is only read when a warning exists.
      ASSERT_EQ(file.Warnings().size(), 1u);
      EXPECT_NE(file.Warnings()[0].find(GBK(" 第 3 行")), std::string::npos) << GbkToUtf8(file.Warnings()[0]);
      EXPECT_EQ(file.Of("P"), before);
    }
    // Written back with another printer added, it holds every byte it held.
    TPrinterSettings other;
    other.BarWidthReduction = 2;
    // Adding printer Q and saving must keep the loaded bytes as an exact prefix of the new file,
    // rejected line included, with Q written after them.
    file.Set("Q", other);
    file.Save();
    const std::string written = TempDir::Read(path);
    EXPECT_EQ(written.substr(0, bytes.size()), bytes);
    EXPECT_EQ(TPrinterSettingsFile::Load(path).Of("Q"), other);
  }
}

// Only the changed key of section A is rewritten in place. The unknown Colour key, the blank line,
// section B and the trailing non-text bytes stay as they were, and LF endings stay LF.
TEST(PrinterSettingsFile, ChangingAPrinterKeepsWhatItDoesNotKnow) {
  TempDir dir;
  const std::string binary("\xC0\x00\xC1\n", 4);
  const std::string path = dir.Write("printers.ini", "[A]\nOffsetXMm=1\nColour=blue\n\n[B]\nScalePercent=95\n" + binary);
  TPrinterSettingsFile file = TPrinterSettingsFile::Load(path);
  TPrinterSettings a = file.Of("A");
  a.OffsetXMm = -3.25;
  // A has no LanguageDpi key in the file, yet the reload must return 600. Set therefore adds a key
  // it needs without splitting OffsetXMm from the Colour line that follows it.
  a.LanguageDpi = 600;
  file.Set("A", a);
  file.Save();
  const std::string written = TempDir::Read(path);
  EXPECT_NE(written.find("[A]\nOffsetXMm=-3.25\nColour=blue\n"), std::string::npos) << written;
  EXPECT_NE(written.find("[B]\nScalePercent=95\n" + binary), std::string::npos);
  const TPrinterSettingsFile again = TPrinterSettingsFile::Load(path);
  EXPECT_EQ(again.Of("A"), a);
  EXPECT_EQ(again.Of("B").ScalePercent, 95);
}

// A missing file is not an error: Load yields an object that holds no printers.
TEST(PrinterSettingsFile, AMissingFileHoldsNoPrinter) {
  TempDir dir;
  EXPECT_TRUE(TPrinterSettingsFile::Load(dir.File("missing.ini")).PrinterNames().empty());
}

// Default settings report no problem. An out-of-range scale yields a message that names that
// field, and 200 dpi yields some message.
TEST(PrinterSettingsProblem, NamesTheFieldOutOfRange) {
  TPrinterSettings settings;
  EXPECT_EQ(PrinterSettingsProblem(settings), "");
  settings.ScalePercent = 111;
  EXPECT_NE(PrinterSettingsProblem(settings).find(GBK("缩放")), std::string::npos);
  settings = {};
  settings.LanguageDpi = 200;
  EXPECT_NE(PrinterSettingsProblem(settings), "");
}

}  // namespace
}  // namespace tagpress
