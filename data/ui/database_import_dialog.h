#pragma once
// The window "从数据库导入": a connection address, a query, the password
// (asked here or taken from TAGPRESS_DB_PASSWORD, never kept), a preview of
// the query's first rows, and the import with progress and cancel.

#include <QDialog>
#include <optional>

#include "data/record_table.h"

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace tagpress {

class TDatabaseImportDialog : public QDialog {
  Q_OBJECT

 public:
  // How many rows the preview shows.
  static constexpr int kPreviewRows = 20;

  explicit TDatabaseImportDialog(QWidget* parent = nullptr);

  // Shows the first rows of the query (the driver's message when it fails).
  void Preview();
  // Reads the whole query with a progress window; nothing when it failed or
  // was cancelled (the reason was shown).
  std::optional<TRecordTable> ReadAll();

  // Shows a failure; tests answer through it instead of a message box.
  std::function<void(const QString&)> ShowError;

 private:
  QLineEdit* url_;
  QPlainTextEdit* query_;
  QLineEdit* password_;
  QTableWidget* preview_;
};

}  // namespace tagpress
