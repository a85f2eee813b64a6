/*
 * Moves values between Qt controls and template keys, choosing the conversion by the control's
 * concrete class. The write, read and connect functions all test the classes in the same order and
 * act on the first match. Because qobject_cast also matches subclasses, that order decides which
 * branch a control takes whenever one tested class derives from another. Tags are an integer
 * property on each control, and callers use them to find a control's binding in their table.
 */
#include "app/control_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVariant>

#include "app/color_combo.h"
#include "app/mm_edit.h"
#include "platform/qt/qt_text.h"
#include "template/key_ranges.h"
#include "template/line_list.h"
#include "template/template_keys.h"

namespace tagpress {

namespace {

// Keys of byte or word type are cut to their width, so 300 becomes 44 for a byte key and -1
// becomes 255. Keys not in the table are written unmasked.
void WriteIntKey(TBarcodeFile& store, std::string_view key, int value) {
  const TemplateKey* entry = FindTemplateKey(key);
  if (entry && entry->type == KeyType::Byte) value &= 0xFF;
  if (entry && entry->type == KeyType::Word) value &= 0xFFFF;
  store.WriteInt(key, value);
}

// Memo lines; a final line break does not start another line.
LineList MemoLines(const QPlainTextEdit& memo) {
  QString text = memo.toPlainText();
  // Only one final break is dropped: "a\nb\n" gives "a","b", "a\n\n" gives "a","", and "" or "\n"
  // gives no lines.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  LineList lines;
  if (text.isEmpty()) return lines;
  // Each line is converted to GBK on its own.
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(GbkFromQString(line));
  return lines;
}

// Joined with '\n' and no final break, so MemoLines reads the same lines back.
QString MemoText(const std::string& line_list) {
  QStringList lines;
  for (const std::string& line : LineListToLines(line_list)) lines << QStringFromGbk(line);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// A key without a range leaves the control's limits as they were, and other control types are
// ignored. The real-valued range is truncated to int for a spin box.
void LimitToKeyRange(QWidget& control, std::string_view key) {
  const KeyRange* range = FindKeyRange(key);
  if (!range) return;
  if (auto* mm = qobject_cast<MmEdit*>(&control)) {
    mm->setRange(range->minimum, range->maximum);
  } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
    spin->setRange(static_cast<int>(range->minimum), static_cast<int>(range->maximum));
  }
}

// A control without the property reads as 0.
int TagOf(const QObject& control) { return control.property("Tag").toInt(); }

void SetTag(QObject& control, int tag) { control.setProperty("Tag", tag); }

void NameControl(QWidget& control, const char* name, int tag, const char* hint) {
  control.setObjectName(QString::fromUtf8(name));
  // Tag 0 is not stored, and TagOf reads a missing property as 0 anyway.
  if (tag != 0) SetTag(control, tag);
  if (hint && *hint) {
    control.setToolTip(QString::fromUtf8(hint));
    control.setStatusTip(QString::fromUtf8(hint));
  }
}

void WriteControlToKey(QWidget& control, TBarcodeFile& store, const ControlBinding& b) {
  if (auto* mm = qobject_cast<MmEdit*>(&control)) {
    mm->CommitText();
    store.WriteReal(b.Key, mm->value());
  } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
    WriteIntKey(store, b.Key, spin->value());
  } else if (auto* color = qobject_cast<ColorCombo*>(&control)) {
    store.WriteInt(b.Key, color->Value());
  } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
    // The list index is the key's value, so the item order is the key's numbering. An empty choice
    // (-1) becomes 255 for a byte key.
    WriteIntKey(store, b.Key, list->currentIndex());
  } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
    // Comparing with Inverted flips the value for inverted boxes: checked with Inverted writes
    // false.
    store.WriteBool(b.Key, check->isChecked() != b.Inverted);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    store.WriteText(b.Key, GbkFromQString(edit->text()));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) {
    store.WriteText(b.Key, LinesToLineList(MemoLines(*memo)));
  }
}

void ReadKeyIntoControl(const TBarcodeFile& store, QWidget& control, const ControlBinding& b) {
  // Limits come first so that setValue clamps a stored value outside the key's range.
  LimitToKeyRange(control, b.Key);
  if (auto* mm = qobject_cast<MmEdit*>(&control)) {
    mm->setValue(store.ReadReal(b.Key));
  } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
    spin->setValue(store.ReadInt(b.Key));
  } else if (auto* color = qobject_cast<ColorCombo*>(&control)) {
    color->SetValue(store.ReadInt(b.Key));
  } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
    const int index = store.ReadInt(b.Key);
    // A stored index outside the list clears the selection rather than picking an item.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
  } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
    check->setChecked(store.ReadBool(b.Key) != b.Inverted);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    edit->setText(QStringFromGbk(store.ReadText(b.Key)));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) {
    memo->setPlainText(MemoText(store.ReadText(b.Key)));
  }
}

// The connection is tied to `context`: Qt drops it when that object is destroyed.
void ConnectChange(QWidget& control, QObject& context, const std::function<void()>& changed,
                   const std::function<std::optional<TColor>(TColor)>& choose_color) {
  if (auto* mm = qobject_cast<MmEdit*>(&control)) {
    QObject::connect(mm, &MmEdit::valueChanged, &context, changed);
  } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
    QObject::connect(spin, &QSpinBox::valueChanged, &context, changed);
  } else if (auto* color = qobject_cast<ColorCombo*>(&control)) {
    // The chooser is handed over before the change connection is made.
    color->SetColorChooser(choose_color);
    QObject::connect(color, &ColorCombo::ValueChanged, &context, changed);
  } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
    QObject::connect(list, &QComboBox::currentIndexChanged, &context, changed);
  } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
    QObject::connect(check, &QCheckBox::toggled, &context, changed);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    QObject::connect(edit, &QLineEdit::textChanged, &context, changed);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, &context, changed);
  }
}

}  // namespace tagpress
