// Qt's own dialogs and standard buttons speak Chinese once the program's
// translations are installed, whatever the system's language.
#include "app/qt_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTranslator>
#include <memory>

namespace tagpress {
namespace {

TEST(QtTranslationsTest, StandardButtonsAndFileDialogAreChinese) {
  QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr);

  QMessageBox box(QMessageBox::Question, QStringLiteral("保存"), QStringLiteral("文件已经被修改，是否保存？"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* name_label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  ASSERT_NE(name_label, nullptr);
  EXPECT_EQ(name_label->text(), QStringLiteral("文件名称(&N)："));
  auto* type_label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
  ASSERT_NE(type_label, nullptr);
  EXPECT_EQ(type_label->text(), QStringLiteral("文件类型："));

  // The other window tests see Qt's texts as they were.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace
}  // namespace tagpress
