/*
 * Provides a dialog that asks for a database address, a query and a password, shows up to
 * kPreviewRows rows on request, and reads every row when the caller asks. Preview and ReadAll pass
 * the same three fields to ReadDatabaseTable. ReadAll adds a progress window that can cancel the
 * read. The address and query are remembered in function-local statics for later dialogs in the
 * same run, and the password field may be prefilled from an environment variable. Accepting only
 * closes the dialog; the caller must call ReadAll after exec.
 */
#include "data/ui/database_import_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "data/qt/db_source.h"
#include "platform/qt/qt_text.h"

namespace tagpress {

namespace {

// The address and query of the last import in this session; the password is
// never kept.
QString& LastUrl() {
  // A function-local static lives until the program exits and is shared by every dialog.
  static QString url;
  return url;
}
QString& LastQuery() {
  static QString query;
  return query;
}

}  // namespace

TDatabaseImportDialog::TDatabaseImportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("DatabaseImportDialog");
  setWindowTitle(QStringLiteral("从数据库导入"));
  // Replaceable, so errors can be caught without a message box.
  ShowError = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("提示"), text); };
  url_ = new QLineEdit(LastUrl(), this);
  url_->setObjectName("edtDbUrl");
  url_->setPlaceholderText(QStringLiteral("sqlite:路径、postgresql://用户@主机[:端口]/数据库、mysql://…、odbc:数据源"));
  query_ = new QPlainTextEdit(LastQuery(), this);
  query_->setObjectName("edtDbQuery");
  password_ = new QLineEdit(this);
  password_->setObjectName("edtDbPassword");
  password_->setEchoMode(QLineEdit::Password);
  // Filled only when the variable is set; the text is read as UTF-8.
  if (const char* password = std::getenv(kDatabasePasswordVariable)) password_->setText(QString::fromUtf8(password));
  preview_ = new QTableWidget(this);
  preview_->setObjectName("gridDbPreview");
  // The preview is read-only: its rows are never imported.
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* preview = new QPushButton(QStringLiteral("预览(&P)"), this);
  preview->setObjectName("btnDbPreview");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("导入(&I)"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("连接地址："), url_);
  form->addRow(QStringLiteral("查询语句："), query_);
  form->addRow(QStringLiteral("密码："), password_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(preview);
  layout->addWidget(preview_, 1);
  layout->addWidget(buttons);
  connect(preview, &QPushButton::clicked, this, &TDatabaseImportDialog::Preview);
  // Accepting only closes the dialog; DataPage::AskDatabase then calls ReadAll.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(640, 480);
}

void TDatabaseImportDialog::Preview() {
  // Cleared first, so a failed query leaves an empty preview instead of stale rows.
  preview_->clear();
  try {
    const TRecordTable table = ReadDatabaseTable(url_->text().toStdString(), query_->toPlainText().toStdString(),
                                                 password_->text().toStdString(), {}, kPreviewRows);
    preview_->setColumnCount(static_cast<int>(table.Columns.size()));
    preview_->setRowCount(static_cast<int>(table.Rows.size()));
    QStringList names;
    for (const TFieldColumn& column : table.Columns) names << QStringFromGbk(column.Name);
    preview_->setHorizontalHeaderLabels(names);
    // A row shorter than the column count leaves its last cells empty.
    for (int r = 0; r < static_cast<int>(table.Rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(table.Rows[r].size()); ++c)
        preview_->setItem(r, c, new QTableWidgetItem(QStringFromGbk(table.Rows[r][c])));
  } catch (const std::exception& error) {
    ShowError(QStringFromGbk(error.what()));
  }
}

std::optional<TRecordTable> TDatabaseImportDialog::ReadAll() {
  // Stored before reading, so the address and query are kept even when the read fails.
  LastUrl() = url_->text();
  LastQuery() = query_->toPlainText();
  // A 0 to 0 range shows a busy indicator. A minimum duration of 0 shows it at once, and window
  // modality blocks the dialog below.
  QProgressDialog progress(QStringLiteral("正在读取数据……"), QStringLiteral("取消"), 0, 0, this);
  progress.setObjectName("DbProgress");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  try {
    return ReadDatabaseTable(url_->text().toStdString(), query_->toPlainText().toStdString(),
                             password_->text().toStdString(), [&](long long rows) {
                               progress.setLabelText(QStringLiteral("已读取 %1 行……").arg(rows));
                               // processEvents lets the window repaint and register a click on
                               // Cancel. The return value tells the reader whether to go on; it
                               // turns false once Cancel was pressed.
                               QApplication::processEvents();
                               return !progress.wasCanceled();
                             });
  } catch (const std::exception& error) {
    ShowError(QStringFromGbk(error.what()));
    return std::nullopt;
  }
}

}  // namespace tagpress
