/*
 * Runs the label program's main window (Tfrm_Main). It owns the template store, the record list,
 * the composed print document and the printers, and it connects the design, data, layout and news
 * pages to them. Actions and page callbacks lead into commands wrapped in Guarded, which turns a
 * thrown std::exception into an error dialog. Loading a template goes through TemplateToControls,
 * which refills every page with change notification detached, then re-attaches
 * store_.OnAfterChange so that later edits advance the change stamp, feed the undo history and
 * update the title's modified star. Preview composes pages and records a fingerprint of what they
 * came from; printing recomposes when that fingerprint no longer matches, then sends the pages
 * either to a label-language printer queue or to the system print dialog.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoGroup>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/app_paths.h"
#include "app/app_title.h"
#include "app/label_workers.h"
#include "app/design_page.h"
#include "app/label_language_print.h"
#include "app/layout_page.h"
#include "app/page_freshness.h"
#include "app/page_manual.h"
#include "app/recent_files.h"
#include "app/scan_check_dialog.h"
#include "app/scan_check_run.h"
#include "app/status_bar.h"
#include "app/stock_picker.h"
#include "app/template_history.h"
#include "app/window_dialogs.h"
#include "app/window_printer.h"
#include "data/ui/data_page.h"
#include "info/about_window.h"
#include "info/help_dir.h"
#include "info/help_window.h"
#include "info/news_page.h"
#include "info/tip_window.h"
#include "platform/errors.h"
#include "platform/qt/font_substitutions.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "print/ui/preview_box.h"
#include "print/ui/preview_controls.h"
#include "render/label_cell.h"
#include "render/label_image.h"
#include "render/qt/qt_label_bitmap.h"
#include "render/ordered_workers.h"
#include "render/ui/export_window.h"
#include "verify/quality_rules.h"

namespace tagpress {

namespace {

// Paths are file-system bytes, not GBK text.
QString QStringFromPath(const std::string& path) {
  // decodeName uses the local file-system encoding, so a path round-trips through PathFromQString
  // without the GBK conversion used for message text.
  return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Only ASCII letters change, so bytes of multi-byte characters pass through unchanged. Used to
// compare paths without regard to ASCII case, so "c:\A.bct" and "C:\a.BCT" compare equal.
std::string AsciiUpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

QString ApplicationTitle() { return QString::fromUtf8(kApplicationTitle); }

}  // namespace

// Fields left unset here, such as Dialogs and SettingsPath, get their defaults in the Tfrm_Main
// constructor.
MainWindowOptions ProgramWindowOptions() {
  MainWindowOptions options;
  // The dialogs start where the working template lives: beside the
  // executable in a portable install, else in the user's configuration.
  options.AppDir = WorkingDir();
  options.WorkingTemplatePath = tagpress::WorkingTemplatePath();
  return options;
}

// working_template_ and dialogs_ read options_ after it has been moved into the member. dialogs_
// takes the supplied dialogs object, or builds a QtWindowDialogs when none was given.
Tfrm_Main::Tfrm_Main(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      working_template_(options_.WorkingTemplatePath),
      dialogs_(options_.Dialogs ? std::move(options_.Dialogs) : std::make_unique<QtWindowDialogs>()) {
  setObjectName(QStringLiteral("frm_Main"));
  InstallFontSubstitutions();
  setFont(QFont(QStringLiteral("宋体"), 9));
  setWindowState(Qt::WindowMaximized);
  // Every reported error passes through this function, which shows it through the dialogs object
  // with this window as parent.
  error_display_ = [this](const QString& text) { dialogs_->Error(this, text); };
  recent_ = std::make_unique<RecentFiles>(options_.SettingsPath.isEmpty() ? UserSettingsPath()
                                                                          : options_.SettingsPath);

  // Runs before BuildWindow creates the data page, so that page starts from an empty record list.
  records_.ClearRecords();
  BuildWindow();
  ConnectActions();
  // Needs design_, which BuildWindow has just created.
  design_->FillBarcodeTypes();

  // A damaged working template must not keep the program from starting:
  // show what was read (without a working template, the store's defaults)
  // and report the damage once the window is up.
  const WorkingTemplateStart start = LoadWorkingTemplate(store_, working_template_);
  // The report is kept until ReportStartUpError shows it; an empty text means nothing to report.
  startup_error_ = QStringFromGbk(start.Report);
  // When this is false, neither SaveWorkingTemplate nor the destructor writes the working
  // template, so the file stays as it was found.
  may_write_working_template_ = start.MayWriteOver;
  // TemplateToControls marks the loaded state as saved, so the first title carries no modified
  // star.
  TemplateToControls();
  // caption_ is set only after the controls are filled; ShowModifiedMark builds the window title
  // from it.
  caption_ = ApplicationTitle();
  ShowModifiedMark();
}

void Tfrm_Main::SaveWorkingTemplate() {
  // The flag is set even when writing is not allowed, so the destructor does not try again.
  working_template_saved_ = true;
  if (may_write_working_template_) store_.SaveToFile(working_template_);
}

Tfrm_Main::~Tfrm_Main() {
  // The working template is kept at every exit, whatever its name and state.
  try {
    if (!working_template_saved_ && may_write_working_template_) store_.SaveToFile(working_template_);
  } catch (const std::exception& error) {
    // An exception must not leave the destructor; the GBK message is converted to UTF-8 for
    // stderr.
    std::fprintf(stderr, "tagpress: %s\n", GbkToUtf8(error.what()).c_str());
  }
  // The pages and the manual's window use the store, the records, the
  // dialogs and the document: they go while those still exist, not after
  // the members as children otherwise would.
  disconnect(pages_, nullptr, this, nullptr);
  delete pages_;
  pages_ = nullptr;
  // These pages were children of pages_ and are already gone; clearing the pointers keeps them
  // from being used.
  design_ = nullptr;
  data_ = nullptr;
  layout_ = nullptr;
  news_ = nullptr;
  delete help_;
  help_ = nullptr;
}

void Tfrm_Main::BuildWindow() {
  // The actions must exist before the menu, the toolbar and ConnectActions use them.
  actions_ = CreateMainActions(this);
  BuildMainMenu(*menuBar(), actions_);
  auto* tool_bar = new QToolBar(this);
  BuildToolBar(*tool_bar, actions_);
  addToolBar(tool_bar);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pcPages"));
  // design_ starts without a parent; addTab below reparents it to pages_.
  design_ = new DesignPage(store_, state_, *dialogs_);
  // The records were cleared and the store exists: the data page takes
  // over the record list's callbacks from here on.
  auto* data_container = new QWidget;
  data_container->setObjectName(QStringLiteral("tsData"));
  // The data page sits in a plain container with a zero-margin layout, and the container becomes
  // the tab.
  data_ = new DataPage(records_, store_, data_container);
  auto* data_layout = new QVBoxLayout(data_container);
  data_layout->setContentsMargins(0, 0, 0, 0);
  data_layout->addWidget(data_);
  layout_ = new LayoutPage(store_, state_, *dialogs_, *actions_.ActionPreview, *actions_.ActionPrint);
  // The picker is inserted at index 1 of the layout page's layout; the static_cast assumes that
  // layout is a QBoxLayout.
  auto* stock_picker = new StockPicker(store_, printers_, layout_);
  // A stock fills many keys: one change of the template, not a new one.
  stock_picker->OnLayoutChanged = [this] { RefreshControls(); layout_->Preview().Relayout(); };
  static_cast<QBoxLayout*>(layout_->layout())->insertWidget(1, stock_picker);
  const QString help_dir = HelpDir();
  news_ = new NewsPage(help_dir);
  pages_->addTab(design_, QStringLiteral("第一步: 条码设计 "));
  pages_->addTab(data_container, QStringLiteral("第二步: 准备条码数据 "));
  pages_->addTab(layout_, QStringLiteral("第三步: 排版打印 "));
  pages_->addTab(news_, QStringLiteral("最新动态 "));
  setCentralWidget(pages_);
  // The manual's window lives as long as the main window; closing it only hides it.
  help_ = new Tfrm_Help(help_dir, this);

  status_bar_ = new MainStatusBar(this);
  setStatusBar(status_bar_);
  // The record count text goes straight to the status bar's own panel.
  connect(data_, &DataPage::RecordCountTextChanged, status_bar_, &MainStatusBar::SetRecordCountText);
  // Directly: the generation emits at every step and the panel lets pending events run.
  connect(data_, &DataPage::StatusTextChanged, this,
          [this](const QString& text) { SetStatusText(GbkFromQString(text)); });
  // Called after the connection so the first count reaches the status bar.
  data_->ShowRecordCount();

  // The layout page's preview shows document_, which ComposePages fills.
  layout_->Preview().SetDocument(&document_);
  // The design preview calls SingleLabelImage each time it needs a picture.
  design_->Preview().SetRenderFunction([this] { return SingleLabelImage(); });
  design_->OnBarTextStartChanged = [this](const std::string& text) {
    data_->SetSerialStart(QStringFromGbk(text));
  };
  design_->OnLayoutLinkClicked = [this] { Label63Click(); };
  // Recomposing goes through the preview action, so it shares that action's composing_ guard and
  // page switch.
  layout_->OnRecompose = [this] { actions_.ActionPreview->trigger(); };
  // Verifying from the layout page runs the scan check as a standalone check, not as the step
  // before printing.
  layout_->OnVerify = [this] { Guarded([this] { ScanCheckJob(false); }); };
  design_->OnDesignChanged = [this] { ShowQualityWarnings(); };
  // BuildUndo needs data_ and pages_, and BuildRecentMenu needs the File menu; both exist by this
  // point.
  BuildUndo();
  BuildRecentMenu();
}

void Tfrm_Main::BuildUndo() {
  undo_group_ = new QUndoGroup(this);
  template_history_ = new TemplateHistory(
      store_,
      [this] {
        RefreshControls();
        RecordChange();
        ShowModifiedMark();
      },
      this);
  undo_group_->addStack(&template_history_->Stack());
  undo_group_->addStack(&data_->RecordHistory());
  undo_group_->setActiveStack(&template_history_->Stack());
  // Hands the undo actions a function that commits the template history's pending change.
  undo_actions_ = CreateUndoActions(*undo_group_, this, [this] { template_history_->CommitPending(); });
  AddEditMenu(*menuBar(), undo_actions_);
  // The records' history while their page is in front, the template's elsewhere.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    undo_group_->setActiveStack(index == kDataPage ? &data_->RecordHistory() : &template_history_->Stack());
  });
  RouteUndoKeysToWindow(*design_);
  RouteUndoKeysToWindow(*layout_);
}

void Tfrm_Main::BuildRecentMenu() {
  // The submenu is created on the first call only, inside the menu found by the name MenuFile,
  // before Quit and followed by a separator. Later calls only rebuild the entries.
  if (!recent_menu_) {
    QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("MenuFile"));
    recent_menu_ = new QMenu(QStringLiteral("最近打开的文件(&R)"), file);
    recent_menu_->setObjectName(QStringLiteral("MenuRecentFiles"));
    file->insertMenu(actions_.ActionQuit, recent_menu_);
    file->insertSeparator(actions_.ActionQuit);
  }
  // Later: the entry being triggered may be the one that rebuilds the list.
  for (QAction* old : recent_menu_->actions()) {
    recent_menu_->removeAction(old);
    // Clearing the name keeps a lookup of "RecentFileN" from finding an entry that is only waiting
    // for deletion.
    old->setObjectName(QString());
    old->deleteLater();
  }
  const QStringList& paths = recent_->Paths();
  for (int i = 0; i < paths.size(); ++i) {
    // The path is copied into the lambda, so each entry keeps its own file after the list changes.
    // For example, two paths give entries "&1 …" and "&2 …", chosen with keys 1 and 2.
    const QString path = paths.at(i);
    QAction* entry =
        recent_menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    entry->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    entry->setData(path);
    connect(entry, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
  }
  // An empty list leaves the submenu disabled instead of empty.
  recent_menu_->setEnabled(!paths.isEmpty());
}

void Tfrm_Main::RememberRecentFile() {
  // A template without a file name is never added to the list.
  if (store_.FileName.empty()) return;
  recent_->Add(QStringFromPath(store_.FileName));
  BuildRecentMenu();
}

void Tfrm_Main::ConnectActions() {
  const MainActions& a = actions_;
  // File commands run under Guarded so that an error shows a dialog. Preview, print, print setup
  // and export guard their own work inside.
  connect(a.ActionNew, &QAction::triggered, this, [this] { Guarded([this] { ActionNewExecute(); }); });
  connect(a.ActionOpen, &QAction::triggered, this, [this] { Guarded([this] { ActionOpenExecute(); }); });
  connect(a.ActionSave, &QAction::triggered, this, [this] { Guarded([this] { ActionSaveExecute(); }); });
  connect(a.ActionSaveAs, &QAction::triggered, this, [this] { Guarded([this] { ActionSaveAsExecute(); }); });
  connect(a.ActionQuit, &QAction::triggered, this, &Tfrm_Main::ActionQuitExecute);
  connect(a.ActionPreview, &QAction::triggered, this, &Tfrm_Main::ActionPreviewExecute);
  connect(a.ActionPrint, &QAction::triggered, this, &Tfrm_Main::ActionPrintExecute);
  connect(&layout_->Controls().PrintSetupButton(), &QPushButton::clicked, this,
          &Tfrm_Main::btnPrintSetupClick);
  connect(pages_, &QTabWidget::currentChanged, this, &Tfrm_Main::pcPagesChange);
  // The data commands go straight to the data page's slots.
  connect(a.ActionImportData, &QAction::triggered, data_, &DataPage::ActionImportDataExecute);
  connect(a.ActionOutputData, &QAction::triggered, data_, &DataPage::ActionOutputDataExecute);
  connect(a.ActionRealEdit, &QAction::triggered, data_, &DataPage::ActionRealEditExecute);
  connect(a.ActionExportBarcode, &QAction::triggered, this, &Tfrm_Main::ActionExportBarcodeExecute);
  connect(a.ActionUserNeed, &QAction::triggered, this, &Tfrm_Main::ActionUserNeedExecute);
  connect(a.ActionAbout, &QAction::triggered, this, &Tfrm_Main::ActionAboutExecute);
  connect(a.ActionWeb, &QAction::triggered, this, &Tfrm_Main::ActionWebExecute);
  connect(a.ActionHelp, &QAction::triggered, this, &Tfrm_Main::ActionHelpExecute);
}

// Only std::exception is caught and reported; anything else propagates to the caller.
template <typename Command>
void Tfrm_Main::Guarded(Command command) {
  try {
    command();
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

void Tfrm_Main::ReportStartUpError() {
  // Shows the start-up report at most once; clearing it makes later calls do nothing.
  if (startup_error_.isEmpty()) return;
  error_display_(startup_error_);
  startup_error_.clear();
}

// Exception texts are GBK and are converted before display.
void Tfrm_Main::ReportError(const std::exception& error) { error_display_(QStringFromGbk(error.what())); }

bool Tfrm_Main::event(QEvent* event) {
  // The hint of the control under the mouse goes to the first status panel.
  if (event->type() == QEvent::StatusTip) {
    // Returning true consumes the event, so QMainWindow does not also show the tip in its own way.
    status_bar_->SetHintText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// ---- template display

void Tfrm_Main::OpenTemplateFile(const std::string& path) {
  // A path that does not exist is ignored without a message, and the current template stays.
  if (!FileExists(path)) return;
  store_.LoadFromFile(path);
  // A file named Default.bct is loaded, but its path is not assigned to FileName and it is not
  // added to the recent list.
  const bool named = QFileInfo(QStringFromPath(path)).fileName() != QStringLiteral("Default.bct");
  if (named) store_.FileName = path;
  TemplateToControls();
  UpdateCaption();
  if (named) RememberRecentFile();
}

// Unlike RefreshControls, this also takes the current state as the saved one and restarts the undo
// history; it is used after a start, a load or New.
void Tfrm_Main::TemplateToControls() {
  RefreshControls();
  // Shown after a load or a reset: what the file (or New) holds.
  MarkTemplateSaved();
  template_history_->Restart();
}

void Tfrm_Main::RefreshControls() {
  // The flag and the detached callback keep values written into the pages while filling from
  // counting as user edits. The callback is set again only after every page is filled.
  state_.FillingControls = true;
  store_.OnAfterChange = nullptr;
  design_->TemplateToControls();
  layout_->TemplateToControls();
  const QString printer = QStringFromGbk(store_.Printer());
  // The template's printer is selected only if the system lists it (case ignored); otherwise the
  // current selection stays.
  if (printers_.PrinterNames().contains(printer, Qt::CaseInsensitive)) printers_.SelectPrinter(printer);
  data_->TemplateToControls();
  state_.FillingControls = false;
  store_.OnAfterChange = [this](const std::string&, const TBarcodeFile::Value&) {
    RecordChange();
    template_history_->NoteChange();
    ShowModifiedMark();
  };
  design_->Preview().Refresh();
  ShowQualityWarnings();
}

void Tfrm_Main::MarkTemplateSaved() {
  // TemplateChanged compares against this fingerprint, so undoing back to the saved state removes
  // the star.
  saved_template_ = TemplateFingerprint(store_);
  ShowModifiedMark();
}

void Tfrm_Main::ShowModifiedMark() {
  // For example, the caption "T [a.bct]" becomes "T [a.bct]*" while the template differs from its
  // saved state.
  setWindowTitle(caption_ + (TemplateChanged() ? QStringLiteral("*") : QString()));
}

bool Tfrm_Main::TemplateChanged() const { return TemplateFingerprint(store_) != saved_template_; }

void Tfrm_Main::RecordChange() {
  const double now = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
  // The stamps strictly increase even within one millisecond. With the previous stamp at 1000 and
  // now at 1000, the new stamp is 1000.001, so it always differs from the last ComposedStamp.
  state_.ChangeStamp = std::max(now, state_.ChangeStamp + 0.001);
}

void Tfrm_Main::UpdateCaption() {
  const QString name = store_.FileName.empty() ? QStringLiteral("新文件") : QStringFromPath(store_.FileName);
  caption_ = ApplicationTitle() + QStringLiteral(" [") + name + QStringLiteral("]");
  ShowModifiedMark();
}

void Tfrm_Main::SetStatusText(const std::string& text) {
  // When set, the optional echo receives the text before the status bar does.
  if (status_echo_) status_echo_(text);
  status_bar_->SetStatusText(QStringFromGbk(text));
}

std::string Tfrm_Main::ExpandExpressions(const std::string& text) {
  return options_.Services.Expander->ExpandExpressions(text);
}

ExportRow Tfrm_Main::SingleLabelRow() {
  ExportRow row;
  row.Digits = store_.BarTextStart();
  // The digits go to the expander before the texts are expanded, so expressions in the upper and
  // lower texts can use them.
  options_.Services.Expander->SetBarcodeDigits(row.Digits);
  row.UpText = ExpandExpressions(store_.UpText());
  row.DownText = ExpandExpressions(store_.DownText());
  return row;
}

LabelOverflow Tfrm_Main::SingleLabelOverflow(TBarcode& barcode) {
  // The 1×1 image only supplies font metrics for measuring text.
  QImage device(1, 1, QImage::Format_RGB32);  // gives the text sizes only
  QtSurface metrics(device);
  return FindLabelOverflow(barcode, store_, LabelImageRec(SingleLabelRow(), printers_.DpiX(), printers_.DpiY(), true),
                           metrics);
}

QImage Tfrm_Main::SingleLabelImage() {
  int dpi_x = printers_.DpiX();
  int dpi_y = printers_.DpiY();
  const ExportRow row = SingleLabelRow();
  Rect cell = LabelCell(store_, LabelImageRec(row, dpi_x, dpi_y, true));
  // A label too large to hold at the printer's resolution is shown at a
  // fraction of it.
  constexpr double kMostPixels = 64e6;
  // Example: a 10000×8000 cell is 80e6 pixels, so both resolutions halve, giving about 5000×4000 =
  // 20e6, and the loop stops. It also stops once both resolutions are 1.
  while (static_cast<double>(cell.Right) * cell.Bottom > kMostPixels && (dpi_x > 1 || dpi_y > 1)) {
    dpi_x = std::max(1, dpi_x / 2);
    dpi_y = std::max(1, dpi_y / 2);
    cell = LabelCell(store_, LabelImageRec(row, dpi_x, dpi_y, true));
  }
  std::unique_ptr<QtLabelBitmap> bitmap = QtLabelBitmap::Create(cell.Right, cell.Bottom, dpi_x, dpi_y);
  if (!bitmap) return {};  // no size, or too large to hold: nothing to show
  try {
    DrawLabelImage(*bitmap, store_, barcode_, row, dpi_x, dpi_y, true);
  } catch (const std::exception& error) {
    // A paint event cannot show a box; the label shows what was drawn.
    std::fprintf(stderr, "tagpress: %s\n", GbkToUtf8(error.what()).c_str());
  }
  // The painter is ended before the image is taken, so all drawing is in it.
  bitmap->Painter().end();
  return bitmap->Image();
}

// ---- file commands

bool Tfrm_Main::KeepTemplateChanges(bool include_new) {
  // An unchanged template passes. A changed template without a file name passes unasked when
  // include_new is false, as on closing.
  if (!TemplateChanged() || (store_.FileName.empty() && !include_new)) return true;
  const Answer answer =
      dialogs_->AskYesNoCancel(this, QStringLiteral("保存"), QStringLiteral("保存对模板的修改吗？"));
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::No) return true;
  // Answering Yes on a named template saves it in place; both branches then set the saved mark.
  if (!store_.FileName.empty()) {
    store_.Save();
  } else {
    // A new template has no file yet: ask for one rather than drop the
    // design the user asked to keep. Cancelling keeps it on screen.
    const std::optional<QString> chosen = dialogs_->SaveTemplate(this, QStringFromPath(options_.AppDir));
    // Cancelling the file dialog returns false, so the calling command stops.
    if (!chosen) return false;
    store_.SaveToFile(PathFromQString(*chosen));
  }
  MarkTemplateSaved();
  return true;
}

bool Tfrm_Main::KeepUnsavedRecords() {
  // The result says whether the caller may go on; after Yes it is the result of SaveRecords.
  if (!data_->HasUnsavedRecords()) return true;
  const Answer answer = dialogs_->AskYesNoCancel(this, QStringLiteral("保存"),
                                                 QStringLiteral("条码数据还没有保存到数据文件，是否保存？"));
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::No) return true;
  return data_->SaveRecords();
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
  // A run without a window has nobody to ask; its records came from a file.
  bool leave = true;
  if (isVisible()) {
    try {
      leave = KeepTemplateChanges(false) && KeepUnsavedRecords();
    } catch (const std::exception& error) {
      ReportError(error);
      leave = false;
    }
  }
  if (!leave) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void Tfrm_Main::ActionNewExecute() {
  // With include_new set, a changed template without a file name is also offered for saving.
  if (!KeepTemplateChanges(true)) return;
  store_.Reset();
  TemplateToControls();
  UpdateCaption();
}

void Tfrm_Main::ActionOpenExecute() {
  const std::optional<QString> chosen = dialogs_->OpenTemplate(this, QStringFromPath(options_.AppDir));
  if (chosen) OpenChosenTemplate(*chosen);
}

void Tfrm_Main::OpenChosenTemplate(const QString& path) {
  // Choosing the file already open (ASCII case ignored) does nothing, so unsaved edits are not
  // replaced by a reload.
  if (AsciiUpperCase(PathFromQString(path)) == AsciiUpperCase(store_.FileName)) return;
  if (!KeepTemplateChanges(true)) return;
  OpenTemplateFile(PathFromQString(path));
}

void Tfrm_Main::OpenRecentFile(const QString& path) {
  // A file that has vanished is removed from the list and the menu is rebuilt before the user is
  // told.
  if (!QFileInfo::exists(path)) {
    recent_->Remove(path);
    BuildRecentMenu();
    dialogs_->Information(this, QStringLiteral("提示"),
                          QStringLiteral("文件“%1”已不存在，已从最近打开的文件列表中删除。")
                              .arg(QDir::toNativeSeparators(path)));
    return;
  }
  // Guarded here because the menu entry's lambda calls this directly.
  Guarded([this, &path] { OpenChosenTemplate(path); });
}

void Tfrm_Main::ActionSaveExecute() {
  const std::optional<QString> chosen = dialogs_->SaveTemplate(this, QStringFromPath(options_.AppDir));
  if (!chosen) return;
  if (!store_.FileName.empty()) {
    store_.Save();
    MarkTemplateSaved();
    RememberRecentFile();
    return;
  }
  // A template without a name takes the chosen path, which then appears in the caption and in the
  // recent list.
  store_.SaveToFile(PathFromQString(*chosen));
  store_.FileName = PathFromQString(*chosen);
  MarkTemplateSaved();
  UpdateCaption();
  RememberRecentFile();
}

void Tfrm_Main::ActionSaveAsExecute() {
  const std::optional<QString> chosen = dialogs_->SaveTemplate(this, QStringFromPath(options_.AppDir));
  if (chosen) store_.SaveToFile(PathFromQString(*chosen));
}

void Tfrm_Main::ActionQuitExecute() { close(); }

// ---- pages

void Tfrm_Main::pcPagesChange(int index) {
  // When ActionPreviewExecute switches tabs, it composes by itself, so nothing happens here.
  // Otherwise, empty pages compose at once, and stale pages compose only after the user confirms.
  if (index == kLayoutPage && !switching_for_preview_) {
    if (document_.PageCount() == 0) {
      ActionPreviewExecute();
    } else if ((state_.ChangeStamp != state_.ComposedStamp || !PagesAreCurrent()) &&
               dialogs_->AskYesNo(this, QStringLiteral("提示"),
                                  QStringLiteral("设计的条码或条码数字已被改动，是否重新刷新预览？")) ==
                   Answer::Yes) {
      ActionPreviewExecute();
    }
  } else if (index == kNewsPage && !opening_news_ && !news_->HasLocation()) {
    // The news page loads when it is first shown.
    ActionWebExecute();
  }
}

void Tfrm_Main::ActionWebExecute() {
  SetStatusText(GBK("正在打开网页..."));
  opening_news_ = true;
  pages_->setCurrentIndex(kNewsPage);
  opening_news_ = false;
  news_->Navigate();
  SetStatusText("");
}

void Tfrm_Main::Label63Click() { pages_->setCurrentIndex(kLayoutPage); }

// ---- preview and printing

void Tfrm_Main::ComposePages() {
  // Composing lets pending events run, so a second request could arrive; this guard keeps it from
  // nesting.
  if (composing_) return;
  // The pages as the current printer prints them: with its bar width
  // reduction, and on a label printer one label per page at its dots.
  const TPrinterSettings printer = WindowPrinterSettings(printers_);
  // Any language other than Driver counts as a label printer.
  const bool label_printer = printer.Language != PrinterLanguage::Driver;
  layout_->ShowPrinterLanguage(printer.Language);
  // one_per_page has to stay alive while composing because tpl may refer to it; for a driver
  // printer, tpl refers to store_.
  const TBarcodeFile one_per_page = label_printer ? OneLabelPerPage(store_) : TBarcodeFile();
  const TBarcodeFile& tpl = label_printer ? one_per_page : store_;
  composing_ = true;
  actions_.ActionPreview->setEnabled(false);
  // On a label printer the page size comes from the template at the printer language's resolution;
  // otherwise it comes from the printer.
  if (label_printer)
    ConfigureLabelPages(document_, store_, printer.LanguageDpi);
  else
    printers_.ConfigureDocument(document_);
  ComposeJob job;
  job.Template = &tpl;
  job.Records = &records_;
  job.Sink = &document_;
  job.Expander = options_.Services.Expander.get();
  // Labels drawn on every core, played onto the pages in order.
  job.Workers = MakeLabelWorkers(
      DefaultJobCount(), barcode_,
      [this, &tpl, reduction = printer.BarWidthReduction](TBarcode& barcode, Surface& surface,
                                                          const TtgpDrawRec& rec) {
        TtgpDrawRec narrowed = rec;
        narrowed.BarWidthReduction = reduction;
        options_.Services.DrawLabel(barcode, tpl, surface, narrowed, false);
        return TEncodeReport{};
      },
      document_.DpiX(), document_.DpiY());
  job.SetStatusText = [this](const std::string& text) { SetStatusText(text); };
  job.Title = kApplicationTitle;
  const ComposeStart start = layout_->StartCell();
  // Taken before composing: a change made while it runs leaves the pages stale.
  const std::uint64_t composed_from = CompositionFingerprint(store_, records_, start);
  // Cleared first so that a failed composition leaves the pages counted as not current.
  composed_from_.reset();
  const auto finish = [this] {
    state_.ComposedStamp = state_.ChangeStamp;
    actions_.ActionPreview->setEnabled(true);
    composing_ = false;
    layout_->Preview().DocumentChanged();
  };
  // finish runs on both paths, so the preview action is re-enabled and composing_ is cleared even
  // when composing throws.
  try {
    // Label printers always compose from the first cell and ignore the chosen start cell.
    tagpress::ComposePages(job, label_printer ? ComposeStart{} : start);
  } catch (...) {
    finish();
    throw;
  }
  // The fingerprint taken before composing is stored only after success.
  composed_from_ = composed_from;
  finish();
  layout_->Controls().UpdatePageControls(document_.PageCount());
}

void Tfrm_Main::ActionPreviewExecute() {
  if (composing_) return;
  if (pages_->currentIndex() != kLayoutPage) {
    // The preview composes anyway: the page change need not compose or ask.
    switching_for_preview_ = true;
    pages_->setCurrentIndex(kLayoutPage);
    switching_for_preview_ = false;
  }
  Guarded([this] { ComposePages(); });
  // Zoom is reset to 100% after every attempt, including one that failed.
  layout_->Preview().SetZoomMode(kZoom100);
}

bool Tfrm_Main::PagesAreCurrent() const {
  // False before any successful composition. If a record changes after a preview, the fingerprint
  // differs and this returns false.
  return composed_from_ && *composed_from_ == CompositionFingerprint(store_, records_, layout_->StartCell());
}

void Tfrm_Main::RecomposeIfStale() {
  if (PagesAreCurrent()) return;
  ComposePages();
  // Still stale right after composing means the data changed while composing ran; throwing stops
  // the print.
  if (!PagesAreCurrent()) throw ETagpressError(GBK("条码数据或设计在排版时被改动，页面未打印，请重新预览。"));
}

void Tfrm_Main::ActionPrintExecute() {
  // Pages being composed are not printed half-done.
  if (composing_ || document_.PageCount() == 0) return;
  Guarded([this] {
    // Never pages of records or a design that are gone.
    RecomposeIfStale();
    // A scan check that does not pass stops printing.
    if (store_.VerifyBeforePrint() && !ScanCheckJob(true)) return;
    if (SendToLabelPrinter()) return;
    printers_.PrintWithDialog(document_, this);
  });
}

// Prints every page without a dialog and throws the printer's error text on failure.
void Tfrm_Main::DirectPrint() {
  if (document_.PageCount() == 0) return;
  RecomposeIfStale();
  if (store_.VerifyBeforePrint() && !ScanCheckJob(true)) return;
  if (SendToLabelPrinter()) return;
  QString error;
  if (!printers_.PrintAll(document_, &error)) throw ETagpressError(GbkFromQString(error));
}

bool Tfrm_Main::SendToLabelPrinter() {
  const TPrinterSettings settings = WindowPrinterSettings(printers_);
  if (settings.Language == PrinterLanguage::Driver) return false;
  UnattendedPrintOptions options;
  options.Title = kApplicationTitle;
  // hardware_concurrency may return 0, so at least one job is used.
  options.Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The selected printer's name serves as the CUPS queue name.
  const LabelLanguageTarget queue{LabelLanguageTarget::Kind::CupsQueue,
                                  printers_.CurrentPrinterName().toStdString()};
  const UnattendedPrintResult result =
      PrintInLabelLanguage(store_, records_, TextExpander(), barcode_, settings, queue, options,
                           [this](const std::string& text) { SetStatusText(text); });
  // Failure throws. A print that succeeds but still has error text reports the count first, then
  // shows the text.
  if (!result.Printed) throw ETagpressError(result.Error);
  SetStatusText(GBK("已发送 ") + std::to_string(result.Pages) + GBK(" 个标签到打印机 ") +
                GbkFromQString(printers_.CurrentPrinterName()));
  if (!result.Error.empty()) error_display_(QStringFromGbk(result.Error));
  return true;
}

bool Tfrm_Main::ScanCheckJob(bool before_printing) {
  const TPrinterSettings settings = WindowPrinterSettings(printers_);
  const ScanCheckOptions options = PrinterScanCheckOptions(printers_.DpiX(), printers_.DpiY(), settings);
  std::optional<PrintedSheet> sheet;
  // Only a driver printer gets a sheet description. Adding 1 turns QRect's inclusive right and
  // bottom into exclusive edges, so left 0 and right 99 give a width of 100.
  if (settings.Language == PrinterLanguage::Driver) {
    const QRect printable = printers_.PrintableArea();
    sheet = PrintedSheet{printers_.DpiX(),
                         printers_.DpiY(),
                         printers_.PaperWidth(),
                         printers_.PaperHeight(),
                         {printable.left(), printable.top(), printable.right() + 1, printable.bottom() + 1},
                         layout_->StartCell(),
                         settings};
  }
  return ShowScanCheck(this, *dialogs_, store_, records_, options, before_printing, sheet);
}

void Tfrm_Main::ShowQualityWarnings() {
  TBarcode scratch;  // the preview's barcode object stays as it painted
  std::string text;
  for (const QualityWarning& warning :
       CheckLabelQuality(store_, scratch, store_.BarTextStart(), printers_.DpiX(), printers_.DpiY()))
    text += (text.empty() ? "" : GBK("；")) + warning.Text;
  if (const std::string overflow = LabelOverflowText(SingleLabelOverflow(scratch)); !overflow.empty())
    text += (text.empty() ? "" : GBK("；")) + overflow;
  // The status text is replaced even when it is empty, which clears earlier warnings.
  status_bar_->SetStatusText(QStringFromGbk(text));
}

void Tfrm_Main::btnPrintSetupClick() {
  Guarded([this] {
    // Only when the setup dialog reports a change are the previews and warnings recomputed, since
    // both depend on the printer's resolution.
    if (printers_.ShowPrinterSetup(this)) {
      layout_->Preview().Relayout();
      design_->Preview().Refresh();  // drawn at the printer's resolution
      ShowQualityWarnings();
    }
  });
}

// ---- the other windows

void Tfrm_Main::ActionExportBarcodeExecute() {
  // Guarded so that errors raised by the export window's setup show in a dialog.
  Guarded([this] { ShowExportWindow(this, store_, records_, TextExpander(), printers_); });
}

void Tfrm_Main::ActionUserNeedExecute() { ShowUserNotes(this); }

void Tfrm_Main::ActionAboutExecute() { ShowAbout(this); }

// The manual opens at the chapter that belongs to the current tab.
void Tfrm_Main::ActionHelpExecute() { help_->ShowHelp(ManualChapterOf(pages_->currentIndex())); }

}  // namespace tagpress
