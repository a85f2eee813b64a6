/*
 * Builds a form for one printer's entry in the printer settings file, with controls for offsets,
 * scale, bar width reduction, language and resolution. Beside them are fields for what was
 * measured on a printed calibration page. The constructor loads the file and fills the controls
 * through SetSettings, and Settings reads them back. TakeMeasurement computes new settings from
 * the measured values and the current controls, and shows them only when PrinterSettingsProblem
 * finds nothing. Ok runs Save, which reloads the file, sets this printer's entry and writes it.
 * Errors from loading, printing or saving appear in the red label under the groups.
 */
#include "app/printer_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/qt/paper_area.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"
#include "print/printer_settings_file.h"

namespace tagpress {

namespace {

// The combo boxes list these in the same order, so a combo index is an index into these arrays.
constexpr PrinterLanguage kLanguages[] = {PrinterLanguage::Driver, PrinterLanguage::Zpl, PrinterLanguage::Tspl};
constexpr int kDpis[] = {203, 300, 600};

// QDoubleSpinBox clamps any value set outside [low, high], which matters when SetSettings loads
// values from the file.
QDoubleSpinBox* MmBox(const char* name, double low, double high, double value, const char* suffix) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QString::fromUtf8(name));
  box->setDecimals(2);
  box->setRange(low, high);
  box->setSingleStep(0.1);
  box->setValue(value);
  box->setSuffix(QString::fromUtf8(suffix));
  return box;
}

}  // namespace

bool PrintCalibrationPage(QPrinter& printer) {
  UsePaperCoordinates(printer);
  printer.setDocName(QStringLiteral("校准页"));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QtSurface canvas(painter);
  const QRect paper = PaperArea(printer);
  const int dpi_x = printer.logicalDpiX(), dpi_y = printer.logicalDpiY();
  // The paper size goes in millimetres as pixels × 25.4 / dpi; for example, 2480 pixels at 300 dpi
  // give about 210 mm.
  DrawCalibrationPage(canvas, dpi_x, dpi_y, paper.width() * 25.4 / dpi_x, paper.height() * 25.4 / dpi_y);
  // end() reports whether the job finished, so a failure after a successful begin also returns
  // false.
  return painter.end();
}

PrinterSettingsDialog::PrinterSettingsDialog(const QString& printer_name, QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_name_(printer_name), printer_(printer) {
  setObjectName(QStringLiteral("frmPrinterSettings"));
  setWindowTitle(QStringLiteral("打印机设置 - ") + printer_name);
  BuildControls();
  QStringList warnings;
  // If the file cannot be loaded, the controls keep the defaults from BuildControls and the error
  // joins the warnings.
  try {
    const TPrinterSettingsFile file = TPrinterSettingsFile::Load(PrinterSettingsPath());
    SetSettings(file.Of(GbkFromQString(printer_name)));
    for (const std::string& warning : file.Warnings()) warnings << QStringFromGbk(warning);
  } catch (const std::exception& error) {
    warnings << QStringFromGbk(error.what());
  }
  // Warnings are shown one per line; an empty list hides the label.
  ShowProblem(warnings.join(QLatin1Char('\n')));
}

void PrinterSettingsDialog::BuildControls() {
  offset_x_ = MmBox("edtCalibrationOffsetX", -20, 20, 0, " 毫米");
  offset_y_ = MmBox("edtCalibrationOffsetY", -20, 20, 0, " 毫米");
  scale_ = MmBox("edtCalibrationScale", 90, 110, 100, " %");
  reduction_ = new QSpinBox;
  reduction_->setObjectName(QStringLiteral("edtBarWidthReduction"));
  reduction_->setRange(0, 3);
  reduction_->setSuffix(QStringLiteral(" 点"));
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("cbbPrinterLanguage"));
  for (PrinterLanguage language : kLanguages) language_->addItem(QStringFromGbk(PrinterLanguageName(language)));
  dpi_ = new QComboBox;
  dpi_->setObjectName(QStringLiteral("cbbLanguageDpi"));
  for (int dpi : kDpis) dpi_->addItem(QString::number(dpi));

  auto* calibration = new QGroupBox(QStringLiteral("校准"));
  auto* calibration_form = new QFormLayout(calibration);
  calibration_form->addRow(QStringLiteral("水平偏移："), offset_x_);
  calibration_form->addRow(QStringLiteral("垂直偏移："), offset_y_);
  calibration_form->addRow(QStringLiteral("缩放比例："), scale_);

  auto* measured = new QGroupBox(QStringLiteral("校准页实测值"));
  auto* measured_form = new QFormLayout(measured);
  auto* print_page = new QPushButton(QStringLiteral("打印校准页"));
  print_page->setObjectName(QStringLiteral("btnPrintCalibrationPage"));
  // The measured fields start at the nominal values drawn on the page, so taking the measurement
  // unchanged starts from the nominal geometry.
  cross_x_ = MmBox("edtCrossX", 0, 500, kCalibrationCross, " 毫米");
  cross_y_ = MmBox("edtCrossY", 0, 500, kCalibrationCross, " 毫米");
  square_width_ = MmBox("edtSquareWidth", 80, 120, kCalibrationSquareSide, " 毫米");
  square_height_ = MmBox("edtSquareHeight", 80, 120, kCalibrationSquareSide, " 毫米");
  auto* take = new QPushButton(QStringLiteral("按实测值校准"));
  take->setObjectName(QStringLiteral("btnTakeMeasurement"));
  measured_form->addRow(print_page);
  measured_form->addRow(QStringLiteral("十字中心距纸左边："), cross_x_);
  measured_form->addRow(QStringLiteral("十字中心距纸上边："), cross_y_);
  measured_form->addRow(QStringLiteral("正方形宽："), square_width_);
  measured_form->addRow(QStringLiteral("正方形高："), square_height_);
  measured_form->addRow(take);

  auto* other = new QGroupBox(QStringLiteral("打印"));
  auto* other_form = new QFormLayout(other);
  other_form->addRow(QStringLiteral("条宽缩减："), reduction_);
  other_form->addRow(QStringLiteral("打印机语言："), language_);
  other_form->addRow(QStringLiteral("分辨率(dpi)："), dpi_);

  problems_ = new QLabel;
  problems_->setObjectName(QStringLiteral("lblSettingsProblems"));
  problems_->setStyleSheet(QStringLiteral("color: red"));
  problems_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(calibration);
  layout->addWidget(measured);
  layout->addWidget(other);
  layout->addWidget(problems_);
  layout->addWidget(buttons);

  // The calibration page is printed on printer_ as it is now; the settings being edited are not
  // applied to it.
  connect(print_page, &QPushButton::clicked, this, [this] {
    if (!PrintCalibrationPage(printer_)) ShowProblem(QStringLiteral("无法开始打印作业。"));
  });
  connect(take, &QPushButton::clicked, this, &PrinterSettingsDialog::TakeMeasurement);
  // The dialog closes only when Save succeeds; otherwise it stays open with the message shown.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Save()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TPrinterSettings PrinterSettingsDialog::Settings() const {
  TPrinterSettings settings;
  settings.OffsetXMm = offset_x_->value();
  settings.OffsetYMm = offset_y_->value();
  settings.ScalePercent = scale_->value();
  settings.BarWidthReduction = reduction_->value();
  // currentIndex is -1 on a combo with no selection; clamping it to 0 keeps the array index in
  // range and picks the first entry.
  settings.Language = kLanguages[std::max(0, language_->currentIndex())];
  settings.LanguageDpi = kDpis[std::max(0, dpi_->currentIndex())];
  return settings;
}

void PrinterSettingsDialog::SetSettings(const TPrinterSettings& settings) {
  offset_x_->setValue(settings.OffsetXMm);
  offset_y_->setValue(settings.OffsetYMm);
  scale_->setValue(settings.ScalePercent);
  reduction_->setValue(settings.BarWidthReduction);
  // A language or dpi that is not in the arrays leaves its combo unchanged; for example, a
  // LanguageDpi of 400 keeps the earlier selection.
  for (int k = 0; k < static_cast<int>(std::size(kLanguages)); ++k)
    if (kLanguages[k] == settings.Language) language_->setCurrentIndex(k);
  for (int k = 0; k < static_cast<int>(std::size(kDpis)); ++k)
    if (kDpis[k] == settings.LanguageDpi) dpi_->setCurrentIndex(k);
}

CalibrationMeasurement PrinterSettingsDialog::Measurement() const {
  CalibrationMeasurement measured;
  measured.CrossX = cross_x_->value();
  measured.CrossY = cross_y_->value();
  measured.SquareWidth = square_width_->value();
  measured.SquareHeight = square_height_->value();
  return measured;
}

void PrinterSettingsDialog::TakeMeasurement() {
  // The result is computed from the measurement and the controls' current settings; nothing is
  // written to the file here.
  const TPrinterSettings settings = CalibrationFromMeasurement(Measurement(), Settings());
  const std::string problem = PrinterSettingsProblem(settings);
  // An out-of-range result leaves every control as it was and only shows the reason.
  if (!problem.empty()) {
    ShowProblem(QStringLiteral("实测值超出可校准的范围：") + QStringFromGbk(problem));
    return;
  }
  SetSettings(settings);
  ShowProblem(QString());
}

bool PrinterSettingsDialog::Save() {
  try {
    // The file is reloaded just before writing, and only this printer's entry is set before
    // saving.
    TPrinterSettingsFile file = TPrinterSettingsFile::Load(PrinterSettingsPath());
    file.Set(GbkFromQString(printer_name_), Settings());
    file.Save();
    return true;
  } catch (const std::exception& error) {
    ShowProblem(QStringFromGbk(error.what()));
    return false;
  }
}

void PrinterSettingsDialog::ShowProblem(const QString& text) {
  problems_->setText(text);
  problems_->setVisible(!text.isEmpty());
}

}  // namespace tagpress
