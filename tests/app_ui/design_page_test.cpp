// The design page: control names, tags and bindings, dependent states, the
// font buttons, the colour combos and the single-label preview.
#include "app/design_page.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "app/color_combo.h"
#include "app/control_binding.h"
#include "app/mm_edit.h"
#include "platform/text_codec.h"
#include "render/dots.h"
#include "template/key_ranges.h"
#include "tests/app_ui/window_fixture.h"

namespace tagpress::testing {
namespace {

using DesignPageTest = WindowTest;

// Each case gives a control's object name, its expected tag, a change made through the control's
// own class, and a reader of the key it should write. The store is expected to hold the new value
// as soon as the control changes.
TEST_F(DesignPageTest, EveryControlWritesItsKey) {
  Tfrm_Main& window = OpenWindow();
  TBarcodeFile& store = window.Store();
  struct Case {
    const char* control;
    int tag;
    std::function<void(QWidget&)> change;
    std::function<std::string()> key;
    std::string expected;
  };
  // Each helper binds a value now and returns a closure that applies it later to the found widget,
  // cast to the control's class.
  const auto mm = [](double v) { return [v](QWidget& w) { static_cast<MmEdit&>(w).setValue(v); }; };
  const auto text = [](const char* v) {
    return [v](QWidget& w) { static_cast<QLineEdit&>(w).setText(QString::fromUtf8(v)); };
  };
  const auto index = [](int v) { return [v](QWidget& w) { static_cast<QComboBox&>(w).setCurrentIndex(v); }; };
  const auto check = [](bool v) { return [v](QWidget& w) { static_cast<QCheckBox&>(w).setChecked(v); }; };
  // Reads go through std::to_string, so the expected values do too: 1.25 becomes "1.250000" on
  // both sides.
  const auto real = [&store](const char* key) {
    return [&store, key] { return std::to_string(store.ReadReal(key)); };
  };
  // Reads the stored text as written: check boxes appear as "0" or "-1" and combo indices as
  // digits.
  const auto raw = [&store](const char* key) { return [&store, key] { return store.ReadText(key); }; };
  const Case kCases[] = {
      /* 0 */ {"edtUpTextRowGap", 100, mm(1.25), real("UpTextRowGap"), std::to_string(1.25)},
      /* 1 */ {"edtUpTextBarGap", 101, mm(2.5), real("UpTextBarGap"), std::to_string(2.5)},
      /* 2 */ {"cbbUpTextAlignment", 102, index(1), raw("UpTextAlignment"), "1"},
      /* 3 */ {"cbbBarType", 200, index(14), raw("BarType"), "14"},
      /* 4 */ {"edtBarHeight", 201, mm(15), real("BarHeight"), std::to_string(15.0)},
      /* 5 */ {"edtBarGap", 204, mm(3), real("BarGap"), std::to_string(3.0)},
      /* 6 */ {"cbbBarcodeAlignment", 206, index(2), raw("BarAlignment"), "2"},
      /* 7 */ {"cbBarSelfStyle", 207, check(false), raw("BarSelfStyle"), "0"},
      /* 8 */ {"edtBarTextGap", 300, mm(0.5), real("BarTextGap"), std::to_string(0.5)},
      /* 9 */ {"cbBarTextVisible", 301, check(false), raw("BarTextVisible"), "0"},
      /* 10 */ {"edtBarLeftDecorate", 302, text("<"), raw("BarTextLeftDecorate"), "<"},
      /* 11 */ {"edtBarRightDecorate", 304, text(">"), raw("BarTextRightDecorate"), ">"},
      /* 12 */ {"cbBarTextAutoAdjust", 305, check(true), raw("BarTextAutoAdjust"), "-1"},
      /* 13 */ {"cbBarTextChecksum", 306, check(true), raw("BarTextChecksum"), "-1"},
      /* 14 */ {"edtDownTextRowGap", 400, mm(0.75), real("DownTextRowGap"), std::to_string(0.75)},
      /* 15 */ {"edtDownTextBarGap", 401, mm(1.5), real("DownTextBarGap"), std::to_string(1.5)},
      /* 16 */ {"cbbDownTextAlignment", 402, index(0), raw("DownTextAlignment"), "0"},
      /* 17 */ {"edtLabelWidth", 500, mm(60), real("LabelWidth"), std::to_string(60.0)},
      /* 18 */ {"edtLabelHeight", 501, mm(35), real("LabelHeight"), std::to_string(35.0)},
      /* 19 */ {"cbbLabelPutDirection", 503, index(1), raw("LabelPutDirection"), "1"},
      /* 20 */ {"edtLabelLeft", 505, mm(-1.5), real("LabelLeft"), std::to_string(-1.5)},
      /* 21 */ {"edtLabelTop", 506, mm(2), real("LabelTop"), std::to_string(2.0)},
      /* 22 */ {"edtBarTextStart", 303, text("6901234567892"), raw("BarTextStart"), "6901234567892"},
  };
  // The trace names both the index and the control, so a failure points at its case.
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(std::to_string(i) + " " + c.control);
    QWidget& control = Find<QWidget>(c.control);
    EXPECT_EQ(TagOf(control), c.tag);
    c.change(control);
    EXPECT_EQ(c.key(), c.expected);
  }
  // 23 linear entries at indices 0 to 22, then 5 two-dimensional ones at 23 to 27.
  EXPECT_EQ(Find<QComboBox>("cbbBarType").count(), 28);  // the 23 linear symbologies, then the 2D ones
  EXPECT_EQ(Find<QComboBox>("cbbBarType").itemText(14), QStringLiteral("EAN13 (数字型)"));
  EXPECT_EQ(Find<QComboBox>("cbbBarType").itemText(3), QStringLiteral("Code39 (字母型)"));
  EXPECT_EQ(Find<QWidget>("edtBarHeight").toolTip(), QStringLiteral("条码块的高度"));
}

// The 2D types follow the linear ones; their own controls show only for them,
// and choosing one hides the digits under the symbol.
TEST_F(DesignPageTest, TwoDimensionalTypesShowTheirOwnControls) {
  Tfrm_Main& window = OpenWindow();
  TBarcodeFile& store = window.Store();
  QComboBox& type = Find<QComboBox>("cbbBarType");
  const QString names[] = {QStringLiteral("QR码"), QStringLiteral("Data Matrix"), QStringLiteral("PDF417"),
                           QStringLiteral("Aztec"), QStringLiteral("汉信码")};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(type.itemText(23 + i), names[i]);
  const char* matrix_controls[] = {"edtBar2DModule", "edtBar2DEcc", "edtBar2DSize", "cbbBar2DCharset",
                                   "cbBar2DGS1"};
  // Index 14 is EAN13, a linear type: the 2D controls are hidden and the bar height is shown.
  type.setCurrentIndex(14);
  for (const char* name : matrix_controls) EXPECT_TRUE(Find<QWidget>(name).isHidden()) << name;
  EXPECT_FALSE(Find<QWidget>("edtBarHeight").isHidden());
  ASSERT_TRUE(store.BarTextVisible());

  // Index 23, the first 2D type, reverses that. It also switches the digits off, both in the store
  // and in the check box.
  type.setCurrentIndex(23);
  EXPECT_EQ(store.BarType(), 23);
  for (const char* name : matrix_controls) EXPECT_FALSE(Find<QWidget>(name).isHidden()) << name;
  EXPECT_TRUE(Find<QWidget>("edtBarHeight").isHidden());
  EXPECT_FALSE(store.BarTextVisible());
  EXPECT_FALSE(Find<QCheckBox>("cbBarTextVisible").isChecked());

  // Turned back on, the digits stay on from one 2D type to the next.
  Find<QCheckBox>("cbBarTextVisible").setChecked(true);
  // Moving from one 2D type to another leaves a re-enabled BarTextVisible on.
  type.setCurrentIndex(24);
  EXPECT_TRUE(store.BarTextVisible());

  // Each 2D control has a tag from 208 to 212 and writes one key=value line; the GS1 check box
  // writes -1, like other booleans.
  struct Case {
    const char* control;
    int tag;
    std::function<void(QWidget&)> change;
    const char* line;
  };
  const Case cases[] = {
      {"edtBar2DModule", 208, [](QWidget& w) { static_cast<MmEdit&>(w).setValue(0.75); }, "Bar2DModule=0.75"},
      {"edtBar2DEcc", 209, [](QWidget& w) { static_cast<QSpinBox&>(w).setValue(3); }, "Bar2DEcc=3"},
      {"edtBar2DSize", 210, [](QWidget& w) { static_cast<QSpinBox&>(w).setValue(5); }, "Bar2DSize=5"},
      {"cbBar2DGS1", 211, [](QWidget& w) { static_cast<QCheckBox&>(w).setChecked(true); }, "Bar2DGS1=-1"},
      {"cbbBar2DCharset", 212, [](QWidget& w) { static_cast<QComboBox&>(w).setCurrentIndex(1); },
       "Bar2DCharset=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget& control = Find<QWidget>(c.control);
    EXPECT_EQ(TagOf(control), c.tag);
    c.change(control);
    // Lines() holds the store's text lines, so the exact line is searched for.
    const std::vector<std::string>& lines = store.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
  }
}

TEST_F(DesignPageTest, MemoLinesBecomeOneLineList) {
  Tfrm_Main& window = OpenWindow();
  // Memo lines are joined with commas; a line containing a space is quoted, and the trailing
  // newline adds no empty entry.
  Find<QPlainTextEdit>("memUpText").setPlainText(QStringLiteral("第一行\n有 空格\n"));
  EXPECT_EQ(window.Store().UpText(), GBK("第一行,\"有 空格\""));
  window.Store().SetDownText(GBK("甲,\"乙,丙\""));
  // In reverse, the quoted item keeps its comma and becomes one memo line.
  window.TemplateToControls();
  EXPECT_EQ(Find<QPlainTextEdit>("memDownText").toPlainText(), QStringLiteral("甲\n乙,丙"));
}

// Typing into edtBarTextStart updates the store and also overwrites the serial start, which was
// 100.
TEST_F(DesignPageTest, SerialStartFollowsBarTextStart) {
  Tfrm_Main& window = OpenWindow();
  window.Store().SetLSHStart("100");
  window.TemplateToControls();
  EXPECT_EQ(Find<QLineEdit>("edtLSHStart").text(), QStringLiteral("100"));
  QLineEdit& start = Find<QLineEdit>("edtBarTextStart");
  start.selectAll();
  QTest::keyClicks(&start, QStringLiteral("692"));
  EXPECT_EQ(window.Store().BarTextStart(), "692");
  EXPECT_EQ(Find<QLineEdit>("edtLSHStart").text(), QStringLiteral("692"));
}

// An empty serial start is shown as BarTextStart, and a repeat count of 0 is shown as 1.
TEST_F(DesignPageTest, EmptySerialStartTakesBarTextStart) {
  Tfrm_Main& window = OpenWindow();
  window.Store().SetLSHStart("");
  window.Store().SetBarTextStart("555");
  window.Store().SetLSHRepeat(0);
  window.TemplateToControls();
  EXPECT_EQ(Find<QLineEdit>("edtLSHStart").text(), QStringLiteral("555"));
  EXPECT_EQ(Find<QSpinBox>("edtLSHTimes").value(), 1);
}

// Direction and separator are enabled only for more than one bar per label.
TEST_F(DesignPageTest, BarsPerLabelEnablesDirectionAndSeparator) {
  Tfrm_Main& window = OpenWindow();
  QSpinBox& count = Find<QSpinBox>("edtBarNumInOne");
  count.setValue(1);
  EXPECT_FALSE(Find<QWidget>("cbbLabelPutDirection").isEnabled());
  EXPECT_FALSE(Find<QWidget>("cbPrintInternalLine").isEnabled());
  count.setValue(2);
  EXPECT_EQ(window.Store().BarNumInOne(), 2);
  EXPECT_TRUE(Find<QWidget>("cbbLabelPutDirection").isEnabled());
  EXPECT_TRUE(Find<QWidget>("cbPrintInternalLine").isEnabled());
  count.setValue(1);
  EXPECT_FALSE(Find<QWidget>("cbbLabelPutDirection").isEnabled());
  EXPECT_FALSE(Find<QWidget>("cbPrintInternalLine").isEnabled());
  // 12 is above the spin box maximum of 9, so the store receives 9.
  count.setValue(12);  // the control's own limit
  EXPECT_EQ(window.Store().BarNumInOne(), 9);
}

// The check box means "no background": checking it writes HasBackgroundColor false and disables
// the colour combo.
TEST_F(DesignPageTest, NoBackgroundColourWritesTheInverse) {
  Tfrm_Main& window = OpenWindow();
  QCheckBox& none = Find<QCheckBox>("cbHasBgColor");
  none.setChecked(true);
  EXPECT_FALSE(window.Store().HasBackgroundColor());
  EXPECT_FALSE(Find<QWidget>("ccbBgColor").isEnabled());
  none.setChecked(false);
  EXPECT_TRUE(window.Store().HasBackgroundColor());
  EXPECT_TRUE(Find<QWidget>("ccbBgColor").isEnabled());
  EXPECT_EQ(TagOf(none), 601);
}

// The store holds BGR, so red is 0x0000FF. The faked dialog answer 0x123456 is stored as is, and
// shown as "#563412": B 0x12, G 0x34, R 0x56, written in RGB order. activated is emitted by hand
// because Qt emits it only for user interaction, not for setCurrentIndex.
TEST_F(DesignPageTest, ColourCombosWriteBgrValuesAndOfferACustomColour) {
  Tfrm_Main& window = OpenWindow();
  ColorCombo& bar = Find<ColorCombo>("ccbbBarColor");
  bar.setCurrentIndex(9);  // red
  EXPECT_EQ(window.Store().BarColor(), 0x0000FF);
  dialogs_->ColorAnswer = 0x123456;
  bar.setCurrentIndex(bar.CustomEntryIndex());
  emit bar.activated(bar.CustomEntryIndex());
  EXPECT_EQ(window.Store().BarColor(), 0x123456);
  EXPECT_EQ(bar.itemText(bar.currentIndex()), QStringLiteral("#563412"));
  // An empty answer stands for a cancelled dialog.
  dialogs_->ColorAnswer.reset();  // cancelled: the colour stays
  emit bar.activated(bar.CustomEntryIndex());
  EXPECT_EQ(window.Store().BarColor(), 0x123456);
  EXPECT_EQ(bar.Value(), 0x123456);
}

// Unchecking automatic width shows exactly one information dialog and enables the manual width.
// Checking it again shows no further dialog.
TEST_F(DesignPageTest, AutomaticBarWidthWarnsWhenSwitchedOffAndEnablesManualWidth) {
  Tfrm_Main& window = OpenWindow();
  window.Store().SetBarAutoModul(true);
  window.TemplateToControls();
  EXPECT_FALSE(Find<QWidget>("edtBarModul").isEnabled());
  Find<QCheckBox>("cbBarAutoModul").setChecked(false);
  ASSERT_EQ(dialogs_->Count("information"), 1);
  EXPECT_EQ(dialogs_->Log.back().Caption, QStringLiteral("提示"));
  EXPECT_EQ(dialogs_->Log.back().Text,
            QStringLiteral("如果您没有确切理解粗细的含义，请勾选“自动调整”选项，保证打印质量！"));
  EXPECT_FALSE(window.Store().BarAutoModul());
  EXPECT_TRUE(Find<QWidget>("edtBarModul").isEnabled());
  Find<QSpinBox>("edtBarModul").setValue(3);
  EXPECT_EQ(window.Store().BarModul(), 3);
  Find<QCheckBox>("cbBarAutoModul").setChecked(true);
  EXPECT_EQ(dialogs_->Count("information"), 1);
}

// The faked font dialog returns the chosen font, which is stored both as a TFont and as the text
// FontToText gives. An empty answer acts as a cancel and keeps the previous font. Both clicks open
// a dialog, hence the count of 2.
TEST_F(DesignPageTest, FontButtonsStoreTheChosenFont) {
  Tfrm_Main& window = OpenWindow();
  TFont chosen = window.Store().BarTextFont();
  chosen.Name = "OCR-B 10 BT";
  chosen.SetSize(12);
  dialogs_->FontAnswer = chosen;
  Find<QPushButton>("btnBarTextFont").click();
  EXPECT_EQ(window.Store().BarTextFont(), chosen);
  EXPECT_EQ(window.Store().ReadText("BarTextFont"), FontToText(chosen));
  const TFont before = window.Store().UpTextFont();
  dialogs_->FontAnswer.reset();
  Find<QPushButton>("btnUpTextFont").click();
  EXPECT_EQ(window.Store().UpTextFont(), before);
  EXPECT_EQ(dialogs_->Count("font"), 2);
}

// Filling the controls from the store must not trigger their write-back, so Modified and
// ChangeStamp stay put; only a later edit raises the stamp.
TEST_F(DesignPageTest, LoadingDoesNotWriteBackOrStampAChange) {
  Tfrm_Main& window = OpenWindow();
  window.Store().Reset();  // clears Modified
  const double stamp = window.State().ChangeStamp;
  window.TemplateToControls();
  EXPECT_FALSE(window.Store().Modified());
  EXPECT_EQ(window.State().ChangeStamp, stamp);
  Find<MmEdit>("edtBarHeight").setValue(window.Store().BarHeight() + 1);
  EXPECT_GT(window.State().ChangeStamp, stamp);
}

// The numeric controls take their limits from the key ranges, so a value
// outside its range is shown clamped; the store keeps what the file holds
// until the user changes the control.
TEST_F(DesignPageTest, NumericControlsAreLimitedToTheKeyRanges) {
  // Out-of-range values are written straight into the store, bypassing the controls. A NaN
  // cut-line size is shown as 0. edtPageLeftGap is left alone and shows 4, with the limits shared
  // by edtLabelLeft.
  Tfrm_Main& window = OpenWindow();
  TBarcodeFile& store = window.Store();
  store.SetBarHeight(1e308);
  store.SetLabelLeft(-1e308);
  store.WriteInt("BarNumInOne", 65535);
  store.WriteInt("BarModul", 500);
  store.WriteInt("Rows", 2147483647);
  store.SetCutLineSize(std::nan(""));
  store.SetLabelWidth(1e308);
  window.TemplateToControls();
  struct Case {
    const char* control;
    double minimum, maximum, shown;
  };
  const Case cases[] = {
      {"edtBarHeight", 0, 5000, 5000},    {"edtLabelLeft", -1000, 5000, -1000},
      {"edtLabelWidth", 0, 5000, 5000},   {"edtBarNumInOne", 1, 9, 9},
      {"edtBarModul", 1, 49, 49},         {"edtRows", 0, 999, 999},
      {"edtPrintCutLineSize", 0, 100, 0}, {"edtPageLeftGap", -1000, 5000, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    if (auto* mm = qobject_cast<MmEdit*>(&Find<QWidget>(c.control))) {
      EXPECT_EQ(mm->minimum(), c.minimum);
      EXPECT_EQ(mm->maximum(), c.maximum);
      EXPECT_EQ(mm->value(), c.shown);
    } else {
      auto& spin = Find<QSpinBox>(c.control);
      EXPECT_EQ(spin.minimum(), c.minimum);
      EXPECT_EQ(spin.maximum(), c.maximum);
      EXPECT_EQ(spin.value(), c.shown);
    }
  }
  // Showing a clamped value did not write it back.
  EXPECT_EQ(store.BarHeight(), 1e308);
  // The preview shows the label of the clamped size.
  const QImage& preview = window.Design().Preview().Image();
  // The label width of 1e308 is drawn as kMaxPageMm at the image's resolution, which comes from
  // dotsPerMeterX converted to dots per inch.
  EXPECT_EQ(preview.width(), DotsFromMm(qRound(preview.dotsPerMeterX() * 0.0254), kMaxPageMm));
}

// The preview draws the template's label at the printer's resolution (its
// equality with the export is shown in design_preview_test).
TEST_F(DesignPageTest, PreviewIsSizedToTheLabelAndDrawsTheTemplatesLabel) {
  Tfrm_Main& window = OpenWindow();
  // 50.8 mm is 2 inches and 25.4 mm is 1 inch, so the image should be 2 × DpiX by DpiY dots.
  Find<MmEdit>("edtLabelWidth").setValue(50.8);
  Find<MmEdit>("edtLabelHeight").setValue(25.4);
  const QImage& image = window.Design().Preview().Image();
  EXPECT_EQ(image.width(), window.Printers().DpiX() * 2);
  EXPECT_EQ(image.height(), window.Printers().DpiY());
  // Counts pixels with a grey value below 128; more than 1000 shows that bars and digits were
  // drawn.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 1000);  // bars and digits
}

}  // namespace
}  // namespace tagpress::testing
