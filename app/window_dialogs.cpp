/*
 * Runs the window's modal dialogs using Qt's own widgets, and converts between the program's font
 * and colour types and Qt's. MakeTemplateFileDialog builds the template dialog, and
 * RunTemplateDialog runs it and deletes it. The message helpers reduce Qt's button results to
 * Answer. The font and colour choosers return nullopt when the user cancels.
 */
#include "app/window_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <memory>

#include "platform/qt/qt_text.h"

namespace tagpress {

namespace {

std::optional<QString> RunTemplateDialog(QWidget* parent, const QString& folder, TemplateDialogMode mode) {
  // The unique_ptr deletes the dialog on return, even though `parent` also owns it; Qt removes a
  // deleted child from its parent.
  std::unique_ptr<QFileDialog> dialog(MakeTemplateFileDialog(parent, folder, mode));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().front();
}

}  // namespace

QFileDialog* MakeTemplateFileDialog(QWidget* parent, const QString& folder, TemplateDialogMode mode) {
  auto* dialog = new QFileDialog(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setDirectory(folder);
  dialog->setNameFilters(
      {QStringLiteral("条码批量打印文件(*.BCF) (*.bcf *.BCF)"), QStringLiteral("所有文件 (*)")});
  // A name typed without a suffix in the save dialog gets .bcf appended.
  dialog->setDefaultSuffix(QStringLiteral("bcf"));
  if (mode == TemplateDialogMode::Open) {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Open mode accepts only an existing file; save mode accepts any name.
    dialog->setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
  }
  return dialog;
}

std::optional<QString> QtWindowDialogs::OpenTemplate(QWidget* parent, const QString& folder) {
  return RunTemplateDialog(parent, folder, TemplateDialogMode::Open);
}

std::optional<QString> QtWindowDialogs::SaveTemplate(QWidget* parent, const QString& folder) {
  return RunTemplateDialog(parent, folder, TemplateDialogMode::Save);
}

void QtWindowDialogs::Information(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::information(parent, caption, text);
}

Answer QtWindowDialogs::AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
  // Yes is the default button. Any other result, including closing the box, counts as No.
  return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
                 QMessageBox::Yes
             ? Answer::Yes
             : Answer::No;
}

Answer QtWindowDialogs::AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) {
  switch (QMessageBox::question(parent, caption, text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    // Cancel, and any other result such as closing the box, ends here.
    default:
      return Answer::Cancel;
  }
}

void QtWindowDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QStringLiteral("错误"), text);
}

std::optional<TFont> QtWindowDialogs::ChooseFont(QWidget* parent, const TFont& font) {
  bool ok = false;
  // Qt's own dialogs, in the program's language (a desktop's may not be).
  const QFont chosen = QFontDialog::getFont(&ok, QFontFromTFont(font), parent, QString(),
                                            QFontDialog::DontUseNativeDialog);
  // ok is false when the user cancels; nothing is returned then.
  if (!ok) return std::nullopt;
  return TFontFromQFont(chosen, font);
}

std::optional<TColor> QtWindowDialogs::ChooseColor(QWidget* parent, TColor color) {
  const QColor chosen =
      QColorDialog::getColor(QColorFromTColor(color), parent, QString(), QColorDialog::DontUseNativeDialog);
  if (!chosen.isValid()) return std::nullopt;
  return TColorFromQColor(chosen);
}

QFont QFontFromTFont(const TFont& font) {
  QFont result(QStringFromGbk(font.Name));
  // A size of 0 or less falls back to 9 points, because QFont ignores point sizes that are not
  // positive.
  result.setPointSize(font.Size() > 0 ? font.Size() : 9);
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  result.setStrikeOut(font.StrikeOut);
  return result;
}

TFont TFontFromQFont(const QFont& font, const TFont& base) {
  // Starts from base, so any fields a QFont does not hold keep their values. A font without a
  // point size (pointSize() is -1) also keeps base's size.
  TFont result = base;
  result.Name = GbkFromQString(font.family());
  if (font.pointSize() > 0) result.SetSize(font.pointSize());
  result.Bold = font.bold();
  result.Italic = font.italic();
  result.Underline = font.underline();
  result.StrikeOut = font.strikeOut();
  return result;
}

// Alpha is not carried in either direction: the QColor is opaque, and TColorFromQColor reads only
// red, green and blue.
QColor QColorFromTColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

TColor TColorFromQColor(const QColor& color) { return MakeColor(color.red(), color.green(), color.blue()); }

}  // namespace tagpress
