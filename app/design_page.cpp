/*
 * Builds the design tab from callout boxes of controls, each named and tagged to match a row of
 * kDesignBindings, with a single-label preview beside them in a splitter. ConnectControls looks up
 * every bound control by object name and sends each change to edtBarTextGapPropertiesChange. That
 * handler writes the key into the shared store, updates dependent controls, refreshes the preview
 * and calls OnDesignChanged. TemplateToControls goes the other way, from store to controls. The
 * shared FormState::FillingControls flag makes the handler ignore changes made by code, so any
 * code that fills controls sets it around the change.
 */
#include "app/design_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/color_combo.h"
#include "app/control_binding.h"
#include "app/design_panel.h"
#include "app/mm_edit.h"
#include "app/window_dialogs.h"
#include "barcode/barcode_types.h"
#include "barcode/matrix_symbol.h"
#include "platform/qt/qt_text.h"
#include "template/key_ranges.h"

namespace tagpress {

namespace {

// The design controls and their keys, by Tag.
const ControlBinding kDesignBindings[] = {
    {100, "edtUpTextRowGap", "UpTextRowGap"},
    {101, "edtUpTextBarGap", "UpTextBarGap"},
    {102, "cbbUpTextAlignment", "UpTextAlignment"},
    {103, "memUpText", "UpText"},
    {200, "cbbBarType", "BarType"},
    {201, "edtBarHeight", "BarHeight"},
    {202, "cbBarAutoModul", "BarAutoModul"},
    {203, "edtBarModul", "BarModul"},
    {204, "edtBarGap", "BarGap"},
    {205, "ccbbBarColor", "BarColor"},
    {206, "cbbBarcodeAlignment", "BarAlignment"},
    {207, "cbBarSelfStyle", "BarSelfStyle"},
    {208, "edtBar2DModule", "Bar2DModule"},
    {209, "edtBar2DEcc", "Bar2DEcc"},
    {210, "edtBar2DSize", "Bar2DSize"},
    {211, "cbBar2DGS1", "Bar2DGS1"},
    {212, "cbbBar2DCharset", "Bar2DCharset"},
    {300, "edtBarTextGap", "BarTextGap"},
    {301, "cbBarTextVisible", "BarTextVisible"},
    {302, "edtBarLeftDecorate", "BarTextLeftDecorate"},
    {303, "edtBarTextStart", "BarTextStart"},
    {304, "edtBarRightDecorate", "BarTextRightDecorate"},
    {305, "cbBarTextAutoAdjust", "BarTextAutoAdjust"},
    {306, "cbBarTextChecksum", "BarTextChecksum"},
    {400, "edtDownTextRowGap", "DownTextRowGap"},
    {401, "edtDownTextBarGap", "DownTextBarGap"},
    {402, "cbbDownTextAlignment", "DownTextAlignment"},
    {403, "memDownText", "DownText"},
    {500, "edtLabelWidth", "LabelWidth"},
    {501, "edtLabelHeight", "LabelHeight"},
    {502, "edtBarNumInOne", "BarNumInOne"},
    {503, "cbbLabelPutDirection", "LabelPutDirection"},
    {504, "cbPrintInternalLine", "PrintInternalLine"},
    {505, "edtLabelLeft", "LabelLeft"},
    {506, "edtLabelTop", "LabelTop"},
    {601, "cbHasBgColor", "HasBackgroundColor", true},
    {602, "ccbBgColor", "BackgroundColor"},
};

// The font buttons' tags are in no binding row, so the change handler ignores them.
// btnUpTextFontClick picks which font to edit by these tags.
enum FontTag { kUpTextFont = 109, kBarTextFont = 309, kDownTextFont = 409 };

// Items keep the order given, since the stored key value is the item's index.
QComboBox* FixedList(QWidget* parent, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->addItems(items);
  return combo;
}

// Gives index 0 for left, 1 for right and 2 for centred, as the alignment keys store them.
QStringList AlignmentItems() {
  return {QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中")};
}

QPlainTextEdit* Memo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab goes on to the next control; a tab in a label text only pushes it aside.
  memo->setTabChangesFocus(true);
  // A fixed height keeps the memo from stretching its callout box.
  memo->setFixedHeight(64);
  return memo;
}

QLineEdit* CentredEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setAlignment(Qt::AlignCenter);
  return edit;
}

// Relies on the callout box's layout being a QVBoxLayout; the form is added below whatever that
// layout already holds.
QFormLayout* FormIn(QWidget* box) {
  auto* form = new QFormLayout;
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(4);
  static_cast<QVBoxLayout*>(box->layout())->addLayout(form);
  return form;
}

// A zero-margin row, so several controls can share one form row and be hidden together.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  for (QWidget* w : widgets) layout->addWidget(w);
  return row;
}

}  // namespace

// The controls must exist before ConnectControls, which finds them by object name.
DesignPage::DesignPage(TBarcodeFile& store, FormState& state, WindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent), store_(store), state_(state), dialogs_(dialogs) {
  setObjectName(QStringLiteral("tsDesign"));
  BuildControls();
  ConnectControls();
}

// findChild searches all descendants and gives null for an unknown name; callers dereference the
// result.
QWidget* DesignPage::Control(const char* name) const { return findChild<QWidget*>(QString::fromUtf8(name)); }

// The panel is created without a parent; the scroll area takes it over through setWidget further
// down.
void DesignPage::BuildControls() {
  auto* panel = new DesignPanel;

  QWidget* up = MakeCalloutBox(1, QStringLiteral("上方标题"), panel);
  QFormLayout* f = FormIn(up);
  f->addRow(QStringLiteral("行距："), Named(new MmEdit(up), "edtUpTextRowGap", 100, "上方文本行与行的间距"));
  f->addRow(QStringLiteral("间隔："), Named(new MmEdit(up), "edtUpTextBarGap", 101, "与下方的条码块的间隔"));
  f->addRow(QStringLiteral("对齐："),
            Named(FixedList(up, AlignmentItems()), "cbbUpTextAlignment", 102, "条码块上方文本的对齐方式"));
  f->addRow(Named(Memo(up), "memUpText", 103, "条码块上方文本内容"));
  f->addRow(Named(new QPushButton(QStringLiteral("字体..."), up), "btnUpTextFont", kUpTextFont,
                  "条码块上方文本字体"));

  QWidget* bar = MakeCalloutBox(2, QStringLiteral("条码样式"), panel);
  // Kept so SetDependentStates can show or hide the linear and 2D rows of this form.
  f = bar_form_ = FormIn(bar);
  auto* bar_type = Named(new QComboBox(bar), "cbbBarType", 200, "条形码的类型，常用的有2of5，39码等");
  bar_type->setMaxVisibleItems(15);
  f->addRow(QStringLiteral("类型："), bar_type);
  f->addRow(QStringLiteral("高度："), Named(new MmEdit(bar), "edtBarHeight", 201, "条码块的高度"));
  // Limits are set here for the empty page; ReadKeyIntoControl sets them again from the same
  // range.
  auto* modul = Named(new QSpinBox(bar), "edtBarModul", 203, "手动调整条码粗细");
  LimitToKeyRange(*modul, "BarModul");
  modul->setSuffix(QStringLiteral(" 点"));
  // The auto check box and the spin box share one Row widget, which SetDependentStates hides
  // through the spin box's parent.
  f->addRow(QStringLiteral("粗细："), Row(bar, {Named(new QCheckBox(QStringLiteral("自动调整"), bar),
                                                      "cbBarAutoModul", 202, "条码线条的粗细"),
                                                modul}));
  f->addRow(QStringLiteral("边距："), Named(new MmEdit(bar), "edtBarGap", 204, "条码块与标签的边框距离"));
  f->addRow(QStringLiteral("颜色："), Named(new ColorCombo(bar), "ccbbBarColor", 205, "条码线条的颜色"));
  f->addRow(QStringLiteral("排列："),
            Named(FixedList(bar, AlignmentItems()), "cbbBarcodeAlignment", 206, "条码在标签内的排列"));
  f->addRow(Named(new QCheckBox(QStringLiteral("特定格式"), bar), "cbBarSelfStyle", 207,
                  "某些类型的条码输出其特有的格式"));
  // The 2D symbols' own settings, shown only for them.
  f->addRow(QStringLiteral("模块："), Named(new MmEdit(bar), "edtBar2DModule", 208, "二维码每个模块的边长"));
  auto* ecc = Named(new QSpinBox(bar), "edtBar2DEcc", 209, "纠错等级，0 为该码制的常用等级");
  LimitToKeyRange(*ecc, "Bar2DEcc");
  f->addRow(QStringLiteral("纠错："), ecc);
  auto* size = Named(new QSpinBox(bar), "edtBar2DSize", 210, "版本或尺寸编号，0 为能容纳数据的最小尺寸");
  LimitToKeyRange(*size, "Bar2DSize");
  f->addRow(QStringLiteral("尺寸："), size);
  f->addRow(QStringLiteral("字符集："),
            Named(FixedList(bar, {QStringLiteral("UTF-8"), QStringLiteral("GB18030")}), "cbbBar2DCharset",
                  212, "汉字的编码方式：UTF-8 适合手机扫描"));
  f->addRow(Named(new QCheckBox(QStringLiteral("GS1 数据"), bar), "cbBar2DGS1", 211,
                  "数据为带括号的 GS1 应用标识符，如 (01)09501101530003"));

  QWidget* digits = MakeCalloutBox(3, QStringLiteral("条码数字"), panel);
  f = FormIn(digits);
  f->addRow(QStringLiteral("距离："), Named(new MmEdit(digits), "edtBarTextGap", 300, "与条码块的距离"));
  f->addRow(Named(new QCheckBox(QStringLiteral("显示条码数字"), digits), "cbBarTextVisible", 301,
                  "是否显示条码目读数字"));
  // The object names and tags must match kDesignBindings rows, or ConnectControls and the handler
  // will not find the control.
  auto* start = Named(CentredEdit(digits), "edtBarTextStart", 303, "条码目读数字");
  start->setFont(QFont(QStringLiteral("OCR-B 10 BT"), 10));
  auto* left = Named(CentredEdit(digits), "edtBarLeftDecorate", 302, "左修饰符");
  auto* right = Named(CentredEdit(digits), "edtBarRightDecorate", 304, "右修饰符");
  left->setMaximumWidth(36);
  right->setMaximumWidth(36);
  f->addRow(Row(digits, {left, start, right}));
  f->addRow(Named(new QCheckBox(QStringLiteral("自动调整间距"), digits), "cbBarTextAutoAdjust", 305,
                  "自动调整目读数字的间距"));
  f->addRow(Named(new QCheckBox(QStringLiteral("自动校验码"), digits), "cbBarTextChecksum", 306,
                  "计算条码数字的校验和"));
  f->addRow(Named(new QPushButton(QStringLiteral("字体..."), digits), "btnBarTextFont", kBarTextFont,
                  "条码目读数字字体"));

  QWidget* down = MakeCalloutBox(4, QStringLiteral("下方说明"), panel);
  f = FormIn(down);
  f->addRow(QStringLiteral("行距："),
            Named(new MmEdit(down), "edtDownTextRowGap", 400, "下方文本之间的行距"));
  f->addRow(QStringLiteral("间隔："),
            Named(new MmEdit(down), "edtDownTextBarGap", 401, "下方文本与条码块的间隔"));
  f->addRow(QStringLiteral("对齐："),
            Named(FixedList(down, AlignmentItems()), "cbbDownTextAlignment", 402, "下方文本的对齐方式"));
  f->addRow(Named(Memo(down), "memDownText", 403, "显示在条码块下方的文本"));
  f->addRow(Named(new QPushButton(QStringLiteral("字体..."), down), "btnDownTextFont", kDownTextFont,
                  "条码下方文本的字体"));

  QWidget* label = MakeCalloutBox(5, QStringLiteral("标签"), panel);
  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  static_cast<QVBoxLayout*>(label->layout())->addLayout(grid);
  // Its range comes from the key, and a value above 1 enables the direction list and the
  // dividing-line box.
  auto* count = Named(new QSpinBox(label), "edtBarNumInOne", 502, "单个标签内的条码数量");
  LimitToKeyRange(*count, "BarNumInOne");
  grid->addWidget(new QLabel(QStringLiteral("宽度："), label), 0, 0);
  grid->addWidget(Named(new MmEdit(label), "edtLabelWidth", 500, "单个标签的宽度"), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("高度："), label), 0, 2);
  grid->addWidget(Named(new MmEdit(label), "edtLabelHeight", 501, "单个标签的高度"), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("条码数："), label), 1, 0);
  grid->addWidget(count, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("排列："), label), 1, 2);
  grid->addWidget(Named(FixedList(label, {QStringLiteral("纵向"), QStringLiteral("横向")}),
                        "cbbLabelPutDirection", 503, "多个条码在一个标签内的排列"),
                  1, 3);
  grid->addWidget(Named(new QCheckBox(QStringLiteral("打印分割线"), label), "cbPrintInternalLine", 504,
                        "多个标签之间是否打印分割线"),
                  1, 4);
  grid->addWidget(new QLabel(QStringLiteral("左："), label), 2, 0);
  grid->addWidget(
      Named(new MmEdit(label, MmEdit::Range::Offset), "edtLabelLeft", 505, "标签的左上角位置，用于套打"), 2,
      1);
  grid->addWidget(new QLabel(QStringLiteral("上："), label), 2, 2);
  grid->addWidget(
      Named(new MmEdit(label, MmEdit::Range::Offset), "edtLabelTop", 506, "标签的左上角位置，用于套打"), 2,
      3);
  // This box is bound inverted to HasBackgroundColor, so checked means no background colour.
  // Checking it also disables the colour combo.
  grid->addWidget(Named(new QCheckBox(QStringLiteral("无背景色"), label), "cbHasBgColor", 601, ""), 3, 0, 1,
                  2);
  grid->addWidget(new QLabel(QStringLiteral("标签背景色："), label), 3, 2);
  grid->addWidget(Named(new ColorCombo(label), "ccbBgColor", 602, ""), 3, 3);

  // An empty area in the middle row; SetCalloutBoxes gets it together with the four boxes around
  // it.
  auto* label_area = new QWidget(panel);
  // The sample label grows with the room there is; on small screens the
  // controls come first.
  label_area->setMinimumHeight(64);
  auto* panel_grid = new QGridLayout(panel);
  panel_grid->setContentsMargins(12, 12, 12, 12);
  panel_grid->setHorizontalSpacing(40);
  panel_grid->setVerticalSpacing(8);
  panel_grid->addWidget(up, 0, 0);
  panel_grid->addWidget(bar, 0, 1);
  panel_grid->addWidget(label_area, 1, 0, 1, 2);
  panel_grid->addWidget(digits, 2, 0);
  panel_grid->addWidget(down, 2, 1);
  panel_grid->addWidget(label, 3, 0, 1, 2);
  // Only the middle row stretches, so extra height goes to the sample label area.
  panel_grid->setRowStretch(1, 1);
  panel->SetCalloutBoxes({up, bar, digits, down}, label_area);

  auto* left_scroll = new QScrollArea;
  left_scroll->setWidget(panel);
  left_scroll->setWidgetResizable(true);
  left_scroll->setFrameShape(QFrame::NoFrame);

  // The single-label preview beside the design panel; the splitter between
  // them lets the user give the preview more room.
  auto* right_side = new QWidget;
  auto* heading = new QLabel(QStringLiteral("== 单个标签效果 =="), right_side);
  heading->setAlignment(Qt::AlignCenter);
  // The preview reads the same store, and every handled change refreshes it.
  preview_ = new LabelPreview(right_side);
  auto* scroll_box = new QScrollArea(right_side);
  scroll_box->setObjectName(QStringLiteral("ScrollBox1"));
  scroll_box->setWidget(preview_);
  scroll_box->setWidgetResizable(true);
  auto* zoom_label = new QLabel(QStringLiteral("缩放："), right_side);
  // The zoom list acts on this preview.
  QComboBox* zoom = MakeZoomBox(*preview_, right_side);
  auto* note = new QLabel(QStringLiteral(
      "注意：在下边的效果显示内，条码显示宽度不够不表示打印时也不够！不同的打印机打印的效果可能不相同！"), right_side);
  note->setWordWrap(true);
  auto* link = new QLabel(
      QStringLiteral("<a href=\"layout\" style=\"color:blue;text-decoration:underline\">排版打印</a>"), right_side);
  link->setObjectName(QStringLiteral("Label63"));
  link->setCursor(Qt::PointingHandCursor);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // The link's href is ignored; any activation calls OnLayoutLinkClicked when it is set.
  connect(link, &QLabel::linkActivated, this, [this] {
    if (OnLayoutLinkClicked) OnLayoutLinkClicked();
  });

  auto* top_row = new QHBoxLayout;
  top_row->addWidget(heading, 1);
  top_row->addWidget(zoom_label);
  top_row->addWidget(zoom);
  auto* right_layout = new QVBoxLayout(right_side);
  right_layout->setContentsMargins(4, 0, 0, 0);
  right_layout->addLayout(top_row);
  right_layout->addWidget(scroll_box, 1);
  right_layout->addWidget(note);
  right_layout->addWidget(link, 0, Qt::AlignRight);

  // A 3:2 stretch favours the design panel, and neither side can be collapsed to nothing.
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("splDesign"));
  splitter->addWidget(left_scroll);
  splitter->addWidget(right_side);
  splitter->setChildrenCollapsible(false);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(splitter);
}

void DesignPage::ConnectControls() {
  // Every colour combo uses the dialogs' chooser, with this page as the dialog parent.
  const auto choose_color = [this](TColor color) { return dialogs_.ChooseColor(this, color); };
  for (const ControlBinding& b : kDesignBindings) {
    // Control() gives null for a missing name, so every table row needs a control built in
    // BuildControls.
    QWidget* control = Control(b.Control);
    // The warning must see the key as it was before the change writes it.
    if (b.Tag == 202)
      connect(qobject_cast<QCheckBox*>(control), &QCheckBox::toggled, this, &DesignPage::cbBarAutoModulClick);
    // Qt calls slots in connection order, so cbBarAutoModulClick, connected just before, still
    // reads the old BarAutoModul value.
    ConnectChange(
        *control, *this, [this, control] { edtBarTextGapPropertiesChange(*control); }, choose_color);
  }
  // All three font buttons share one handler, which tells them apart by their tags.
  for (const char* name : {"btnUpTextFont", "btnBarTextFont", "btnDownTextFont"}) {
    auto* button = findChild<QPushButton*>(QString::fromUtf8(name));
    connect(button, &QPushButton::clicked, this, [this, button] { btnUpTextFontClick(*button); });
  }
}

// The combo index is what BarType stores, so this order fixes the numbering: every BarcodeTypes
// entry, then every kMatrixTypes entry.
void DesignPage::FillBarcodeTypes() {
  auto* combo = findChild<QComboBox*>(QStringLiteral("cbbBarType"));
  const bool filling = state_.FillingControls;
  // clear() and addItem() fire currentIndexChanged. The flag blocks the handler, and restoring the
  // saved value keeps an outer fill's setting.
  state_.FillingControls = true;
  combo->clear();
  for (const TBCdata& entry : BarcodeTypes)
    combo->addItem(QString::fromUtf8(entry.Name.data(), qsizetype(entry.Name.size())) +
                   (entry.DigitsOnly ? QStringLiteral(" (数字型)") : QStringLiteral(" (字母型)")));
  for (const TMatrixTypeData& entry : kMatrixTypes)
    combo->addItem(QString::fromUtf8(entry.Name.data(), qsizetype(entry.Name.size())));
  state_.FillingControls = filling;
}

void DesignPage::TemplateToControls() {
  // This fires the change signals. The handler returns early only while FillingControls is set, so
  // callers set it around this call.
  for (const ControlBinding& b : kDesignBindings) ReadKeyIntoControl(store_, *Control(b.Control), b);
  // Runs after all controls are filled, because it reads the background check box from its
  // control.
  SetDependentStates();
  preview_->Refresh();
}

void DesignPage::SetDependentStates() {
  // The background colour follows the check box on screen; the other states below follow the
  // store.
  Control("ccbBgColor")->setEnabled(!findChild<QCheckBox*>(QStringLiteral("cbHasBgColor"))->isChecked());
  Control("edtBarModul")->setEnabled(!store_.BarAutoModul());
  const bool several = store_.BarNumInOne() > 1;
  Control("cbbLabelPutDirection")->setEnabled(several);
  Control("cbPrintInternalLine")->setEnabled(several);
  const bool matrix = IsMatrixType(store_.BarType());
  QFormLayout* form = bar_form_;
  // setRowVisible hides a row's label together with its field.
  for (const char* name : {"edtBar2DModule", "edtBar2DEcc", "edtBar2DSize", "cbbBar2DCharset", "cbBar2DGS1"})
    form->setRowVisible(Control(name), matrix);
  for (const char* name : {"edtBarHeight", "cbBarSelfStyle"}) form->setRowVisible(Control(name), !matrix);
  // The parent is the Row holding the auto check box and the spin box, so the whole thickness row
  // is hidden for 2D symbols.
  form->setRowVisible(Control("edtBarModul")->parentWidget(), !matrix);
}

void DesignPage::edtBarTextGapPropertiesChange(QWidget& control) {
  // Changes made while code fills controls are not written back.
  if (state_.FillingControls) return;
  const int tag = TagOf(control);
  // Controls without a binding row, such as the font buttons, are ignored.
  const ControlBinding* binding = FindBinding(kDesignBindings, tag);
  if (!binding) return;
  // Read before the write so the switch from a linear type to a 2D type can be told apart.
  const bool was_matrix = IsMatrixType(store_.BarType());
  WriteControlToKey(control, store_, *binding);
  switch (tag) {
    case 200:
      // A 2D symbol carries its text itself: no digits under it unless asked for.
      if (!was_matrix && IsMatrixType(store_.BarType()) && store_.BarTextVisible()) {
        store_.SetBarTextVisible(false);
        const bool filling = state_.FillingControls;
        state_.FillingControls = true;
        findChild<QCheckBox*>(QStringLiteral("cbBarTextVisible"))->setChecked(false);
        state_.FillingControls = filling;
      }
      SetDependentStates();
      break;
    case 202:
    case 502:
    case 601:
      SetDependentStates();
      break;
    case 303:
      // Passes the value just written, so listeners see the new start text.
      if (OnBarTextStartChanged) OnBarTextStartChanged(store_.BarTextStart());
      break;
    default:
      break;
  }
  // Every handled change refreshes the preview and then reports the change, whatever its tag.
  preview_->Refresh();
  if (OnDesignChanged) OnDesignChanged();
}

void DesignPage::btnUpTextFontClick(QWidget& button) {
  const int tag = TagOf(button);
  // Any tag other than the up and bar text fonts selects the lower text font.
  const TFont& current = tag == kUpTextFont    ? store_.UpTextFont()
                         : tag == kBarTextFont ? store_.BarTextFont()
                                               : store_.DownTextFont();
  const std::optional<TFont> chosen = dialogs_.ChooseFont(this, current);
  // A cancelled dialog leaves the font and the preview unchanged.
  if (!chosen) return;
  if (tag == kUpTextFont) store_.SetUpTextFont(*chosen);
  if (tag == kBarTextFont) store_.SetBarTextFont(*chosen);
  if (tag == kDownTextFont) store_.SetDownTextFont(*chosen);
  preview_->Refresh();
}

void DesignPage::cbBarAutoModulClick(bool checked) {
  // Warns only when the user unchecks the box while the store still holds true. Because this slot
  // runs before the general handler, the store has the old value here.
  if (state_.FillingControls || checked || !store_.BarAutoModul()) return;
  dialogs_.Information(this, QStringLiteral("提示"),
                       QStringLiteral("如果您没有确切理解粗细的含义，请勾选“自动调整”选项，保证打印质量！"));
}

}  // namespace tagpress
