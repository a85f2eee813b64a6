/*
 * Implements the modal batch-export dialog. The constructor builds the widgets and proposes a
 * dated folder under the home folder. SetRows fills the grid, and PrepareExport binds the template
 * and enables Export. btnExportClick gathers options from the widgets, then waits for RunExport,
 * which reports log lines and per-row progress through an ExportObserver. While running_ is set,
 * closeEvent and reject refuse to close the window, because those callbacks touch its widgets and
 * processEvents lets user input in between rows.
 */
#include "render/ui/export_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "platform/qt/printer_service.h"
#include "platform/qt/qt_text.h"
#include "render/export_messages.h"
#include "render/export_run.h"
#include "render/ordered_workers.h"
#include "render/qt/qt_label_bitmap.h"
#include "render/ui/export_folders.h"
#include "template/barcode_file.h"

namespace tagpress {

namespace {

// Pixel widths of the grid's four columns, in header order, applied by index in BuildWindow.
constexpr int kGridColumnWidths[] = {40, 108, 115, 129};

// The format chosen in the last run, proposed by the next window.
ExportFormat last_format = ExportFormat::Bmp;

// Sets the Qt object name and returns the same pointer, so one expression can create, name and
// store a widget.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Cells are selectable and enabled but not editable. The table takes ownership of the item once
// setItem receives it.
QTableWidgetItem* GridCell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// A whole number as typed into a resolution box (blanks around it allowed).
bool ReadWholeNumber(const QLineEdit& edit, int& value) {
  // Base-10 toInt fails on anything but a whole number, such as "300dpi", "3.5" or an empty box.
  // The value it writes then is 0, but callers look only at the returned flag.
  bool ok = false;
  value = edit.text().trimmed().toInt(&ok, 10);
  return ok;
}

}  // namespace

// BuildWindow must run first, since every later step writes into widgets it creates.
// rbCustomDpiClick is called by hand because the radio button was checked before its toggled
// signal was connected, so the enabled states would otherwise not match.
TForm_ExportBarcode::TForm_ExportBarcode(PrinterService& printers, ExportWindowServices services,
                                         QWidget* parent)
    : QDialog(parent), printers_(printers), services_(std::move(services)) {
  setObjectName(QStringLiteral("Form_ExportBarcode"));
  setWindowTitle(QStringLiteral("批量导出条码图片"));
  BuildWindow();

  const QString today = FolderDateText(services_.Today());
  edt_path_->setText(DefaultExportFolder(services_.HomeFolder, today));
  cbb_printers_->addItems(printers_.PrinterNames());
  // With no printers the combo stays empty, and ChosenResolution later reports that none is
  // installed.
  if (cbb_printers_->count() > 0) cbb_printers_->setCurrentIndex(0);
  rbCustomDpiClick();
}

TForm_ExportBarcode::~TForm_ExportBarcode() = default;

// Creates every widget as a child of this dialog, so Qt deletes them with it. The member pointers
// keep the widgets later code reads; the other labels and group boxes are reachable only through
// the layouts.
void TForm_ExportBarcode::BuildWindow() {
  // ---- export settings: folder and options
  auto* settings = new QGroupBox(QStringLiteral("导出设置"), this);
  auto* path_label = new QLabel(QStringLiteral("条码图片保存到文件夹："), settings);
  edt_path_ = Named(new QLineEdit(settings), "edtPath");
  edt_path_->setReadOnly(true);
  path_label->setBuddy(edt_path_);
  speed_button1_ = Named(new QToolButton(settings), "SpeedButton1");
  speed_button1_->setText(QStringLiteral("..."));
  cb_export_text_ = Named(new QCheckBox(QStringLiteral("导出上方、下方文字"), settings), "cbExportText");
  cb_file_name_ =
      Named(new QCheckBox(QStringLiteral("文件名即为条码数字 (如: 6904040354.BMP)"), settings), "cbFileName");
  cb_delete_ = Named(new QCheckBox(QStringLiteral("删除已存在的同名文件"), settings), "cbDelete");
  // All three options start checked in each new window; unlike the format, they are not remembered
  // between windows.
  for (QCheckBox* option : {cb_export_text_, cb_file_name_, cb_delete_}) option->setChecked(true);

  cbb_format_ = Named(new QComboBox(settings), "cbbFormat");
  // Only formats with a caption get an entry. Each entry stores its ExportFormat as int data,
  // which btnExportClick casts back.
  for (const ExportFormatInfo& info : ExportFormatTable())
    if (!info.Caption.empty())
      cbb_format_->addItem(QString::fromUtf8(info.Caption.data(), static_cast<qsizetype>(info.Caption.size())),
                         static_cast<int>(info.Format));
  // Preselects the format of the previous run in this process, or Bmp before any run.
  cbb_format_->setCurrentIndex(cbb_format_->findData(static_cast<int>(last_format)));
  auto* format_label = new QLabel(QStringLiteral("图片格式："), settings);
  format_label->setBuddy(cbb_format_);
  auto* format_row = new QHBoxLayout;
  format_row->addWidget(format_label);
  format_row->addWidget(cbb_format_, 1);

  auto* path_row = new QHBoxLayout;
  path_row->addWidget(edt_path_, 1);
  path_row->addWidget(speed_button1_);
  auto* settings_layout = new QVBoxLayout(settings);
  settings_layout->addWidget(path_label);
  settings_layout->addLayout(path_row);
  settings_layout->addLayout(format_row);
  settings_layout->addWidget(cb_export_text_);
  settings_layout->addWidget(cb_file_name_);
  settings_layout->addWidget(cb_delete_);

  // ---- resolution: typed, or the chosen printer's
  auto* resolution = new QGroupBox(QStringLiteral("图像分辨率(dpi)"), this);
  rb_custom_dpi_ = Named(new QRadioButton(QStringLiteral("自定义分辨率"), resolution), "rbCustomDpi");
  rb_custom_dpi_->setChecked(true);
  // Both boxes start at 300 and are read only while the custom radio button is checked.
  edt_dpi_x_ = Named(new QLineEdit(QStringLiteral("300"), resolution), "edtDPI_X");
  edt_dpi_y_ = Named(new QLineEdit(QStringLiteral("300"), resolution), "edtDPI_Y");
  for (QLineEdit* edit : {edt_dpi_x_, edt_dpi_y_}) edit->setFixedWidth(64);
  lab_tip_ =
      Named(new QLabel(QStringLiteral("    注意：建议您选择与此分辨率相同的打印机来打印导出的条码图像。"),
                       resolution),
            "labTip");
  lab_tip_->setWordWrap(true);
  // Only WindowText changes in a copy of the label's palette, so the tip alone turns red.
  QPalette tip_palette = lab_tip_->palette();
  tip_palette.setColor(QPalette::WindowText, Qt::red);
  lab_tip_->setPalette(tip_palette);
  rb_printer_dpi_ = Named(new QRadioButton(QStringLiteral("使用下面打印机打印"), resolution), "rbPrinterDpi");
  cbb_printers_ = Named(new QComboBox(resolution), "cbbPrinters");

  auto* dpi_row = new QHBoxLayout;
  dpi_row->addSpacing(20);
  dpi_row->addWidget(edt_dpi_x_);
  dpi_row->addWidget(new QLabel(QStringLiteral("*"), resolution));
  dpi_row->addWidget(edt_dpi_y_);
  dpi_row->addStretch(1);
  auto* resolution_layout = new QVBoxLayout(resolution);
  resolution_layout->addWidget(rb_custom_dpi_);
  resolution_layout->addLayout(dpi_row);
  resolution_layout->addWidget(lab_tip_);
  resolution_layout->addWidget(rb_printer_dpi_);
  resolution_layout->addWidget(cbb_printers_);

  // ---- the rows
  auto* data = new QGroupBox(QStringLiteral("将被导出的数据"), this);
  // The grid starts with zero rows; SetRows sets the count.
  sg_barcodes_ = Named(new QTableWidget(0, 4, data), "sgBarcodes");
  sg_barcodes_->setHorizontalHeaderLabels(QStringLiteral("序号,条码数字,上方文本,下方文本").split(u','));
  sg_barcodes_->verticalHeader()->hide();
  // Row height follows the font: text height plus 6 pixels, e.g. 16 + 6 = 22.
  sg_barcodes_->verticalHeader()->setDefaultSectionSize(sg_barcodes_->fontMetrics().height() + 6);
  for (int column = 0; column < 4; ++column) sg_barcodes_->setColumnWidth(column, kGridColumnWidths[column]);
  sg_barcodes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sg_barcodes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* data_layout = new QVBoxLayout(data);
  data_layout->addWidget(sg_barcodes_);

  // ---- log and progress
  auto* info = new QGroupBox(QStringLiteral("导出信息"), this);
  lb_error_ = Named(new QListWidget(info), "lbError");
  pb_ = Named(new QProgressBar(info), "pb");
  pb_->setRange(0, 100);
  pb_->setValue(0);
  pb_->setTextVisible(false);
  lab_pb_ = Named(new QLabel(QStringLiteral("点击[导出]按钮开始!"), info), "labPB");
  auto* progress_row = new QHBoxLayout;
  progress_row->addWidget(new QLabel(QStringLiteral("完成进度:"), info));
  progress_row->addWidget(pb_, 1);
  auto* info_layout = new QVBoxLayout(info);
  info_layout->addWidget(lb_error_, 1);
  info_layout->addLayout(progress_row);
  info_layout->addWidget(lab_pb_);

  // ---- buttons
  btn_export_ = Named(new QPushButton(QStringLiteral("导出!"), this), "btnExport");
  QFont bold = btn_export_->font();
  bold.setBold(true);
  btn_export_->setFont(bold);
  btn_export_->setDefault(true);
  btn_export_->setEnabled(false);  // until PrepareExport names the template
  button2_ = Named(new QPushButton(QStringLiteral("关闭(&C)"), this), "Button2");
  // With autoDefault off, pressing Enter while Close has focus still presses the default Export
  // button.
  button2_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_export_);
  buttons->addWidget(button2_);

  auto* left = new QVBoxLayout;
  left->addWidget(settings);
  left->addWidget(resolution);
  left->addStretch(1);
  left->addLayout(buttons);
  auto* right = new QVBoxLayout;
  // The grid gets three parts of the right column's height and the log two.
  right->addWidget(data, 3);
  right->addWidget(info, 2);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  resize(860, 580);

  // Connected last, once every widget exists. The custom button's toggled signal fires on both
  // checking and unchecking, so choosing the printer button also updates the states.
  connect(speed_button1_, &QToolButton::clicked, this, &TForm_ExportBarcode::SpeedButton1Click);
  connect(rb_custom_dpi_, &QRadioButton::toggled, this, &TForm_ExportBarcode::rbCustomDpiClick);
  connect(btn_export_, &QPushButton::clicked, this, &TForm_ExportBarcode::btnExportClick);
  // Close goes through close(), and so through closeEvent, which refuses during a run.
  connect(button2_, &QPushButton::clicked, this, &TForm_ExportBarcode::close);
}

// Takes the rows by value and keeps them as the data a run exports. The grid shows each row's
// 1-based number and its texts decoded by QStringFromGbk. Calling it again replaces both.
void TForm_ExportBarcode::SetRows(std::vector<ExportRow> rows) {
  rows_ = std::move(rows);
  sg_barcodes_->setRowCount(static_cast<int>(rows_.size()));
  for (int k = 0; k < sg_barcodes_->rowCount(); ++k) {
    const ExportRow& row = rows_[k];
    sg_barcodes_->setItem(k, 0, GridCell(QString::number(k + 1)));
    sg_barcodes_->setItem(k, 1, GridCell(QStringFromGbk(row.Digits)));
    sg_barcodes_->setItem(k, 2, GridCell(QStringFromGbk(row.UpText)));
    sg_barcodes_->setItem(k, 3, GridCell(QStringFromGbk(row.DownText)));
  }
}

// Call after SetRows, because the ready text and progress maximum use the row count. The maximum
// is at least 1, so an empty list still gives a valid range of 0 to 1. Only a pointer to tpl is
// kept.
void TForm_ExportBarcode::PrepareExport(const TBarcodeFile& tpl) {
  const int rows = static_cast<int>(rows_.size());
  lab_pb_->setText(QStringFromGbk(ExportReadyText(rows)));
  pb_->setMaximum(std::max(rows, 1));
  template_ = &tpl;
  btn_export_->setEnabled(!running_);
  const QString beside_template =
      TemplateExportFolder(tpl.FileName, FolderDateText(services_.Today()));
  // An unsaved template (empty FileName), or one whose file is gone, leaves the current proposal
  // untouched.
  if (!beside_template.isEmpty()) edt_path_->setText(beside_template);
}

void TForm_ExportBarcode::SpeedButton1Click() {
  const std::optional<QString> folder =
      services_.BrowseForFolder(this, QStringLiteral("选择导出到的文件夹"), edt_path_->text());
  // A cancelled or empty choice keeps the old folder. A chosen one gets a trailing slash like the
  // proposals, e.g. "D:/labels" becomes "D:/labels/".
  if (folder && !folder->isEmpty()) edt_path_->setText(WithTrailingSlash(*folder));
}

// Runs on the radio's toggled signal and once from the constructor. It enables the inputs of the
// selected source and hides the tip when the printer source is chosen.
void TForm_ExportBarcode::rbCustomDpiClick() {
  const bool custom = rb_custom_dpi_->isChecked();
  edt_dpi_x_->setEnabled(custom);
  edt_dpi_y_->setEnabled(custom);
  lab_tip_->setVisible(custom);
  cbb_printers_->setEnabled(!custom);
}

bool TForm_ExportBarcode::ChosenResolution(int& dpi_x, int& dpi_y) {
  if (rb_custom_dpi_->isChecked()) {
    // Reads X, then Y, and stops at the first box that is not a whole number, naming its text in
    // the error. For example, X "300" and Y "abc" set dpi_x to 300 and then fail.
    for (auto [edit, value] : {std::pair{edt_dpi_x_, &dpi_x}, std::pair{edt_dpi_y_, &dpi_y}}) {
      if (!ReadWholeNumber(*edit, *value)) {
        services_.ShowError(this, QStringLiteral("'%1' 不是有效的整数").arg(edit->text()));
        return false;
      }
    }
    return true;
  }
  // The chosen printer stays the program's current printer, also for printing.
  const QString printer = cbb_printers_->currentText();
  // Empty text means the combo lists no printers; a name that SelectPrinter rejects gets its own
  // message. DpiX and DpiY are read only after the selection succeeds.
  if (printer.isEmpty() || !printers_.SelectPrinter(printer)) {
    services_.ShowError(this, printer.isEmpty() ? QStringLiteral("没有安装打印机")
                                                : QStringLiteral("找不到打印机: ") + printer);
    return false;
  }
  dpi_x = printers_.DpiX();
  dpi_y = printers_.DpiY();
  return true;
}

// Ignores clicks without a template or during a run. The scope guard clears running_ and
// re-enables both buttons on every early return, including the exception path. The normal path
// calls finish itself before opening the folder, and the guard then repeats it with the same
// effect.
void TForm_ExportBarcode::btnExportClick() {
  if (template_ == nullptr || running_) return;
  running_ = true;
  btn_export_->setEnabled(false);
  button2_->setEnabled(false);
  const auto finish = [this] {
    running_ = false;
    btn_export_->setEnabled(true);
    button2_->setEnabled(true);
  };
  auto finish_on_every_path = qScopeGuard(finish);

  ExportOptions options;
  // The resolution comes first; when it fails, nothing else is read and last_format keeps its old
  // value.
  if (!ChosenResolution(options.DpiX, options.DpiY)) return;
  const QString folder = edt_path_->text();
  // toStdString hands the folder to the run as UTF-8 text.
  options.Folder = folder.toStdString();
  options.ExportTexts = cb_export_text_->isChecked();
  options.NameAfterDigits = cb_file_name_->isChecked();
  options.DeleteExisting = cb_delete_->isChecked();
  options.Format = static_cast<ExportFormat>(cbb_format_->currentData().toInt());
  // Stored before the run, so the choice is kept even when the run is refused or fails.
  last_format = options.Format;
  options.Jobs = DefaultJobCount();

  // The log and progress of the previous run stay until this one has
  // started: its first log line comes after the checks that may refuse it.
  bool started = false;
  ExportObserver observer;
  // Captures started and this by reference, so the observer is valid only during RunExport. The
  // first line clears the previous log and resets the bar, e.g. 0 of 12 for 12 rows.
  observer.AddLog = [&](const std::string& line) {
    if (!started) {
      started = true;
      lb_error_->clear();
      pb_->setMaximum(std::max(static_cast<int>(rows_.size()), 1));
      pb_->setValue(0);
    }
    AddLog(line);
  };
  // Forwards each finished row to RowDone, which updates the label and bar and then processes
  // events.
  observer.RowDone = [this](int row, int rows) { RowDone(row, rows); };

  ExportResult result;
  try {
    // Draws with barcode_, the window's own TBarcode, and a bitmap factory for the chosen format.
    result = RunExport(rows_, *template_, barcode_, options, QtLabelBitmapFactory(options.Format), observer);
  } catch (const std::exception& error) {
    // The run has logged its summary; the reason goes to a message.
    services_.ShowError(this, QStringFromGbk(error.what()));
    return;
  }
  // A run that did not start logged nothing, so the previous log stays and the reason appears in a
  // message.
  if (!result.Started) {
    services_.ShowError(this, QStringFromGbk(result.Error));
    return;
  }
  finish();
  // The folder is opened only when at least one image was written. LetWindowRepaint lets the
  // waiting text paint before OpenFolder is called.
  if (result.Exported > 0) {
    lab_pb_->setText(QStringLiteral("正在打开存储文件夹，请稍后..."));
    LetWindowRepaint();
    services_.OpenFolder(folder);
  }
  lab_pb_->setText(QStringLiteral("导出任务结束！"));
}

// Each line is decoded by QStringFromGbk, and the list scrolls so the newest line is visible.
void TForm_ExportBarcode::AddLog(const std::string& line) {
  lb_error_->addItem(QStringFromGbk(line));
  lb_error_->scrollToBottom();
}

// rows arrives with each call, so the maximum follows the run's own count, floored at 1. For
// example, row 3 of 10 fills three tenths of the bar. Events are processed after each row so the
// window repaints.
void TForm_ExportBarcode::RowDone(int row, int rows) {
  lab_pb_->setText(QStringFromGbk(ExportRowDoneText(row)));
  pb_->setMaximum(std::max(rows, 1));
  pb_->setValue(row);
  LetWindowRepaint();
}

void TForm_ExportBarcode::LetWindowRepaint() {
  // Also keeps the window responsive between rows; closing it is refused
  // meanwhile (closeEvent).
  QCoreApplication::processEvents();
}

void TForm_ExportBarcode::closeEvent(QCloseEvent* event) {
  // Closing would free the window under the running export.
  if (running_) {
    // Ignoring the event keeps the window open, without any message.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Esc reaches reject, which does not pass through closeEvent, so it needs its own running_ check.
void TForm_ExportBarcode::reject() {
  if (!running_) QDialog::reject();
}

// Builds the rows, then binds the template, in the order PrepareExport needs, and blocks in exec
// until the window closes. The window lives on the stack, so tpl, records and expander need only
// last for this call.
void ShowExportWindow(QWidget* parent, const TBarcodeFile& tpl, const TLabelRecordList& records,
                      LabelTextExpander& expander, PrinterService& printers) {
  TForm_ExportBarcode window(printers, DesktopExportWindowServices(), parent);
  window.SetRows(BuildExportRows(records, tpl, expander));
  window.PrepareExport(tpl);
  window.exec();
}

}  // namespace tagpress
