// The data page with records of named fields: workbooks imported with
// "首行为字段名", the fields as extra columns, the mapping boxes, the
// database window's rows, "保存全部字段".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "data/qt/db_source.h"
#include "data/record_list.h"
#include "data/ui/data_page.h"
#include "data/ui/database_import_dialog.h"
#include "data/ui/record_grid.h"
#include "data/ui/record_grid_model.h"
#include "platform/text_codec.h"
#include "template/barcode_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_application.h"

namespace tagpress {
namespace {

class DataPageFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::EnsureWidgetApplication();
    page = std::make_unique<DataPage>(records, tpl);
    page->show();
  }

  // A SQLite file of three goods, made by sqlite3.
  std::string ShopDatabase() {
    const std::string file = dir.File("shop.db");
    const std::string command = "sqlite3 '" + file +
                                "' \"CREATE TABLE g (code TEXT, name TEXT, price REAL, shop TEXT);"
                                " INSERT INTO g VALUES ('6901234567892', 'Green Tea 500g', 12.5, 'A'),"
                                " ('6920000000018', '苹果', 3, 'B');\"";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    return file;
  }

  static TRecordTable Rows(const std::string& db) {
    return ReadDatabaseTable("sqlite:" + db, "SELECT * FROM g", "");
  }

  QAbstractItemModel& Model() { return *page->sgData()->model(); }
  QString Header(int column) { return Model().headerData(column, Qt::Horizontal).toString(); }
  QString At(int row, int column) { return Model().index(row, column).data().toString(); }
  QComboBox* Box(const char* name) { return page->findChild<QComboBox*>(name); }

  testing::TempDir dir;
  TBarcodeFile tpl;
  TLabelRecordList records;
  std::unique_ptr<DataPage> page;
};

TEST_F(DataPageFieldsTest, DatabaseRowsShowTheirFieldsAsExtraColumns) {
  const std::string db = ShopDatabase();
  page->AskDatabase = [&]() -> std::optional<TRecordTable> { return Rows(db); };
  page->findChild<QPushButton*>("btnImportDatabase")->click();
  ASSERT_EQ(records.RecordCount(), 2);
  EXPECT_EQ(Model().columnCount(), 3 + 4);
  EXPECT_EQ(Header(3), "code");
  EXPECT_EQ(Header(6), "shop");
  EXPECT_EQ(At(1, 4), "苹果");
  EXPECT_EQ(At(0, 1), "\"Green Tea 500g\"");
  // The fields are shown as read; only the three texts are edited.
  EXPECT_FALSE(Model().flags(Model().index(0, 4)) & Qt::ItemIsEditable);
  EXPECT_TRUE(Model().flags(Model().index(0, 1)) & Qt::ItemIsEditable);

  // The mapping boxes offer the columns; a choice goes into the template
  // and rewrites the texts.
  QComboBox* down = Box("cbbFieldDownText");
  ASSERT_NE(down, nullptr);
  EXPECT_GE(down->findText("shop"), 0);
  down->setEditText("shop");
  emit down->lineEdit()->editingFinished();
  EXPECT_EQ(tpl.FieldDownText(), "shop");
  EXPECT_EQ(At(1, 2), "B");
  // A name that is no column is refused, and nothing changes.
  bool told = false;
  test_support::AnswerNextModal([&](QWidget* modal) {
    told = true;
    modal->close();
  });
  down->setEditText("nothing");
  emit down->lineEdit()->editingFinished();
  EXPECT_TRUE(told);
  EXPECT_EQ(tpl.FieldDownText(), "shop");
  EXPECT_EQ(At(1, 2), "B");
}

TEST_F(DataPageFieldsTest, SavesAllFieldsWhenAsked) {
  const std::string db = ShopDatabase();
  page->AskDatabase = [&]() -> std::optional<TRecordTable> { return Rows(db); };
  page->findChild<QPushButton*>("btnImportDatabase")->click();
  const std::string three = dir.File("three.csv"), all = dir.File("all.csv");
  page->ChooseFile = [&](const FileDialogRequest&) { return QString::fromStdString(three); };
  page->SaveRecords();
  page->findChild<QCheckBox*>("cbSaveAllFields")->setChecked(true);
  page->ChooseFile = [&](const FileDialogRequest&) { return QString::fromStdString(all); };
  page->SaveRecords();
  // The upper text is the line list "Green Tea 500g" (one line), quoted once more in its field.
  EXPECT_EQ(testing::TempDir::Read(three).substr(0, 40), "6901234567892,\"\"\"Green Tea 500g\"\"\",12.5\r");
  EXPECT_EQ(GbkToUtf8(testing::TempDir::Read(all)),
            "code,name,price,shop\r\n6901234567892,\"Green Tea 500g\",12.5,A\r\n6920000000018,苹果,3,B\r\n");
}

TEST_F(DataPageFieldsTest, WorkbookImportReadsTheFirstRowAsNamesWhenAsked) {
  // Written by openpyxl.
  const std::string file = dir.File("goods.xlsx");
  const std::string command = "/usr/bin/python3 -c \"import openpyxl; wb = openpyxl.Workbook(); ws = wb.active; "
                              "ws.append(['条码', '名称', '价格']); ws.append([6901234567892, 'Green Tea 500g', 12.5]); "
                              "ws['C2'].number_format = '0.00'; wb.save('" + file + "')\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  page->ChooseFile = [&](const FileDialogRequest&) { return QString::fromStdString(file); };
  page->findChild<QCheckBox*>("cbFirstRowNames")->setChecked(true);
  page->ActionImportDataExecute();
  ASSERT_EQ(records.RecordCount(), 1);
  EXPECT_EQ(Header(3), "条码");
  EXPECT_EQ(At(0, 0), "6901234567892");
  EXPECT_EQ(At(0, 2), "12.50");
}

}  // namespace
}  // namespace tagpress
