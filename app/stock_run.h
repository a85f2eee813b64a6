#pragma once
// --stock and --calibration applied to the print of one run: the stock's
// layout replaces the template's until the run ends (the template itself
// keeps its own), its sheet becomes the paper, and PDF output is calibrated
// for the named printer.

#include <optional>

#include "app/stock_options.h"
#include "print/stock_catalogue.h"

namespace tagpress {

class PrinterService;
class TBarcodeFile;

class CommandLineStock {
 public:
  // Throws ERequestError for a stock or printer that is not known, before
  // anything is changed.
  CommandLineStock(TBarcodeFile& store, PrinterService& printers, const CommandLine& line,
                   const SettingsWarning& warn);
  // The template's own layout again.
  ~CommandLineStock();
  CommandLineStock(const CommandLineStock&) = delete;
  CommandLineStock& operator=(const CommandLineStock&) = delete;

 private:
  TBarcodeFile& store_;
  std::optional<TLabelStock> own_layout_;
};

}  // namespace tagpress
