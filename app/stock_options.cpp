/*
 * Loads the stock catalogue and the printer settings file for the command-line options and formats
 * the --stocks listing. Each file's warnings about skipped lines go to the caller's callback.
 * Names arrive as UTF-8 and are converted to GBK before lookup. A name that is not found throws
 * ERequestError.
 */
#include "app/stock_options.h"

#include <cstdio>

#include "app/app_paths.h"
#include "app/load_request.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "print/printer_settings_file.h"

namespace tagpress {

namespace {

// With an empty callback the warnings are dropped.
void Report(const std::vector<std::string>& warnings, const SettingsWarning& warn) {
  if (warn)
    for (const std::string& warning : warnings) warn(warning);
}

std::string Mm(double value) { return FloatToText(value, 6); }

}  // namespace

TStockCatalogue LoadStockCatalogue(const SettingsWarning& warn) {
  TStockCatalogue catalogue = TStockCatalogue::Load(StockCatalogueFileOf(AppDir()), UserStocksPath());
  Report(catalogue.Warnings(), warn);
  return catalogue;
}

std::string StockListText(const TStockCatalogue& catalogue) {
  std::string text;
  for (const TLabelStock& stock : catalogue.Stocks()) {
    char line[256];
    // The line goes into a fixed 256-byte buffer; snprintf cuts a longer line short. The name is
    // padded to 24 columns counted in bytes.
    std::snprintf(line, sizeof line, "%-24s %3d x %-3d labels %s x %s mm on %s x %s mm\n",
                  GbkToUtf8(stock.Name).c_str(), stock.Columns, stock.Rows, Mm(stock.LabelWidth).c_str(),
                  Mm(stock.LabelHeight).c_str(), Mm(stock.PageWidth).c_str(), Mm(stock.PageHeight).c_str());
    text += line;
  }
  return text;
}

std::optional<TLabelStock> StockOption(const CommandLine& line, const SettingsWarning& warn) {
  const std::optional<std::string> name = OptionValue(line, "stock");
  if (!name) return std::nullopt;
  // The catalogue files are read afresh on each call.
  std::optional<TLabelStock> stock = LoadStockCatalogue(warn).Find(Utf8ToGbk(*name));
  if (!stock) throw ERequestError(Utf8ToGbk("unknown label stock \"" + *name + "\" (tagpress --stocks lists them)"));
  return stock;
}

std::optional<TPrinterSettings> CalibrationOption(const CommandLine& line, const SettingsWarning& warn) {
  const std::optional<std::string> printer = OptionValue(line, "calibration");
  if (!printer) return std::nullopt;
  // The settings file is read only when --calibration is given.
  const TPrinterSettingsFile file = TPrinterSettingsFile::Load(PrinterSettingsPath());
  Report(file.Warnings(), warn);
  std::optional<TPrinterSettings> settings = file.Find(Utf8ToGbk(*printer));
  if (!settings)
    throw ERequestError(Utf8ToGbk("no calibration for printer \"" + *printer + "\" in " + PrinterSettingsPath()));
  return settings;
}

}  // namespace tagpress
