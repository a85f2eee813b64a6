#pragma once
// The settings of one printer, kept in printers.ini: calibration (offsets
// and scale, or taken from what was measured on a printed calibration
// page), bar width reduction, and the printer's language and resolution.

#include <QDialog>
#include <QString>

#include "print/calibration_page.h"
#include "print/printer_settings.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QSpinBox;

namespace tagpress {

// Prints the calibration page on `printer` as it is, without calibration;
// false when the printer cannot be opened.
bool PrintCalibrationPage(QPrinter& printer);

class PrinterSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  // For the printer `printer_name`, printed on through `printer` (used for
  // the calibration page only). Shows what printers.ini holds for it and
  // the lines of the file that were left out.
  PrinterSettingsDialog(const QString& printer_name, QPrinter& printer, QWidget* parent = nullptr);

  TPrinterSettings Settings() const;
  void SetSettings(const TPrinterSettings& settings);
  CalibrationMeasurement Measurement() const;

  // The measured values turned into offsets and scale (shown, not saved).
  void TakeMeasurement();
  // Writes the settings into printers.ini; false with a message shown when
  // they are out of range or the file cannot be written.
  bool Save();

 private:
  void BuildControls();
  void ShowProblem(const QString& text);

  QString printer_name_;
  QPrinter& printer_;
  QDoubleSpinBox* offset_x_ = nullptr;
  QDoubleSpinBox* offset_y_ = nullptr;
  QDoubleSpinBox* scale_ = nullptr;
  QSpinBox* reduction_ = nullptr;
  QComboBox* language_ = nullptr;
  QComboBox* dpi_ = nullptr;
  QDoubleSpinBox* cross_x_ = nullptr;
  QDoubleSpinBox* cross_y_ = nullptr;
  QDoubleSpinBox* square_width_ = nullptr;
  QDoubleSpinBox* square_height_ = nullptr;
  QLabel* problems_ = nullptr;
};

}  // namespace tagpress
