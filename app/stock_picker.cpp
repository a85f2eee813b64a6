/*
 * A group box with a combo box of label stocks whose first entry stands for the template's current
 * layout. Two buttons save that layout as a user stock and open the printer settings dialog, and a
 * red label shows warnings. Choosing a stock writes its layout into the template and its paper
 * into the printer, then calls OnLayoutChanged. Reload rebuilds the list from the catalogue files
 * and runs after each save so the new stock appears.
 */
#include "app/stock_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/printer_settings_dialog.h"
#include "app/stock_options.h"
#include "platform/qt/printer_service.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/stock_paper.h"
#include "platform/text_codec.h"
#include "template/barcode_file.h"

namespace tagpress {

StockPicker::StockPicker(TBarcodeFile& store, PrinterService& printers, QWidget* parent)
    : QGroupBox(QStringLiteral("标签纸"), parent), store_(store), printers_(printers) {
  setObjectName(QStringLiteral("gbLabelStock"));
  stocks_ = new QComboBox;
  stocks_->setObjectName(QStringLiteral("cbbLabelStock"));
  stocks_->setMinimumContentsLength(24);
  auto* save = new QPushButton(QStringLiteral("保存为标签纸..."));
  save->setObjectName(QStringLiteral("btnSaveLabelStock"));
  auto* settings = new QPushButton(QStringLiteral("打印机设置与校准..."));
  settings->setObjectName(QStringLiteral("btnPrinterSettings"));
  warnings_ = new QLabel;
  warnings_->setObjectName(QStringLiteral("lblStockWarnings"));
  warnings_->setStyleSheet(QStringLiteral("color: red"));
  warnings_->setWordWrap(true);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(stocks_);
  layout->addWidget(save);
  layout->addWidget(settings);
  layout->addWidget(warnings_, 1);
  Reload();

  // Index 0 is the current-layout entry and applies nothing; activated comes only from the user,
  // not from setCurrentText.
  connect(stocks_, &QComboBox::activated, this, [this](int index) {
    if (index > 0) Choose(stocks_->itemText(index));
  });
  connect(save, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("保存标签纸"), QStringLiteral("标签纸名称："),
                                               QLineEdit::Normal, QString(), &ok);
    // A cancelled or blank name is ignored; the trimmed name is saved.
    if (ok && !name.trimmed().isEmpty()) SaveOwnStock(name.trimmed());
  });
  connect(settings, &QPushButton::clicked, this, [this] {
    PrinterSettingsDialog dialog(printers_.CurrentPrinterName(), printers_.Printer(), this);
    dialog.exec();
  });
}

void StockPicker::Reload() {
  std::vector<std::string> warnings;
  try {
    // Load warnings and a thrown error both end up in the warning label; on a throw catalogue_
    // keeps its previous stocks.
    catalogue_ = LoadStockCatalogue([&](const std::string& warning) { warnings.push_back(warning); });
  } catch (const std::exception& error) {
    warnings.push_back(error.what());
  }
  // Blocks the combo box's signals while it is cleared and refilled.
  const QSignalBlocker blocker(stocks_);
  stocks_->clear();
  stocks_->addItem(QStringLiteral("（当前排版）"));
  for (const TLabelStock& stock : catalogue_.Stocks()) stocks_->addItem(QStringFromGbk(stock.Name));
  ShowWarnings(warnings);
}

bool StockPicker::Choose(const QString& name) {
  const std::optional<TLabelStock> stock = catalogue_.Find(GbkFromQString(name));
  // An unknown name changes neither the template nor the printer.
  if (!stock) return false;
  ApplyStockLayout(store_, *stock);
  UseStockPaper(printers_.Printer(), *stock);
  {
    const QSignalBlocker blocker(stocks_);
    stocks_->setCurrentText(name);
  }
  if (OnLayoutChanged) OnLayoutChanged();
  return true;
}

bool StockPicker::SaveOwnStock(const QString& name) {
  const std::string gbk_name = GbkFromQString(name);
  // The forbidden characters are searched for in the GBK bytes.
  const bool bad_name = gbk_name.find_first_of("[]=;#") != std::string::npos || name.trimmed().isEmpty();
  // The printer's paper size goes from dots to millimetres: 2480 dots at 300 dpi give about 210
  // mm.
  TLabelStock stock = StockOfTemplate(store_, printers_.PaperWidth() * 25.4 / printers_.DpiX(),
                                      printers_.PaperHeight() * 25.4 / printers_.DpiY());
  stock.Name = gbk_name;
  // Rows and columns 0 mean "as many as fit": a stock names them.
  std::string problem = bad_name ? GBK("标签纸名称不能含有 [ ] = ; #") : std::string();
  if (problem.empty() && (stock.Rows < 1 || stock.Columns < 1)) problem = GBK("请先填写行数和列数");
  // The checks run in order (name, grid, fit, then the save), and only the first problem is shown.
  if (problem.empty()) problem = StockFitProblem(stock);
  if (problem.empty()) {
    try {
      SaveUserStock(UserStocksPath(), stock);
    } catch (const std::exception& error) {
      problem = error.what();
    }
  }
  if (!problem.empty()) {
    ShowWarnings({problem});
    return false;
  }
  // Reloading also clears the warning label when the catalogue loads without warnings.
  Reload();
  const QSignalBlocker blocker(stocks_);
  stocks_->setCurrentText(name);
  return true;
}

void StockPicker::ShowWarnings(const std::vector<std::string>& warnings) {
  QStringList lines;
  for (const std::string& warning : warnings) lines << QStringFromGbk(warning);
  warnings_->setText(lines.join(QLatin1Char('\n')));
  warnings_->setVisible(!lines.isEmpty());
}

}  // namespace tagpress
