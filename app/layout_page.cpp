/*
 * Builds the layout page's controls, each bound control named and tagged to match a row of
 * kLayoutBindings, and keeps them in step with the template store. TemplateToControls reads every
 * bound key into its control; each bound control's change then comes to one handler, which finds
 * the binding by tag, writes the control back to its key, and for some tags updates the colour box
 * or asks for recomposition. The start page, row and column are unbound and read directly by
 * StartCell. The constructor builds before it connects, since connecting finds controls by object
 * name.
 */
#include "app/layout_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/color_combo.h"
#include "app/control_binding.h"
#include "app/mm_edit.h"
#include "app/window_dialogs.h"
#include "app/window_printer.h"
#include "print/ui/preview_box.h"
#include "print/ui/preview_controls.h"

namespace tagpress {

namespace {

// Each row pairs a control's Tag, its object name and its template key; tags and names must equal
// those given to Named in BuildControls, since the handler finds the row by tag and
// TemplateToControls finds the control by name.
const ControlBinding kLayoutBindings[] = {
    {600, "edtPageLeftGap", "PageLeftGap"},
    {601, "edtPageTopGap", "PageTopGap"},
    {610, "edtRows", "Rows"},
    {611, "edtPageRowGap", "PageRowGap"},
    {612, "edtCols", "Cols"},
    {613, "edtPageColGap", "PageColGap"},
    {620, "cbPrintHeaderFooter", "PrintHeaderFooter"},
    {621, "cbPrintCutLineDJ", "PrintCutLine"},
    {622, "cbPrintGrid", "PrintGrid"},
    {623, "ccbbCutLineColor", "CutLineColor"},
    {624, "cbPrintInternalCutLine", "PrintInternalCutLine"},
    {625, "edtPrintCutLineSize", "CutLineSize"},
    {630, "edtPageHeaderLeft", "PageLeftHeader"},
    {631, "edtPageHeaderCenter", "PageCenterHeader"},
    {632, "edtPageHeaderRight", "PageRightHeader"},
    {640, "edtPageFooterLeft", "PageLeftFooter"},
    {641, "edtPageFooterCenter", "PageCenterFooter"},
    {642, "edtPageFooterRight", "PageRightFooter"},
    {650, "cbVerifyBeforePrint", "VerifyBeforePrint"},
};

// A spin box named and tagged through Named, limited to minimum..maximum.
QSpinBox* Spin(QWidget* parent, const char* name, int tag, int minimum, int maximum) {
  auto* spin = Named(new QSpinBox(parent), name, tag);
  spin->setRange(minimum, maximum);
  return spin;
}

// A group of caption/control pairs laid out in one row.
QGroupBox* Group(const QString& title, std::initializer_list<std::pair<QString, QWidget*>> items) {
  // Widgets made without a parent are reparented into the box here. An empty caption adds no
  // label; a null widget leaves the caption alone, as for the unit after the cut line size.
  auto* box = new QGroupBox(title);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(6, 4, 6, 4);
  for (const auto& [caption, widget] : items) {
    if (!caption.isEmpty()) layout->addWidget(new QLabel(caption, box));
    if (widget) {
      widget->setParent(box);
      layout->addWidget(widget);
    }
  }
  return box;
}

}  // namespace

LayoutPage::LayoutPage(TBarcodeFile& store, FormState& state, WindowDialogs& dialogs, QAction& preview_action,
                       QAction& print_action, QWidget* parent)
    : QWidget(parent), store_(store), state_(state), dialogs_(dialogs) {
  setObjectName(QStringLiteral("tsPrint"));
  BuildControls(preview_action, print_action);
  ConnectControls();
}

QWidget* LayoutPage::Control(const char* name) const { return findChild<QWidget*>(QString::fromUtf8(name)); }

void LayoutPage::BuildControls(QAction& preview_action, QAction& print_action) {
  // Kept hidden and disabled, yet still bound, so its key is read and written like the others.
  auto* grid_check = Named(new QCheckBox(QStringLiteral("打印标签网格")), "cbPrintGrid", 622);
  grid_check->setVisible(false);
  grid_check->setEnabled(false);
  // Tag 0 matches no binding: these three are not template keys and are read only by StartCell.
  auto* start_page = Spin(nullptr, "edtStartPageNo", 0, 1, 99999);
  auto* start_row = Spin(nullptr, "edtStartRow", 0, 1, 9999);
  auto* start_col = Spin(nullptr, "edtStartCol", 0, 1, 9999);

  auto* margins = Group(
      QStringLiteral("页边距(毫米)"),
      {{QStringLiteral("左："), Named(new MmEdit(nullptr, MmEdit::Range::Offset), "edtPageLeftGap", 600)},
       {QStringLiteral("上："), Named(new MmEdit(nullptr, MmEdit::Range::Offset), "edtPageTopGap", 601)}});
  auto* rows_cols = Group(QStringLiteral("行和列"),
                          {{QStringLiteral("行数："), Spin(nullptr, "edtRows", 610, 0, 999)},
                           {QStringLiteral("行间隔："), Named(new MmEdit, "edtPageRowGap", 611)},
                           {QStringLiteral("列数："), Spin(nullptr, "edtCols", 612, 0, 999)},
                           {QStringLiteral("列间隔："), Named(new MmEdit, "edtPageColGap", 613)}});
  auto* options =
      Group(QStringLiteral("选项"),
            {{QString(), Named(new QCheckBox(QStringLiteral("打印页眉页脚")), "cbPrintHeaderFooter", 620)},
             {QString(), grid_check},
             {QStringLiteral("起始页码："), start_page}});
  auto* cut_lines =
      Group(QStringLiteral("切割线"),
            {{QString(), Named(new QCheckBox(QStringLiteral("对角线")), "cbPrintCutLineDJ", 621)},
             {QString(), Named(new QCheckBox(QStringLiteral("中心线")), "cbPrintInternalCutLine", 624)},
             {QString(), Named(new ColorCombo, "ccbbCutLineColor", 623)},
             {QStringLiteral("粗细："), Named(new MmEdit, "edtPrintCutLineSize", 625)},
             {QStringLiteral("毫米"), nullptr}});
  auto* saving = Group(QStringLiteral("节约纸张"),
                       {{QStringLiteral("起始行："), start_row}, {QStringLiteral("起始列："), start_col}});
  auto* header = Group(QStringLiteral("页眉"),
                       {{QStringLiteral("左："), Named(new QLineEdit, "edtPageHeaderLeft", 630)},
                        {QStringLiteral("中："), Named(new QLineEdit, "edtPageHeaderCenter", 631)},
                        {QStringLiteral("右："), Named(new QLineEdit, "edtPageHeaderRight", 632)}});
  auto* footer = Group(QStringLiteral("页脚"),
                       {{QStringLiteral("左："), Named(new QLineEdit, "edtPageFooterLeft", 640)},
                        {QStringLiteral("中："), Named(new QLineEdit, "edtPageFooterCenter", 641)},
                        {QStringLiteral("右："), Named(new QLineEdit, "edtPageFooterRight", 642)}});

  // The scan check: the labels read back before printing.
  auto* check_button = new QPushButton(QStringLiteral("检查条码"));
  check_button->setObjectName(QStringLiteral("btnVerifyLabels"));
  // OnVerify may be unset; the click then does nothing.
  connect(check_button, &QPushButton::clicked, this, [this] {
    if (OnVerify) OnVerify();
  });
  auto* scan_check = Group(
      QStringLiteral("扫描检查"),
      {{QString(), check_button},
       {QString(), Named(new QCheckBox(QStringLiteral("打印前检查条码")), "cbVerifyBeforePrint", 650)}});

  // The preview controls need the preview box and the two window actions, so the box is made
  // first.
  preview_ = new PreviewBox(this);
  controls_ = new PreviewControls(*preview_, preview_action, print_action, this);
  printer_language_ = new QLabel(this);
  printer_language_->setObjectName(QStringLiteral("lblPrinterLanguage"));
  printer_language_->setStyleSheet(QStringLiteral("color: blue;"));
  printer_language_->setVisible(false);

  // Three rows: margins, rows and columns, options; cut lines across two columns beside paper
  // saving; the scan check across all three.
  auto* settings = new QGridLayout;
  settings->addWidget(margins, 0, 0);
  settings->addWidget(rows_cols, 0, 1);
  settings->addWidget(options, 0, 2);
  settings->addWidget(cut_lines, 1, 0, 1, 2);
  settings->addWidget(saving, 1, 2);
  settings->addWidget(scan_check, 2, 0, 1, 3);

  auto* page = new QVBoxLayout(this);
  page->addLayout(settings);
  page->addWidget(controls_);
  page->addWidget(printer_language_);
  page->addWidget(header);
  // Stretch 1 gives the preview all spare height, between header above and footer below.
  page->addWidget(preview_, 1);
  page->addWidget(footer);
}

void LayoutPage::ConnectControls() {
  // Handed to ConnectChange along with every control, so the colour combo's choice goes through
  // the window's colour dialog.
  const auto choose_color = [this](TColor color) { return dialogs_.ChooseColor(this, color); };
  for (const ControlBinding& b : kLayoutBindings) {
    QWidget* control = Control(b.Control);
    // Every bound control calls the same handler with itself; the handler tells them apart by tag.
    ConnectChange(
        *control, *this, [this, control] { edtPageLeftGapPropertiesChange(*control); }, choose_color);
  }
}

void LayoutPage::TemplateToControls() {
  for (const ControlBinding& b : kLayoutBindings) ReadKeyIntoControl(store_, *Control(b.Control), b);
  // The colour box is usable only while diagonal cut lines are on.
  Control("ccbbCutLineColor")->setEnabled(store_.PrintCutLine());
}

void LayoutPage::edtPageLeftGapPropertiesChange(QWidget& control) {
  // While the controls are being filled from the template, their change signals write nothing back
  // into the store.
  if (state_.FillingControls) return;
  const int tag = TagOf(control);
  const ControlBinding* binding = FindBinding(kLayoutBindings, tag);
  // A control whose tag is in no binding changes nothing.
  if (!binding) return;
  WriteControlToKey(control, store_, *binding);
  // Tag 621 is the diagonal cut line check, whose key also governs the colour box.
  if (tag == 621) Control("ccbbCutLineColor")->setEnabled(store_.PrintCutLine());
  // Only header/footer (620), diagonal (621) and centre line (624) recompose at once; other
  // changes wait for the next composition. Nothing happens when OnRecompose is unset.
  if ((tag == 620 || tag == 621 || tag == 624) && OnRecompose) OnRecompose();
}

void LayoutPage::ShowPrinterLanguage(PrinterLanguage language) {
  printer_language_->setText(PrinterLanguageNotice(language));
  // Hidden for Driver, where pages go through the printer's driver.
  printer_language_->setVisible(language != PrinterLanguage::Driver);
}

ComposeStart LayoutPage::StartCell() const {
  const auto value = [this](const char* name) {
    // Looks each spin box up by the object name set in BuildControls.
    return findChild<QSpinBox*>(QString::fromUtf8(name))->value();
  };
  return ComposeStart{value("edtStartPageNo"), value("edtStartRow"), value("edtStartCol")};
}

}  // namespace tagpress
