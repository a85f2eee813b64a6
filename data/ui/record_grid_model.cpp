/*
 * Serves the record list to Qt views through a snapshot of its row and field counts. The
 * constructor and Reload take the counts, AppendRecord grows them with an insert notice, and every
 * reader checks indices against the list itself before reading. Text columns map to list cells and
 * are editable through setData, which writes the list and emits CellEdited. Field columns read the
 * record's field values and are read-only. All text crosses between GBK and QString here.
 */
#include "data/ui/record_grid_model.h"

#include "data/record_list.h"
#include "platform/qt/qt_text.h"

namespace tagpress {

// RowCount() includes the header row, so a list with a header and three records gives rows_ = 3.
TRecordGridModel::TRecordGridModel(TLabelRecordList& records, QObject* parent)
    : QAbstractTableModel(parent),
      records_(records),
      rows_(records.RowCount() - 1),
      fields_(static_cast<int>(records.FieldColumns().size())) {}

// The text columns come first, so view column kColumns - 1 + k shows field k. Any column before
// the fields, or at or past fields_, gives -1.
int TRecordGridModel::FieldOfColumn(int view_column) const {
  const int field = view_column - (TLabelRecordList::kColumns - 1);
  return field >= 0 && field < fields_ ? field : -1;
}

// A reset rather than insert or remove notices, since the list may have changed anywhere. The
// counts are taken between begin and end, so the views read the new shape.
void TRecordGridModel::Reload() {
  beginResetModel();
  rows_ = records_.RowCount() - 1;
  fields_ = static_cast<int>(records_.FieldColumns().size());
  endResetModel();
}

void TRecordGridModel::AppendRecord(const std::string& digits, const std::string& upper,
                                    const std::string& lower) {
  // When the list already grew without notice, a one-row insert notice would disagree with the
  // count the views then see, so the model resets instead.
  if (rows_ != records_.RowCount() - 1) {
    records_.AppendRecord(digits, upper, lower);
    Reload();
    return;
  }
  // The new view row is the old count. With 3 records shown, the append inserts view row 3, which
  // is list row 4.
  beginInsertRows(QModelIndex(), rows_, rows_);
  records_.AppendRecord(digits, upper, lower);
  rows_ = records_.RowCount() - 1;
  endInsertRows();
}

int TRecordGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TRecordGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : TLabelRecordList::kColumns - 1 + fields_;
}

QVariant TRecordGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int row = ListRow(index.row());
  // The row is checked against the list, not rows_, so a list that shrank without notice yields an
  // empty value instead of a read past its end.
  if (!index.isValid() || row >= records_.RowCount()) return {};
  if (const int field = FieldOfColumn(index.column()); field >= 0) {
    const TFieldValues& values = records_.FieldValues(row);
    // A record with fewer field values than there are field columns shows empty cells for the
    // rest.
    return field < static_cast<int>(values.size()) ? QStringFromGbk(values[field]) : QString();
  }
  // Text column j reads list column j + 1, past the number column.
  return QStringFromGbk(records_.Cell(index.column() + 1, row));
}

bool TRecordGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int row = ListRow(index.row());
  // Field columns refuse edits, as flags() also marks them.
  if (role != Qt::EditRole || !index.isValid() || row >= records_.RowCount() || FieldOfColumn(index.column()) >= 0)
    return false;
  const std::string text = GbkFromQString(value.toString());
  const int column = index.column() + 1;
  // The same text changes nothing and sends no dataChanged, but CellEdited still fires, so
  // listeners hear of every committed edit.
  if (records_.Cell(column, row) != text) {
    records_.SetCell(column, row, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  }
  emit CellEdited(row, column);
  return true;
}

QVariant TRecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    if (const int field = FieldOfColumn(section); field >= 0)
      return field < static_cast<int>(records_.FieldColumns().size())
                 ? QStringFromGbk(records_.FieldColumns()[field].Name)
                 : QString();
    if (section < 0 || section + 1 >= TLabelRecordList::kColumns) return {};
    // The text columns' headers come from the list's header row 0.
    return QStringFromGbk(records_.Cell(section + 1, 0));
  }
  const int row = ListRow(section);
  if (section < 0 || row >= records_.RowCount()) return {};
  // The vertical header is the list's number column of that row.
  return QStringFromGbk(records_.Cell(0, row));
}

Qt::ItemFlags TRecordGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The named fields are shown as they came; the three texts are edited.
  if (FieldOfColumn(index.column()) >= 0) return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

}  // namespace tagpress
