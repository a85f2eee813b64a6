#include "print/calibration_page.h"

#include <string>

#include "render/dots.h"

namespace tagpress {

namespace {

// Tick lengths in mm: every millimetre, every fifth, every tenth.
constexpr double kTickShort = 2;
constexpr double kTickMiddle = 4;
constexpr double kTickLong = 7;
constexpr double kCrossArm = 10;

void Line(Surface& canvas, int x0, int y0, int x1, int y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

double TickLength(int mm) { return mm % 10 == 0 ? kTickLong : mm % 5 == 0 ? kTickMiddle : kTickShort; }

}  // namespace

void DrawCalibrationPage(Surface& canvas, int dpi_x, int dpi_y, double width_mm, double height_mm) {
  const auto x = [dpi_x](double mm) { return DotsFromMm(dpi_x, mm); };
  const auto y = [dpi_y](double mm) { return DotsFromMm(dpi_y, mm); };
  canvas.SetPenColor(kColorBlack);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenWidth(std::max(1, DotsFromMm(dpi_x, 0.1)));
  SurfaceFont font;
  font.Size = 7;
  canvas.SetFontResolution(dpi_y);
  canvas.SetFont(font);
  // The rulers: the lines end one dot further, as LineTo leaves out its end.
  for (int mm = 1; mm < width_mm; ++mm) {
    Line(canvas, x(mm), 0, x(mm), y(TickLength(mm)) + 1);
    if (mm % 10 == 0) canvas.TextOut(x(mm) + x(0.5), y(kTickLong - 2.5), std::to_string(mm));
  }
  for (int mm = 1; mm < height_mm; ++mm) {
    Line(canvas, 0, y(mm), x(TickLength(mm)) + 1, y(mm));
    if (mm % 10 == 0) canvas.TextOut(x(kTickLong - 3), y(mm) + y(0.5), std::to_string(mm));
  }
  // The square.
  const int left = x(kCalibrationSquareLeft), top = y(kCalibrationSquareLeft);
  const int right = x(kCalibrationSquareLeft + kCalibrationSquareSide);
  const int bottom = y(kCalibrationSquareLeft + kCalibrationSquareSide);
  Line(canvas, left, top, right, top);
  Line(canvas, right, top, right, bottom);
  Line(canvas, right, bottom, left, bottom);
  Line(canvas, left, bottom, left, top);
  // The cross.
  const int cx = x(kCalibrationCross), cy = y(kCalibrationCross);
  Line(canvas, x(kCalibrationCross - kCrossArm), cy, x(kCalibrationCross + kCrossArm) + 1, cy);
  Line(canvas, cx, y(kCalibrationCross - kCrossArm), cx, y(kCalibrationCross + kCrossArm) + 1);
}

TPrinterSettings CalibrationFromMeasurement(const CalibrationMeasurement& measured, const TPrinterSettings& current) {
  // The printer puts a point p (mm) at p * k + e; the calibration maps p to
  // p * s + o so that the printer puts it at p: s = 1 / k, o = -e / k.
  const double k = (measured.SquareWidth + measured.SquareHeight) / (2 * kCalibrationSquareSide);
  TPrinterSettings settings = current;
  settings.ScalePercent = 100 / k;
  settings.OffsetXMm = kCalibrationCross - measured.CrossX / k;
  settings.OffsetYMm = kCalibrationCross - measured.CrossY / k;
  return settings;
}

}  // namespace tagpress
