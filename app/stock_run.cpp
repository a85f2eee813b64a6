/*
 * Applies --stock and --calibration for one run. Both options are read, and may throw, before
 * anything changes. The template's own layout on the stock's sheet is kept so that the destructor
 * can write it back.
 */
#include "app/stock_run.h"

#include "platform/qt/page_calibration.h"
#include "platform/qt/printer_service.h"
#include "platform/qt/stock_paper.h"
#include "template/barcode_file.h"

namespace tagpress {

CommandLineStock::CommandLineStock(TBarcodeFile& store, PrinterService& printers, const CommandLine& line,
                                   const SettingsWarning& warn)
    : store_(store) {
  const std::optional<TLabelStock> stock = StockOption(line, warn);
  const std::optional<TPrinterSettings> calibration = CalibrationOption(line, warn);
  if (calibration) CalibratePdfOutput(*calibration);
  if (!stock) return;
  // Taken before ApplyStockLayout overwrites the keys. Without a stock it stays empty, so the
  // destructor restores nothing.
  own_layout_ = StockOfTemplate(store_, stock->PageWidth, stock->PageHeight);
  ApplyStockLayout(store_, *stock);
  UseStockPaper(printers.Printer(), *stock);
}

CommandLineStock::~CommandLineStock() {
  if (own_layout_) ApplyStockLayout(store_, *own_layout_);
}

}  // namespace tagpress
