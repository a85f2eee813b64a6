#pragma once
// The calibration page: what a printer does with a page, to be measured
// with a ruler. Millimetre rulers along the top and left edges of the paper,
// a 100 x 100 mm square and a cross whose centre is 50 mm from the left and
// 50 mm from the top edge. It is printed without calibration; the measured
// values give the printer's calibration (CalibrationFromMeasurement).

#include "platform/surface.h"
#include "print/printer_settings.h"

namespace tagpress {

// Where the calibration page puts its marks, in mm from the paper's corner.
inline constexpr double kCalibrationCross = 50;        // centre of the cross, both ways
inline constexpr double kCalibrationSquareLeft = 30;   // the square's top left corner, both ways
inline constexpr double kCalibrationSquareSide = 100;

// Draws the page on a canvas of `dpi_x` x `dpi_y` whose origin is the
// paper's top left corner, `width_mm` x `height_mm` large.
void DrawCalibrationPage(Surface& canvas, int dpi_x, int dpi_y, double width_mm, double height_mm);

// What was measured on a printed calibration page, in mm.
struct CalibrationMeasurement {
  double CrossX = kCalibrationCross;  // from the paper's left edge to the cross's centre
  double CrossY = kCalibrationCross;  // from the paper's top edge
  double SquareWidth = kCalibrationSquareSide;
  double SquareHeight = kCalibrationSquareSide;
};

// The calibration that puts what the printer printed as measured back where
// it belongs: the scale undoes the square's size (the mean of its two
// sides), the offsets then bring the cross to 50 mm. BarWidthReduction and
// the language are taken from `current`.
TPrinterSettings CalibrationFromMeasurement(const CalibrationMeasurement& measured, const TPrinterSettings& current);

}  // namespace tagpress
