#include "print/calibration_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/recording_surface.h"
#include "render/dots.h"

namespace tagpress {
namespace {

// Every segment LineTo drew, as start and end.
std::set<std::pair<Point, Point>, bool (*)(const std::pair<Point, Point>&, const std::pair<Point, Point>&)>
Segments(const RecordingSurface& canvas) {
  auto less = +[](const std::pair<Point, Point>& a, const std::pair<Point, Point>& b) {
    return std::tie(a.first.X, a.first.Y, a.second.X, a.second.Y) <
           std::tie(b.first.X, b.first.Y, b.second.X, b.second.Y);
  };
  std::set<std::pair<Point, Point>, bool (*)(const std::pair<Point, Point>&, const std::pair<Point, Point>&)>
      segments(less);
  for (const SurfaceCall& call : canvas.CallsOf(SurfaceCallKind::LineTo))
    segments.insert({call.Points[0], call.Points[1]});
  return segments;
}

TEST(CalibrationPage, SquareCrossAndRulersAtTheirMillimetres) {
  for (int dpi : {203, 300, 600}) {
    SCOPED_TRACE(dpi);
    RecordingSurface canvas;
    DrawCalibrationPage(canvas, dpi, dpi, 210, 297);
    const auto segments = Segments(canvas);
    const auto at = [dpi](double mm) { return DotsFromMm(dpi, mm); };
    const auto drawn = [&](int x0, int y0, int x1, int y1) { return segments.count({{x0, y0}, {x1, y1}}) == 1; };
    // The square from 30 mm to 130 mm both ways.
    EXPECT_TRUE(drawn(at(30), at(30), at(130), at(30)));
    EXPECT_TRUE(drawn(at(130), at(30), at(130), at(130)));
    EXPECT_TRUE(drawn(at(130), at(130), at(30), at(130)));
    EXPECT_TRUE(drawn(at(30), at(130), at(30), at(30)));
    // The cross centred at 50 mm, 50 mm.
    EXPECT_TRUE(drawn(at(40), at(50), at(60) + 1, at(50)));
    EXPECT_TRUE(drawn(at(50), at(40), at(50), at(60) + 1));
    // A tick every millimetre along both edges, from the paper's edge; the
    // tenth ones longest.
    EXPECT_TRUE(drawn(at(1), 0, at(1), at(2) + 1));
    EXPECT_TRUE(drawn(at(100), 0, at(100), at(7) + 1));
    EXPECT_TRUE(drawn(at(209), 0, at(209), at(2) + 1));
    EXPECT_TRUE(drawn(0, at(105), at(4) + 1, at(105)));
    EXPECT_TRUE(drawn(0, at(296), at(2) + 1, at(296)));
    EXPECT_EQ(canvas.CallsOf(SurfaceCallKind::TextOut).size(), 20u + 29u);  // 10..200 and 10..290
  }
}

TEST(CalibrationFromMeasurement, PutsWhatThePrinterMovedBack) {
  // A printer that puts p (mm) at p * k + e, both ways.
  struct Case {
    double k, ex, ey;
  };
  const Case cases[] = {
      {1, 0, 0},           // a perfect printer needs nothing
      {1, 1.5, -2},        // moved only
      {0.98, 0, 0},        // shrunk only
      {1.02, -0.7, 3.25},  // both
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    CalibrationMeasurement measured;
    measured.CrossX = kCalibrationCross * c.k + c.ex;
    measured.CrossY = kCalibrationCross * c.k + c.ey;
    measured.SquareWidth = measured.SquareHeight = kCalibrationSquareSide * c.k;
    TPrinterSettings current;
    current.BarWidthReduction = 2;
    const TPrinterSettings s = CalibrationFromMeasurement(measured, current);
    EXPECT_EQ(s.BarWidthReduction, 2);
    for (double p : {0.0, 50.0, 180.0}) {
      EXPECT_NEAR((p * s.ScalePercent / 100 + s.OffsetXMm) * c.k + c.ex, p, 1e-9);
      EXPECT_NEAR((p * s.ScalePercent / 100 + s.OffsetYMm) * c.k + c.ey, p, 1e-9);
    }
  }
}

}  // namespace
}  // namespace tagpress
