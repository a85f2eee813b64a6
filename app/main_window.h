#pragma once
// Tfrm_Main, the main window: owns the template store, the barcode object,
// the expression context and the record list for the whole run; offers the
// template file commands; binds the design and layout controls to the
// template; shows the single-label preview and the composed pages.

#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/form_state.h"
#include "app/label_services.h"
#include "app/main_actions.h"
#include "app/undo_actions.h"
#include "app/window_dialogs.h"
#include "barcode/barcode.h"
#include "data/record_list.h"
#include "render/export_rows.h"
#include "render/label_overflow.h"
#include "platform/qt/page_document.h"
#include "platform/qt/printer_service.h"
#include "template/barcode_file.h"

class QMenu;
class QTabWidget;
class QUndoGroup;

namespace tagpress {

class DataPage;
class DesignPage;
class LayoutPage;
class MainStatusBar;
class NewsPage;
class RecentFiles;
class TemplateHistory;
class Tfrm_Help;

// Page indexes of pcPages.
enum WorkPage { kDesignPage, kDataPage, kLayoutPage, kNewsPage };

struct MainWindowOptions {
  std::string AppDir;               // start folder of the open and save dialogs
  std::string WorkingTemplatePath;  // Default.bct: loaded at start, written at every exit
  LabelServices Services = DefaultLabelServices();
  std::unique_ptr<WindowDialogs> Dialogs;  // the real dialogs when empty
  QString SettingsPath;                    // the user's settings file; UserSettingsPath() when empty
};

// The options the program runs with: the executable's folder and the working template's path.
MainWindowOptions ProgramWindowOptions();

class Tfrm_Main : public QMainWindow {
  Q_OBJECT
 public:
  // FormCreate: creates the owned objects and loads Default.bct.
  explicit Tfrm_Main(MainWindowOptions options, QWidget* parent = nullptr);
  // FormDestroy: writes the current template to Default.bct.
  ~Tfrm_Main() override;

  // ---- operations other parts use
  // Loads an existing template file and shows it; a missing file does nothing.
  void OpenTemplateFile(const std::string& path);
  // After a load or a reset: shows the template, which counts as saved and
  // starts a fresh undo history.
  void TemplateToControls();
  // Shows the template's keys in the controls (after a change made by other
  // means than the controls: a stock, an undo).
  void RefreshControls();
  void UpdateCaption();
  // Progress text (GBK) in the third status panel; lets pending events run.
  void SetStatusText(const std::string& text);
  std::string ExpandExpressions(const std::string& text);
  // Composes every page into the preview document; throws on failure.
  void ComposePages();
  // Prints every composed page on the current printer without a dialog;
  // nothing without pages; throws when the printer refuses.
  void DirectPrint();

  // ---- actions and handlers
  void ActionNewExecute();
  void ActionOpenExecute();
  void ActionSaveExecute();
  void ActionSaveAsExecute();
  void ActionQuitExecute();
  void ActionPreviewExecute();
  void ActionPrintExecute();
  void btnPrintSetupClick();
  void ActionExportBarcodeExecute();
  void ActionUserNeedExecute();
  void ActionAboutExecute();
  void ActionWebExecute();
  void ActionHelpExecute();
  // A file of the recent-files list, opened as Open opens it; a file that is
  // gone is dropped from the list with a message.
  void OpenRecentFile(const QString& path);
  void pcPagesChange(int index);
  void Label63Click();

  // The composed pages show the current template, records and start cell.
  bool PagesAreCurrent() const;
  // The template differs from the file it was last opened from or saved to
  // (the store's state after New for a new one).
  bool TemplateChanged() const;

  // ---- the owned objects and the parts of the window
  TBarcodeFile& Store() { return store_; }
  TLabelRecordList& Records() { return records_; }
  TBarcode& Barcode() { return barcode_; }
  // The expression context: the script executor with "条码数字".
  LabelTextExpander& TextExpander() { return *options_.Services.Expander; }
  FormState& State() { return state_; }
  const MainActions& Actions() const { return actions_; }
  const UndoActions& EditActions() const { return undo_actions_; }
  // The undo histories: the template's, and the records' while the data page is in front.
  QUndoGroup& UndoHistories() { return *undo_group_; }
  TemplateHistory& DesignHistory() { return *template_history_; }
  const RecentFiles& Recent() const { return *recent_; }
  QTabWidget& Pages() { return *pages_; }
  PageDocument& Document() { return document_; }
  PrinterService& Printers() { return printers_; }
  DesignPage& Design() { return *design_; }
  DataPage& Data() { return *data_; }
  LayoutPage& Layout() { return *layout_; }
  NewsPage& News() { return *news_; }
  // The manual's window, created hidden with the main window and kept.
  Tfrm_Help& Help() { return *help_; }
  MainStatusBar& StatusBar() { return *status_bar_; }
  const std::string& WorkingTemplatePath() const { return working_template_; }
  // Writes the working template now, as at exit (unless it is a damaged one
  // that could not be kept aside); throws when it cannot. The destructor
  // then does not write it again.
  void SaveWorkingTemplate();

  // Where failures of user commands are shown: a message box by default.
  void SetErrorDisplay(std::function<void(const QString&)> display) { error_display_ = std::move(display); }
  void ReportError(const std::exception& error);
  // Also hands every progress text (GBK) to `echo`, e.g. a terminal.
  void SetStatusEcho(std::function<void(const std::string&)> echo) { status_echo_ = std::move(echo); }
  // Shows an error met while loading the working template at creation, once.
  void ReportStartUpError();

 protected:
  bool event(QEvent* event) override;
  // Exit: asks about unsaved template changes and records; Cancel stays.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildWindow();
  void ConnectActions();
  void RecordChange();
  // The template's own label with its texts expanded, as the preview shows it.
  ExportRow SingleLabelRow();
  // The single-label preview: the label drawn at the current printer's
  // resolution, exactly as an image export at that resolution draws it.
  QImage SingleLabelImage();
  // What of that label reaches beyond the label's edge when printed.
  LabelOverflow SingleLabelOverflow(TBarcode& barcode);
  // Before the template is replaced or the program ends: asks
  // "保存对模板的修改吗？" when there are changes and saves on Yes. False
  // when the user cancelled. A new template is asked about only when
  // `include_new`: at exit the working template keeps it.
  bool KeepTemplateChanges(bool include_new);
  // At exit: asks before records that were never saved are dropped.
  bool KeepUnsavedRecords();
  // The template as it is now counts as saved.
  void MarkTemplateSaved();
  // The caption with "*" while the template has unsaved changes.
  void ShowModifiedMark();
  // Open and the recent files: asks about changes and loads the file.
  void OpenChosenTemplate(const QString& path);
  void RememberRecentFile();
  void BuildRecentMenu();
  void BuildUndo();
  // Composes again when the pages are not current; throws when that fails.
  void RecomposeIfStale();
  // On a label printer (printers.ini), sends the records' labels in its
  // language as a raw job to its queue and returns true; false on a printer
  // that prints through its driver. Throws when nothing was printed.
  bool SendToLabelPrinter();
  // The scan check of the job at the printer's resolution (ShowScanCheck).
  bool ScanCheckJob(bool before_printing);
  // The quality rules the design's sample label breaks at the printer's
  // resolution, on the status line (cleared when none).
  void ShowQualityWarnings();
  // Runs a user command; failures reach the error display.
  template <typename Command>
  void Guarded(Command command);

  MainWindowOptions options_;
  std::string working_template_;
  bool working_template_saved_ = false;
  std::unique_ptr<WindowDialogs> dialogs_;
  std::function<void(const QString&)> error_display_;
  QString startup_error_;
  bool may_write_working_template_ = true;  // false keeps a damaged one that could not be copied
  std::function<void(const std::string&)> status_echo_;

  TBarcodeFile store_;
  TLabelRecordList records_;
  TBarcode barcode_;
  FormState state_;
  PageDocument document_;
  PrinterService printers_;
  bool composing_ = false;
  // What the pages were composed from; no pages count while none is set.
  std::optional<std::uint64_t> composed_from_;
  std::uint64_t saved_template_ = 0;
  bool switching_for_preview_ = false;
  bool opening_news_ = false;

  MainActions actions_;
  UndoActions undo_actions_;
  QUndoGroup* undo_group_ = nullptr;
  TemplateHistory* template_history_ = nullptr;
  std::unique_ptr<RecentFiles> recent_;
  QMenu* recent_menu_ = nullptr;
  QString caption_;  // the caption without the mark of unsaved changes
  QTabWidget* pages_ = nullptr;
  DesignPage* design_ = nullptr;
  DataPage* data_ = nullptr;
  LayoutPage* layout_ = nullptr;
  NewsPage* news_ = nullptr;
  Tfrm_Help* help_ = nullptr;
  MainStatusBar* status_bar_ = nullptr;
};

}  // namespace tagpress
