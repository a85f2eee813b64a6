/*
 * Keeps the PDF calibration in a mutex-guarded global and looks up a real printer's settings in
 * printers.ini. CalibratedPage turns those settings into a scale-and-offset transform on the
 * painter for one page and undoes it on destruction.
 */
#include "platform/qt/page_calibration.h"

#include <QPainter>
#include <QPrinter>
#include <mutex>

#include "print/printer_settings_file.h"

namespace tagpress {

namespace {

constexpr double kMmPerInch = 25.4;

// The one setting of a run (from --calibration); read by printing threads.
std::mutex g_pdf_mutex;
TPrinterSettings g_pdf_calibration;

}  // namespace

QTransform CalibrationTransform(const TPrinterSettings& settings, double dpi_x, double dpi_y) {
  const double scale = settings.ScalePercent / 100.0;
  // The offset is added after scaling, so it is not itself scaled. Millimetres become dots: 2 mm
  // at 300 dpi is 2 * 300 / 25.4 ≈ 23.6 dots.
  return QTransform(scale, 0, 0, scale, settings.OffsetXMm * dpi_x / kMmPerInch,
                    settings.OffsetYMm * dpi_y / kMmPerInch);
}

void CalibratePdfOutput(const TPrinterSettings& settings) {
  const std::lock_guard lock(g_pdf_mutex);
  g_pdf_calibration = settings;
}

TPrinterSettings CalibrationOf(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const std::lock_guard lock(g_pdf_mutex);
    return g_pdf_calibration;
  }
  // The file is read on each call, so an edit to printers.ini applies from the next page on.
  return TPrinterSettingsFile::Load(PrinterSettingsPath()).Of(printer.printerName().toStdString());
}

CalibratedPage::CalibratedPage(QPainter& painter, const QPrinter& printer) : painter_(painter) {
  const TPrinterSettings settings = CalibrationOf(printer);
  painter_.save();
  // Combined (true) with the painter's current transform rather than replacing it.
  painter_.setTransform(CalibrationTransform(settings, printer.logicalDpiX(), printer.logicalDpiY()), true);
}

CalibratedPage::~CalibratedPage() { painter_.restore(); }

}  // namespace tagpress
