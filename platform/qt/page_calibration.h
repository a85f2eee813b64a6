#pragma once
// Calibration of printed pages: every page printed on a printer is scaled
// about the paper's corner and moved by the offsets kept for that printer
// in printers.ini. A PDF file is calibrated only when asked for, with the
// settings of a named printer (the file is meant for that printer).

#include <QTransform>

#include "print/printer_settings.h"

class QPainter;
class QPrinter;

namespace tagpress {

// The mapping of page dots (origin at the paper's corner) to printed dots:
// scaled by ScalePercent, then moved by the offsets, at the given resolution.
QTransform CalibrationTransform(const TPrinterSettings& settings, double dpi_x, double dpi_y);

// From now on PDF output is calibrated with `settings` (the default: none).
void CalibratePdfOutput(const TPrinterSettings& settings);

// The settings the pages printed on `printer` are calibrated with: those of
// the printer's name in printers.ini, or those given for PDF output. Throws
// EFileError when printers.ini exists but cannot be read.
TPrinterSettings CalibrationOf(const QPrinter& printer);

// Calibrates the painter for one page on `printer` while it lives: the
// painter's state is saved on construction and restored on destruction.
class CalibratedPage {
 public:
  CalibratedPage(QPainter& painter, const QPrinter& printer);
  ~CalibratedPage();
  CalibratedPage(const CalibratedPage&) = delete;
  CalibratedPage& operator=(const CalibratedPage&) = delete;

 private:
  QPainter& painter_;
};

}  // namespace tagpress
