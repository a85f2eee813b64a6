#include "script/library/date_calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/errors.h"

namespace tagpress {
namespace {

TEST(DateCalc, CheckedEncodingAndDecoding) {
  EXPECT_EQ(EncodeValidDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeValidDate(2024, 1, 5), 45296);
  EXPECT_THROW(EncodeValidDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeValidDate(10000, 1, 1), EConvertError);
  EXPECT_EQ(DecodeValidDate(-1.25).Day, 29);  // 29 December 1899
  EXPECT_EQ(ComposeDateTime(-1, 0.25), -1.25);
  EXPECT_EQ(ComposeDateTime(2, 0.25), 2.25);
  EXPECT_EQ(DateOf(45296.75), 45296);
  EXPECT_THROW(DecodeValidDate(1e10), EConvertError);
  EXPECT_THROW(DecodeValidDate(std::nan("")), EConvertError);
  EXPECT_THROW(IsoWeekOf(-1e9), EConvertError);
}

TEST(DateCalc, IsoWeeks) {
  struct Case {
    int year, month, day, week;
  };
  static const Case kCases[] = {
      /*0*/ {2024, 1, 1, 1},   // a Monday
      /*1*/ {2024, 1, 7, 1},   // Sunday of the same week
      /*2*/ {2021, 1, 3, 53},  // belongs to the last week of 2020
      /*3*/ {2020, 12, 31, 53},
      /*4*/ {2019, 12, 30, 1},  // Monday of week 1 of 2020
      /*5*/ {2024, 12, 30, 1},  // week 1 of 2025
      /*6*/ {2023, 6, 15, 24},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = kCases[i];
    EXPECT_EQ(IsoWeekOf(EncodeValidDate(c.year, c.month, c.day) + 0.5), c.week);
  }
}

TEST(DateCalc, FirstAndLastDays) {
  // Day numbers written out, so that a fault of EncodeDate shows here too:
  // 2024-2-1 is 45323, 2024-2-29 45351, 2023-2-28 44985, 2024-1-1 (a Monday) 45292.
  const double last_millisecond = 86399999.0 / 86400000.0;  // 23:59:59.999
  EXPECT_EQ(LastOfMonth(45332.3), 45351);                      // from 2024-2-10
  EXPECT_EQ(LastOfMonth(44967), 44985);                        // from 2023-2-10
  EXPECT_EQ(FirstOfMonth(45332.3), 45323);                     // from 2024-2-10
  EXPECT_EQ(FirstOfMonth(45352), 45352);                       // 2024-3-1 is its own first day
  EXPECT_EQ(LastOfMonth(45352), 45382);                        // 2024-3-31
  EXPECT_EQ(FirstOfWeek(45298.9), 45292);                      // from Sunday 2024-1-7
  EXPECT_EQ(FirstOfWeek(45292), 45292);
  EXPECT_EQ(LastOfWeek(45292), 45298 + last_millisecond);      // to Sunday 2024-1-7
  EXPECT_EQ(IsoDayOfWeek(45298), 7);
  EXPECT_EQ(IsoDayOfWeek(0), 6);  // 30 December 1899 was a Saturday
}

}  // namespace
}  // namespace tagpress
