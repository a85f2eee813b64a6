// A job in a printer language: names, resolutions, the stock and the limits.

#include "print/label_language.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace tagpress {
namespace {

// The language names match without regard to case, and a file's language comes only from the
// extension of its last path component, so "zpl.d/job" has none.
TEST(PrinterLanguageNamed, NamesAndFileExtensions) {
  EXPECT_EQ(PrinterLanguageNamed("ZPL"), PrinterLanguage::Zpl);
  EXPECT_EQ(PrinterLanguageNamed("tspl"), PrinterLanguage::Tspl);
  EXPECT_EQ(PrinterLanguageNamed("driver"), std::nullopt);
  EXPECT_EQ(LanguageOfFileName("out/job.ZPL"), PrinterLanguage::Zpl);
  EXPECT_EQ(LanguageOfFileName("job.tspl"), PrinterLanguage::Tspl);
  EXPECT_EQ(LanguageOfFileName("job.pdf"), std::nullopt);
  EXPECT_EQ(LanguageOfFileName("zpl.d/job"), std::nullopt);
  EXPECT_EQ(LanguageFileExtension(PrinterLanguage::Tspl), ".tspl");
}

TEST(LabelGapMm, RowGapOfTheLayoutOrTwoMillimetres) {
  TBarcodeFile tpl;
  tpl.SetPageRowGap(3.5);
  // With one row the gap is 2 mm; with any other count, including zero, it is the layout's row
  // gap.
  const struct {
    int Rows;
    double Gap;
  } cases[] = {{1, 2}, {4, 3.5}, {0, 3.5}};
  for (const auto& c : cases) {
    tpl.SetRows(c.Rows);
    EXPECT_EQ(LabelGapMm(tpl), c.Gap) << c.Rows;
  }
}

TEST(LabelLanguageJobOf, ResolutionsAndWidthLimit) {
  TBarcodeFile tpl;
  tpl.SetLabelWidth(40);
  tpl.SetLabelHeight(30);
  // 203, 300 and 600 dpi are accepted, while 200 and 0 are refused. At 600 dpi, 1354.6 mm gives
  // about 31,998 dots, which ZPL accepts, and 1354.8 mm gives about 32,003, which ZPL refuses but
  // TSPL accepts.
  const struct {
    PrinterLanguage Language;
    int Dpi;
    double WidthMm;
    bool Refused;
  } cases[] = {
      {PrinterLanguage::Zpl, 203, 40, false},
      {PrinterLanguage::Tspl, 300, 40, false},
      {PrinterLanguage::Zpl, 600, 40, false},
      {PrinterLanguage::Zpl, 200, 40, true},
      {PrinterLanguage::Tspl, 0, 40, true},
      {PrinterLanguage::Zpl, 600, 1354.6, false},  // 31,998 dots
      {PrinterLanguage::Zpl, 600, 1354.8, true},   // 32,003 dots
      {PrinterLanguage::Tspl, 600, 1354.8, false},
  };
  for (const auto& c : cases) {
    tpl.SetLabelWidth(c.WidthMm);
    TPrinterSettings settings;
    settings.Language = c.Language;
    settings.LanguageDpi = c.Dpi;
    // A refused layout must throw ELabelLanguageError with the printer's name in its message;
    // returning normally counts as a failure.
    if (c.Refused) {
      try {
        LabelLanguageJobOf(tpl, settings, "ZD420");
        ADD_FAILURE() << c.Dpi << " " << c.WidthMm;
      } catch (const ELabelLanguageError& error) {
        EXPECT_NE(std::string(error.what()).find("ZD420"), std::string::npos) << error.what();
      }
      continue;
    }
    // An accepted job carries the settings' language and dpi and the template's label size
    // unchanged.
    const LabelLanguageJob job = LabelLanguageJobOf(tpl, settings, "ZD420");
    EXPECT_EQ(job.Dpi, c.Dpi);
    EXPECT_EQ(job.Language, c.Language);
    EXPECT_EQ(job.WidthMm, c.WidthMm);
    EXPECT_EQ(job.HeightMm, 30);
  }
}

}  // namespace
}  // namespace tagpress
