#pragma once
// The label-stock picker ("标签纸") of the layout page: choosing a stock
// fills label size, margins, rows, columns and their gaps and makes its
// sheet the printer's paper, in one change; the current layout can be saved
// as the user's own stock (stocks.ini); the current printer's settings
// (calibration, calibration page, language) are a button away.

#include <QGroupBox>
#include <functional>

#include "print/stock_catalogue.h"

class QComboBox;
class QLabel;

namespace tagpress {

class PrinterService;
class TBarcodeFile;

class StockPicker : public QGroupBox {
  Q_OBJECT
 public:
  StockPicker(TBarcodeFile& store, PrinterService& printers, QWidget* parent = nullptr);

  // Reads the catalogue and the user's stocks again.
  void Reload();
  // Lays the labels out on the stock of that name (as choosing it does);
  // false when there is none.
  bool Choose(const QString& name);
  // Saves the template's layout on the current paper as the user's stock
  // `name`; false with the reason shown when it cannot.
  bool SaveOwnStock(const QString& name);

  // After a stock was laid out: the controls show the template again.
  std::function<void()> OnLayoutChanged;

 private:
  void ShowWarnings(const std::vector<std::string>& warnings);

  TBarcodeFile& store_;
  PrinterService& printers_;
  TStockCatalogue catalogue_;
  QComboBox* stocks_ = nullptr;
  QLabel* warnings_ = nullptr;
};

}  // namespace tagpress
