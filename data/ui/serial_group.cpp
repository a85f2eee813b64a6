/*
 * Builds the serial-number group box and binds it both ways to a TSerialGenerator. Each edit of a
 * field goes straight to the matching generator setter. The generator's OnFieldsChanged callback
 * calls ShowFields, which writes the generator's values back into the widgets with their signals
 * blocked, so the write-back never echoes into the setters. The button runs a generation, relays
 * its progress text and announces new records. The destructor clears the callback, so the
 * generator cannot call into a destroyed group.
 */
#include "data/ui/serial_group.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "platform/qt/qt_text.h"

namespace tagpress {

namespace {

QSpinBox* NewSpinBox(const char* name, int minimum, int maximum, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(minimum, maximum);
  return box;
}

void SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third. For
// example, 0x0000FF gives pure red.
QColor ColorOf(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

SerialGroup::SerialGroup(TSerialGenerator& generator, QWidget* parent)
    : QGroupBox(QStringLiteral("产生流水码"), parent), generator_(generator) {
  setObjectName("gbSerial");

  edtLSHStart = new QLineEdit(this);
  edtLSHStart->setObjectName("edtLSHStart");
  SetHint(edtLSHStart, QStringLiteral("用于产生序列号的开始号码"));
  // Begin and end start with the range 1 to 1; ShowFields widens their maximum to the generator's
  // RangeMaximum.
  edtLSHBegin = NewSpinBox("edtLSHBegin", 1, 1, this);
  edtLSHEnd = NewSpinBox("edtLSHEnd", 1, 1, this);
  // The increment may be negative or zero, so its box accepts the whole int range.
  edtLSHInc = NewSpinBox("edtLSHInc", INT_MIN, INT_MAX, this);
  SetHint(edtLSHInc, QStringLiteral("产生序列号时的递增量"));
  edtLSHSum = NewSpinBox("edtLSHSum", 1, INT_MAX, this);
  edtLSHSum->setSingleStep(10);  // page keys step ten times as far: 100
  SetHint(edtLSHSum, QStringLiteral("本次产生的序列号数量"));
  // The repeat count is bounded by the generator's kMaxRepeat.
  edtLSHTimes = NewSpinBox("edtLSHTimes", 1, TSerialGenerator::kMaxRepeat, this);
  SetHint(edtLSHTimes, QStringLiteral("单个流水码重复的次数，最少1次"));
  LabelIncText = new QLabel(this);
  LabelIncText->setObjectName("LabelIncText");
  btnProduct = new QPushButton(QStringLiteral("立即产生(&P)"), this);
  btnProduct->setObjectName("btnProduct");

  auto* rows = new QVBoxLayout(this);
  auto* first = new QHBoxLayout;
  first->addWidget(new QLabel(QStringLiteral("起始号："), this));
  first->addWidget(edtLSHStart, 1);
  first->addWidget(new QLabel(QStringLiteral("增减范围：从第"), this));
  first->addWidget(edtLSHBegin);
  first->addWidget(new QLabel(QStringLiteral("位至第"), this));
  first->addWidget(edtLSHEnd);
  first->addWidget(new QLabel(QStringLiteral("位 →"), this));
  first->addWidget(LabelIncText, 1);
  rows->addLayout(first);
  auto* second = new QHBoxLayout;
  second->addWidget(new QLabel(QStringLiteral("增减量："), this));
  second->addWidget(edtLSHInc);
  second->addWidget(new QLabel(QStringLiteral("产生量："), this));
  second->addWidget(edtLSHSum);
  second->addWidget(new QLabel(QStringLiteral("重复次数："), this));
  second->addWidget(edtLSHTimes);
  second->addStretch(1);
  second->addWidget(btnProduct);
  rows->addLayout(second);
  auto* note = new QLabel(
      QStringLiteral("例如：起始号为[ABC1234567DF]，那么增减范围从第4位到第10位就可以产生流水号了！"), this);
  note->setObjectName("lblSerialNote");
  rows->addWidget(note);

  // Each field hands its value to the generator as it changes. The generator's report back through
  // OnFieldsChanged reaches the widgets only with signals blocked, so no loop forms.
  connect(edtLSHStart, &QLineEdit::textChanged, this,
          [this](const QString& text) { generator_.SetStart(GbkFromQString(text)); });
  connect(edtLSHBegin, &QSpinBox::valueChanged, this, [this](int value) { generator_.SetBegin(value); });
  connect(edtLSHEnd, &QSpinBox::valueChanged, this, [this](int value) { generator_.SetEnd(value); });
  connect(edtLSHInc, &QSpinBox::valueChanged, this, [this](int value) { generator_.SetInc(value); });
  connect(edtLSHSum, &QSpinBox::valueChanged, this, [this](int value) { generator_.SetSum(value); });
  connect(edtLSHTimes, &QSpinBox::valueChanged, this, [this](int value) { generator_.SetRepeat(value); });
  connect(btnProduct, &QPushButton::clicked, this, &SerialGroup::btnProductClick);

  // Set only after every widget exists, since ShowFields touches all of them. The call after it
  // fills the widgets from the generator's current state.
  generator_.OnFieldsChanged = [this] { ShowFields(); };
  ShowFields();
}

// Clears the callback, whose lambda holds this, before the group is gone.
SerialGroup::~SerialGroup() { generator_.OnFieldsChanged = nullptr; }

void SerialGroup::ShowFields() {
  const QString start = QStringFromGbk(generator_.Start());
  // QLineEdit::setText puts the cursor at the end, so the text is replaced only when it differs,
  // and typing in the field is not disturbed.
  if (edtLSHStart->text() != start) {
    const QSignalBlocker block(edtLSHStart);
    edtLSHStart->setText(start);
  }
  const int maximum = generator_.RangeMaximum();
  // A maximum of 0 leaves the box's range as it is, so only begin and end take the range maximum.
  // The maximum is set before the value, so the value is not clamped to the old maximum.
  auto show = [](QSpinBox* box, int value, int box_maximum) {
    const QSignalBlocker block(box);
    if (box_maximum > 0) box->setMaximum(box_maximum);
    if (box->value() != value) box->setValue(value);
  };
  show(edtLSHBegin, generator_.Begin(), maximum);
  show(edtLSHEnd, generator_.End(), maximum);
  show(edtLSHInc, generator_.Inc(), 0);
  show(edtLSHSum, generator_.Sum(), 0);
  show(edtLSHTimes, generator_.Repeat(), 0);

  const TSerialRangeState& state = generator_.RangeState();
  LabelIncText->setText(QStringFromGbk(state.Text));
  QPalette palette = LabelIncText->palette();
  palette.setColor(QPalette::WindowText, ColorOf(state.Color));
  LabelIncText->setPalette(palette);
  // The button is disabled while a generation runs as well as when the range state forbids one.
  btnProduct->setEnabled(state.CanGenerate && !generator_.Generating());
}

void SerialGroup::btnProductClick() {
  // GenerateSerials returns how many records it appended. The callback relays each progress text
  // as a QString for the status bar.
  const int generated = generator_.GenerateSerials(
      [this](const std::string& text) { emit StatusTextChanged(QStringFromGbk(text)); });
  if (generated > 0) emit RecordsGenerated();
}

}  // namespace tagpress
