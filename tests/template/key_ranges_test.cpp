#include "template/key_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text_codec.h"
#include "template/barcode_file.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

TEST(KeyRanges, EveryNumericKeyHasOneRangeAndEveryRangeAKey) {
  for (const TemplateKey& key : kTemplateKeys) {
    const bool numeric =
        key.type != KeyType::Boolean && key.type != KeyType::Text && key.type != KeyType::LineList;
    SCOPED_TRACE(std::string(key.name));
    EXPECT_EQ(FindKeyRange(key.name) != nullptr, numeric);
  }
  for (const KeyRange& range : kKeyRanges) {
    SCOPED_TRACE(std::string(range.name));
    EXPECT_NE(FindTemplateKey(range.name), nullptr);
    EXPECT_EQ(FindKeyRange(range.name), &range);  // one row per key
    EXPECT_LE(range.minimum, range.maximum);
  }
}

TEST(KeyRanges, ClampingMovesValuesToTheNearestEdge) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* key;
    double value, clamped;
  };
  const Case cases[] = {
      {"BarNumInOne", 65535, 9},  {"BarNumInOne", 0, 1},    {"BarNumInOne", 4, 4},
      {"barheight", 1e308, 5000}, {"BarHeight", -1, 0},     {"BarHeight", std::nan(""), 0},
      {"LabelLeft", -inf, -1000}, {"LabelLeft", inf, 5000}, {"Rows", 2147483647, 999},
      {"BarModul", 50, 49},       {"PrintGrid", 7, 7},  // no range: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    EXPECT_EQ(ClampToKeyRange(c.key, c.value), c.clamped);
  }
  TBarcodeFile tpl;
  tpl.WriteInt("Cols", 70000);
  tpl.SetLabelTop(1e308);
  EXPECT_EQ(RangedInt(tpl, "Cols"), 999);
  EXPECT_EQ(RangedReal(tpl, "LabelTop"), 5000);
}

// A template file with one value line; the check names the key of a value
// outside its range.
TEST(CheckTemplateRanges, RefusesAValueOutsideItsRangeNamingTheKey) {
  struct Case {
    const char* line;
    const char* refused_key;  // nullptr: accepted
  };
  const Case cases[] = {
      {"BarNumInOne=65535", "BarNumInOne"},
      {"BarNumInOne=9", nullptr},
      {"BarNumInOne=0", "BarNumInOne"},
      {"Rows=2147483647", "Rows"},
      {"Cols=999", nullptr},
      {"LabelLeft=1e308", "LabelLeft"},
      {"LabelLeft=-3.5", nullptr},  // an offset for pre-printed stock
      {"BarHeight=-1", "BarHeight"},
      {"PageColGap=5000.01", "PageColGap"},
      {"BarType=27", nullptr},  // Han Xin, the last 2D symbol
      {"BarType=28", "BarType"},
      // The 2D options: what the encoder or the geometry refuses fails each
      // label; only what the key's type cannot hold refuses the template.
      {"Bar2DEcc=10", nullptr},
      {"Bar2DEcc=-1", nullptr},
      {"Bar2DCharset=2", nullptr},
      {"Bar2DSize=99", nullptr},
      {"Bar2DSize=99999999999", "Bar2DSize"},  // would read as 0, the smallest size
      {"Bar2DEcc=-2147483649", "Bar2DEcc"},
      {"Bar2DModule=-0.5", nullptr},
      {"Bar2DModule=0", nullptr},
      {"Bar2DModule=1000", nullptr},
      {"Bar2DModule=nan", "Bar2DModule"},
      {"Bar2DModule=1e400", "Bar2DModule"},
      {"BarModul=50", "BarModul"},
      {"CutLineSize=0", nullptr},
      {"UpTextFont=宋体,134,2000,0,-2667,0,0,0,0,0", "UpTextFont"},
      {"BarTextFont=\"OCR-B 10 BT\",1,8,0,-11,0,0,0,0,0", nullptr},
      {"BarColor=-2147483640", nullptr},  // a system colour
      {"BarNumInOne=", nullptr},          // no value: reads as absent
      {"LabelWidth=INF", "LabelWidth"},   // reads as 0, but asks for no finite size
      {"BarHeight=nan", "BarHeight"},
      {"PageRowGap=1e400", "PageRowGap"},  // beyond the double range
      {"PageRowGap=-1E400", "PageRowGap"},
      {"PageRowGap=1e-400", nullptr},  // reads as 0
      {"BarHeight=abc", nullptr},      // does not convert: 0, as ever
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TBarcodeFile tpl;
    // Only the line itself: keys without a line are not checked.
    tpl.LoadFromFile(dir.Write("t.bcf", Utf8ToGbk(c.line) + "\r\n"));
    if (!c.refused_key) {
      EXPECT_NO_THROW(CheckTemplateRanges(tpl));
      continue;
    }
    try {
      CheckTemplateRanges(tpl);
      ADD_FAILURE() << "accepted";
    } catch (const ETemplateRangeError& error) {
      EXPECT_EQ(error.Key(), c.refused_key);
      EXPECT_NE(std::string(error.what()).find(c.refused_key), std::string::npos);
    }
  }
}

TEST(CheckTemplateRanges, NotANumberAndInfinitiesAreOutOfRange) {
  for (double value :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    TBarcodeFile tpl;
    tpl.SetLabelWidth(value);
    EXPECT_THROW(CheckTemplateRanges(tpl), ETemplateRangeError);
  }
  TBarcodeFile tpl;
  tpl.SetBarHeight(std::nan(""));
  try {
    CheckTemplateRanges(tpl);
    ADD_FAILURE() << "accepted";
  } catch (const ETemplateRangeError& error) {
    EXPECT_EQ(GbkToUtf8(error.what()), "模板中 BarHeight 的值 NaN 超出允许的范围 0 到 5000。");
  }
}

TEST(CheckTemplateRanges, ANewTemplateIsWithinEveryRange) {
  EXPECT_NO_THROW(CheckTemplateRanges(TBarcodeFile()));
}

}  // namespace
}  // namespace tagpress
