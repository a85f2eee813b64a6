// The data page's history: its commands on the list undone and redone.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "data/record_list.h"
#include "data/ui/data_edit_form.h"
#include "data/ui/data_page.h"
#include "data/ui/record_grid.h"
#include "template/barcode_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_application.h"

namespace tagpress {
namespace {

using test_support::AnswerNextModal;
using testing::TempDir;

// Builds and shows a DataPage over the fixture's own record list and template, so the tests can
// drive the page through its widgets and read the list directly. page is declared last, so it is
// built after records and tpl, from which it is made, and it is destroyed before them.
class DataPageUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::EnsureWidgetApplication();
    page = std::make_unique<DataPage>(records, tpl);
    page->resize(800, 600);
    page->show();
  }

  // The list cell for cell, with the rows' fields and the table's columns.
  TLabelRecordList::Snapshot State() const { return records.TakeSnapshot(); }

  TempDir dir;
  TBarcodeFile tpl;
  TLabelRecordList records;
  std::unique_ptr<DataPage> page;
};

// Each case starts from the same three rows and an empty history and runs one command. The command
// must make exactly one step; undo must bring back the before snapshot and redo the after one.
TEST_F(DataPageUndoTest, DeleteClearImportAndDirectEditAreUndoneAndRedone) {
  const std::string csv = dir.Write("more.csv", "7,x,y\r\n8,\"p q\",r\r\n");
  // The import case's file dialog answers with the CSV written above, which adds two more rows.
  page->ChooseFile = [&](const FileDialogRequest&) { return QString::fromStdString(csv); };
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const Case kCases[] = {
      {"delete the current row",
       [&] {
         // The delete button acts on the selected cell, so a cell is chosen first. Inside a
         // lambda, ASSERT_TRUE returns only from that lambda.
         ASSERT_TRUE(page->sgData()->SelectCell(1, 2));
         page->findChild<QPushButton*>("btnDeleteRow")->click();
       }},
      {"clear",
       [&] {
         // The callback receives the next modal dialog, the clear's confirmation, and presses Yes
         // so that the clear goes ahead.
         AnswerNextModal([](QWidget* modal) {
           static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
         });
         page->btnClearDataClick();
       }},
      {"import a data file", [&] { page->ActionImportDataExecute(); }},
      {"direct edit",
       [&] {
         AnswerNextModal([](QWidget* modal) {
           // The edit form's text is replaced with one line, and OK applies it to the list.
           auto* form = static_cast<TForm_DataEdit*>(modal);
           form->memData()->setPlainText(QStringLiteral("9,甲,乙"));
           form->findChild<QPushButton*>("btnOK")->click();
         });
         page->ActionRealEditExecute();
       }},
  };
  QUndoStack& history = page->RecordHistory();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The list and the history are reset for each case, so count() == 1 counts only this case's
    // command.
    records.ClearRecords();
    records.LinesToRecords({"1,a,b", "2,c,d", "3,e,f"});
    history.clear();
    const TLabelRecordList::Snapshot before = State();
    c.command();
    const TLabelRecordList::Snapshot after = State();
    ASSERT_FALSE(after == before);
    ASSERT_EQ(history.count(), 1);
    history.undo();
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(records.RecordCount(), 3);
    history.redo();
    EXPECT_TRUE(State() == after);
    // A second undo after the redo shows that redo leaves a step that can be undone again.
    history.undo();
    EXPECT_TRUE(State() == before);
    // The grid shows the list as it is again.
    EXPECT_EQ(page->sgData()->model()->rowCount(), records.RowCount() - 1);
  }
}

// A cancelled import and a clear answered with No leave the list as it was, so neither may push a
// step.
TEST_F(DataPageUndoTest, ACommandThatChangesNothingIsNoStep) {
  records.LinesToRecords({"1"});
  page->ChooseFile = [](const FileDialogRequest&) { return QString(); };  // cancelled
  page->ActionImportDataExecute();
  AnswerNextModal([](QWidget* modal) { static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click(); });
  page->btnClearDataClick();
  EXPECT_EQ(page->RecordHistory().count(), 0);
}

TEST_F(DataPageUndoTest, TypingIntoTheGridStartsTheHistoryAfresh) {
  records.LinesToRecords({"1", "2"});
  ASSERT_TRUE(page->sgData()->SelectCell(1, 2));
  page->findChild<QPushButton*>("btnDeleteRow")->click();
  ASSERT_EQ(page->RecordHistory().count(), 1);
  // A different cell from the deleted one is chosen, and its line editor is fetched as the grid's
  // index widget.
  ASSERT_TRUE(page->sgData()->SelectCell(2, 1));
  auto* editor = qobject_cast<QLineEdit*>(page->sgData()->indexWidget(page->sgData()->currentIndex()));
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "typed");
  // An undo of the delete would drop what was typed since.
  EXPECT_EQ(page->RecordHistory().count(), 0);
  // The typed text reaches the list at the cell chosen before typing.
  EXPECT_EQ(records.Cell(2, 1), "typed");
}

}  // namespace
}  // namespace tagpress
