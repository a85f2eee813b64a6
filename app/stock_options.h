#pragma once
// The label stock (--stock=NAME, --stocks) and the calibration of PDF output
// (--calibration=PRINTER) chosen on the command line.

#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "print/printer_settings.h"
#include "print/stock_catalogue.h"

namespace tagpress {

// Receives each warning about a line left out of a settings file (GBK).
using SettingsWarning = std::function<void(const std::string&)>;

// The installed catalogue with the user's own stocks.
TStockCatalogue LoadStockCatalogue(const SettingsWarning& warn);

// The text of --stocks (UTF-8): one line per stock with its sheet, grid and labels.
std::string StockListText(const TStockCatalogue& catalogue);

// The stock of --stock, when given; throws ERequestError naming an unknown one.
std::optional<TLabelStock> StockOption(const CommandLine& line, const SettingsWarning& warn);

// The settings of the printer --calibration names, when given; throws
// ERequestError naming a printer printers.ini does not hold.
std::optional<TPrinterSettings> CalibrationOption(const CommandLine& line, const SettingsWarning& warn);

}  // namespace tagpress
