/*
 * Builds the label data page and routes its buttons, mapping boxes and grid edits to the shared
 * record list and template. Commands that change the list run through AsRecordStep. It snapshots
 * the list and the unsaved flag before and after, and pushes an undo step only when they differ.
 * Changes made outside it, such as grid typing, generation or a new field mapping, clear that
 * history instead. The three mapping boxes mirror the template's field mapping, and edits to them
 * flow back through FieldMappingEdited. File and database choices go through the replaceable
 * ChooseFile and AskDatabase functions, and failures appear as warning boxes.
 */
#include "data/ui/data_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <exception>

#include "data/qt/record_source_reader.h"
#include "data/record_list.h"
#include "data/record_source.h"
#include "data/ui/database_import_dialog.h"
#include "data/serial_generator.h"
#include "data/ui/data_edit_form.h"
#include "data/ui/record_grid.h"
#include "data/ui/record_grid_model.h"
#include "data/ui/serial_group.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/snapshot_step.h"

namespace tagpress {

namespace {

// The object name lets findChild locate the button by name.
QPushButton* NewButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// encodeName gives the path in the local file-system encoding as bytes, the form the record list's
// file functions take.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// What an undo of a command on the list puts back.
struct RecordState {
  TLabelRecordList::Snapshot List;
  bool Unsaved = false;
  // Defaulted equality lets AsRecordStep skip commands that changed neither the list nor the
  // unsaved flag.
  bool operator==(const RecordState&) const = default;
};

// Each state copies the whole list: a few steps are kept.
constexpr int kRecordUndoLimit = 20;

}  // namespace

// Save mode accepts a new name and appends the default suffix; open mode accepts only an existing
// file.
QString ChooseFileWithDialog(const FileDialogRequest& request, QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName(request.Name);
  // Qt's own dialog speaks the program's language; a desktop's may not.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.DefaultSuffix);
  dialog.setNameFilters(request.Filters);
  if (!request.Directory.isEmpty()) dialog.setDirectory(request.Directory);
  // Cancelling, or accepting with nothing selected, gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// generator_ is built in the initializer list because the serial group created below takes a
// reference to it.
DataPage::DataPage(TLabelRecordList& records, TBarcodeFile& tpl, QWidget* parent)
    : QWidget(parent),
      records_(records),
      tpl_(tpl),
      generator_(std::make_unique<TSerialGenerator>(tpl, records)) {
  setObjectName("DataPage");
  ChooseFile = [this](const FileDialogRequest& request) { return ChooseFileWithDialog(request, this); };
  // The model comes before the grid, which is built on it.
  model_ = new TRecordGridModel(records_, this);
  record_history_ = new QUndoStack(this);
  // Past 20 steps the stack drops the oldest.
  record_history_->setUndoLimit(kRecordUndoLimit);

  serial_ = new SerialGroup(*generator_, this);
  auto* note = new QLabel(
      QStringLiteral("提示：如果您打印的条码标签都相同，可以无需产生条码数据，直接进入“排版打印”！"), this);
  note->setObjectName("lblDataNote");

  auto* store = new QGroupBox(QStringLiteral("标签数据存储区"), this);
  store->setObjectName("gbData");
  grid_ = new TRecordGrid(*model_, store);
  auto* buttons = new QHBoxLayout;
  QPushButton* remove = NewButton(QStringLiteral("删除当前行"), "btnDeleteRow", store);
  QPushButton* clear = NewButton(QStringLiteral("清除存储区(&L)"), "btnClearData", store);
  QPushButton* import = NewButton(QStringLiteral("导入数据(&I)"), "btnImportData", store);
  QPushButton* output = NewButton(QStringLiteral("保存数据(&O)"), "btnOutputData", store);
  QPushButton* edit = NewButton(QStringLiteral("直接编辑数据(&E)"), "btnRealEdit", store);
  edit->setToolTip(QStringLiteral("以文本方式编辑数据区"));
  edit->setStatusTip(edit->toolTip());
  QPushButton* database = NewButton(QStringLiteral("从数据库导入"), "btnImportDatabase", store);
  // The row order differs from creation order: the database button sits before the save button.
  for (QPushButton* button : {remove, clear, import, database, output, edit}) buttons->addWidget(button);
  buttons->addStretch(1);
  // Tables of named fields: how a file is read and saved, and which columns
  // become the digits and the two texts.
  auto* fields = new QHBoxLayout;
  first_row_names_ = new QCheckBox(QStringLiteral("首行为字段名"), store);
  first_row_names_->setObjectName("cbFirstRowNames");
  save_all_fields_ = new QCheckBox(QStringLiteral("保存全部字段"), store);
  save_all_fields_->setObjectName("cbSaveAllFields");
  fields->addWidget(first_row_names_);
  fields->addWidget(save_all_fields_);
  constexpr const char* kBoxNames[] = {"cbbFieldDigits", "cbbFieldUpText", "cbbFieldDownText"};
  const QString captions[] = {QStringLiteral("条码数字："), QStringLiteral("上方文本："), QStringLiteral("下方文本：")};
  for (int i = 0; i < 3; ++i) {
    field_boxes_[i] = new QComboBox(store);
    field_boxes_[i]->setObjectName(kBoxNames[i]);
    field_boxes_[i]->setEditable(true);
    field_boxes_[i]->setMinimumContentsLength(8);
    field_boxes_[i]->setToolTip(QStringLiteral("字段名，或含有 [表达式] 的文本；空为依次取前三列"));
    fields->addWidget(new QLabel(captions[i], store));
    fields->addWidget(field_boxes_[i]);
    // editingFinished covers typed text and activated covers a pick from the list. Both may fire
    // for one change; FieldMappingEdited returns early when nothing differs from the template.
    connect(field_boxes_[i]->lineEdit(), &QLineEdit::editingFinished, this, &DataPage::FieldMappingEdited);
    connect(field_boxes_[i], &QComboBox::activated, this, &DataPage::FieldMappingEdited);
  }
  fields->addStretch(1);
  auto* store_layout = new QVBoxLayout(store);
  store_layout->addWidget(grid_, 1);
  store_layout->addLayout(fields);
  store_layout->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(serial_);
  layout->addWidget(note);
  layout->addWidget(store, 1);

  connect(remove, &QPushButton::clicked, this, &DataPage::btnDeleteRowClick);
  connect(clear, &QPushButton::clicked, this, &DataPage::btnClearDataClick);
  connect(import, &QPushButton::clicked, this, &DataPage::ActionImportDataExecute);
  connect(output, &QPushButton::clicked, this, &DataPage::ActionOutputDataExecute);
  connect(edit, &QPushButton::clicked, this, &DataPage::ActionRealEditExecute);
  connect(database, &QPushButton::clicked, this, &DataPage::btnImportDatabaseClick);
  // Default database prompt: runs the import dialog and lets it read every row; tests replace this
  // function.
  AskDatabase = [this]() -> std::optional<TRecordTable> {
    TDatabaseImportDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.ReadAll();
  };
  connect(serial_, &SerialGroup::StatusTextChanged, this, &DataPage::StatusTextChanged);
  // Generation replaces records outside AsRecordStep, so old snapshots are dropped; otherwise an
  // undo could wipe the generated rows.
  connect(serial_, &SerialGroup::RecordsGenerated, this, [this] {
    unsaved_ = true;
    record_history_->clear();
  });
  connect(model_, &TRecordGridModel::CellEdited, this, &DataPage::CellEdited);

  // These lambdas capture this, so the destructor resets them while the list lives on.
  records_.OnRowsTrimmed = [this] { model_->Reload(); };
  records_.OnRecordsRebuilt = [this] { RecordsChanged(); };
  model_->Reload();
  grid_->ShowRebuiltRecords();
}

// The list is held by reference and outlives the page, so its callbacks must stop pointing here.
DataPage::~DataPage() {
  records_.OnRowsTrimmed = nullptr;
  records_.OnRecordsRebuilt = nullptr;
  // The serial group hands the generator's callback back when it goes: it
  // must go before the generator, a member that dies before the children.
  delete serial_;
  serial_ = nullptr;
}

void DataPage::TemplateToControls() {
  generator_->LoadFromTemplate();
  ShowFieldMapping();
}

void DataPage::SetSerialStart(const QString& digits) { generator_->SetStart(GbkFromQString(digits)); }

void DataPage::ShowRecordCount() {
  emit RecordCountTextChanged(QStringLiteral("条码区数量：%1 条").arg(records_.RecordCount()));
}

void DataPage::RecordsChanged() {
  model_->Reload();
  grid_->ShowRebuiltRecords();
  ShowRecordCount();
  ShowFieldMapping();
}

// QSignalBlocker keeps clear and addItem from firing activated and calling FieldMappingEdited. The
// empty first item stands for the default of the first three columns. setEditText shows the
// template's choice even when it is an expression rather than a column name.
void DataPage::ShowFieldMapping() {
  const TFieldMapping mapping = FieldMappingOf(tpl_);
  const std::string* chosen[] = {&mapping.Digits, &mapping.UpText, &mapping.DownText};
  for (int i = 0; i < 3; ++i) {
    QComboBox* box = field_boxes_[i];
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString());
    for (const TFieldColumn& column : records_.FieldColumns()) box->addItem(QStringFromGbk(column.Name));
    box->setEditText(QStringFromGbk(*chosen[i]));
  }
}

// A mapping is checked against the columns only when the list has named columns; otherwise it is
// only stored in the template. On failure the error is shown and the boxes are refilled from what
// the template holds.
void DataPage::FieldMappingEdited() {
  const TFieldMapping mapping{GbkFromQString(field_boxes_[0]->currentText()),
                              GbkFromQString(field_boxes_[1]->currentText()),
                              GbkFromQString(field_boxes_[2]->currentText())};
  const TFieldMapping stored = FieldMappingOf(tpl_);
  if (mapping.Digits == stored.Digits && mapping.UpText == stored.UpText && mapping.DownText == stored.DownText)
    return;
  try {
    if (!records_.FieldColumns().empty()) CheckFieldMapping(records_.FieldColumns(), mapping);
    SetFieldMapping(tpl_, mapping);
    if (!records_.FieldColumns().empty()) {
      records_.ApplyFieldMapping(mapping);
      // Applying the mapping changes the records outside any undo step, so the history is cleared.
      record_history_->clear();
    }
  } catch (const std::exception& error) {
    ShowFileError(error);
    ShowFieldMapping();
  }
}

// read may throw, and the unsaved flag is set only after the table was appended.
void DataPage::ImportTable(const std::function<TRecordTable()>& read) {
  try {
    TRecordTable table = read();
    records_.AppendTable(std::move(table), FieldMappingOf(tpl_));
    unsaved_ = true;
  } catch (const std::exception& error) {
    ShowFileError(error);
  }
}

void DataPage::btnImportDatabaseClick() {
  std::optional<TRecordTable> table = AskDatabase();
  if (!table) return;
  // The table is moved out inside the step, so the before-snapshot is taken while the list still
  // lacks the rows.
  AsRecordStep(QStringLiteral("从数据库导入"), [&] { ImportTable([&] { return std::move(*table); }); });
}

bool DataPage::HasUnsavedRecords() const { return unsaved_ && records_.RecordCount() > 0; }

// Typing cannot be undone, so the history is cleared to keep an undo from dropping the typed text.
void DataPage::CellEdited(int row, int /*column*/) {
  unsaved_ = true;
  record_history_->clear();
  ShowRecordCount();
  // There is always an empty row below the last filled one.
  if (row == records_.RowCount() - 1 && !records_.IsBlankRow(row)) model_->AppendRecord("", "", "");
}

void DataPage::ActionImportDataExecute() {
  const QString path = AskForFile(
      false, "OpenDialogData",
      // The dialog opens on the first filter: every kind of data file the import reads.
      {QStringLiteral("数据文件(*.txt *.csv *.xlsx *.xls)"), QStringLiteral("文本文件(*.TXT)"),
       QStringLiteral("CSV文件(*.CSV)"), QStringLiteral("Excel 工作簿(*.xlsx *.xls)"),
       QStringLiteral("所有文件 (*)")});
  if (path.isEmpty()) return;
  AsRecordStep(QStringLiteral("导入数据"), [&] { ImportFile(path); });
}

// The header checkbox decides whether a table's first row names its fields. Table sources go
// through the Qt table reader; other files are loaded as data files, which appends them to the
// list.
void DataPage::ImportFile(const QString& path) {
  TRecordSource source;
  source.File = LocalPath(path);
  source.Header = first_row_names_->isChecked();
  if (IsTableSource(source)) {
    ImportTable([&] {
      return ReadTableSource(source, [](const TRecordSource& s) { return ReadQtTableSource(s, ""); });
    });
    return;
  }
  try {
    records_.LoadDataFile(LocalPath(path));
    unsaved_ = true;  // appended to what was there: no one file holds the list
  } catch (const std::exception& error) {
    ShowFileError(error);
  }
}

void DataPage::ActionOutputDataExecute() { SaveRecords(); }

// All fields are saved only when the box is checked and the list has named columns; otherwise the
// plain data file is written. The unsaved flag is cleared only after a successful write.
bool DataPage::SaveRecords() {
  const QString path =
      AskForFile(true, "SaveDialogData", {QStringLiteral("文本文件(*.TXT)"), QStringLiteral("所有文件 (*)")});
  if (path.isEmpty()) return false;
  try {
    if (save_all_fields_->isChecked() && !records_.FieldColumns().empty())
      records_.SaveAllFields(LocalPath(path));
    else
      records_.SaveDataFile(LocalPath(path));
  } catch (const std::exception& error) {
    ShowFileError(error);
    return false;
  }
  unsaved_ = false;
  return true;
}

void DataPage::ActionRealEditExecute() {
  AsRecordStep(QStringLiteral("直接编辑数据"), [this] {
    // EditRecords is taken to report a change with true; only then is the list marked unsaved.
    if (TForm_DataEdit::EditRecords(records_, this)) unsaved_ = true;
  });
}

void DataPage::btnDeleteRowClick() {
  const int row = grid_->CurrentRow();
  // Only rows from 1 on are deleted; a current row of 0 or below returns at once.
  if (row < 1) return;
  AsRecordStep(QStringLiteral("删除当前行"), [this, row] {
    records_.DeleteRecordRow(row);
    unsaved_ = true;
    model_->Reload();
    // The same row stays current, capped at the last row: deleting row 4 of 5 rows leaves 4 rows,
    // so row min(4, 3) = 3 is selected. Cell (1, 1) is the fallback when that selection fails.
    if (!grid_->SelectCell(1, std::min(row, records_.RowCount() - 1))) grid_->SelectCell(1, 1);
    ShowRecordCount();
  });
}

void DataPage::btnClearDataClick() {
  QMessageBox question(QMessageBox::Question, QStringLiteral("清除提示"),
                       QStringLiteral("确实要清除以上所有数据吗？"), QMessageBox::Yes | QMessageBox::No,
                       this);
  question.setObjectName("ClearQuestion");
  // No is the default button, so pressing Enter keeps the data.
  question.setDefaultButton(QMessageBox::No);
  if (question.exec() != QMessageBox::Yes) return;
  AsRecordStep(QStringLiteral("清除存储区"), [this] {
    records_.ClearRecords();
    // An empty list has nothing left to save, so the unsaved flag is cleared.
    unsaved_ = false;
    RecordsChanged();
  });
}

// Each state holds a full copy of the list, which is why kRecordUndoLimit keeps the history short.
// The restore lambda sets the flag and the list together, so undo and redo bring back both as they
// were.
void DataPage::AsRecordStep(const QString& text, const std::function<void()>& command) {
  RecordState before{records_.TakeSnapshot(), unsaved_};
  command();
  RecordState after{records_.TakeSnapshot(), unsaved_};
  if (after == before) return;
  record_history_->push(new SnapshotStep<RecordState>(text, std::move(before), std::move(after),
                                                      [this](const RecordState& state) {
                                                        unsaved_ = state.Unsaved;
                                                        records_.Restore(state.List);
                                                      }));
}

// Every dialog gets "txt" as its default suffix and opens in the folder of the last chosen file.
QString DataPage::AskForFile(bool save, const char* name, const QStringList& filters) {
  const QString path =
      ChooseFile({save, QString::fromLatin1(name), filters, QStringLiteral("txt"), last_directory_});
  if (!path.isEmpty()) last_directory_ = QFileInfo(path).absolutePath();
  return path;
}

void DataPage::ShowFileError(const std::exception& error) {
  // The message is taken to be GBK text and is converted before it is shown.
  QMessageBox::warning(this, QStringLiteral("提示"), QStringFromGbk(error.what()));
}

}  // namespace tagpress
