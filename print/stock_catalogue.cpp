/*
 * Builds the list of label stocks from two settings files, the shipped catalogue and the user's
 * own. Each section is read as a whole stock: its keys are matched against kStockFields, then the
 * stock is checked to fit its page. A user stock replaces a catalogue stock of the same name.
 * SaveUserStock writes through the same table, and ApplyStockLayout and StockOfTemplate copy the
 * label grid between a stock and a template, with the page size kept outside the template.
 */
#include "print/stock_catalogue.h"

#include <filesystem>

#include "platform/ascii_text.h"
#include "platform/config_dir.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "print/settings_ini.h"
#include "template/barcode_file.h"

namespace tagpress {

namespace {

// The keys of a stock with their fields and the values they may take.
struct StockField {
  const char* Key;
  double TLabelStock::*Length;  // null for a count
  // Set only for counts; a non-null Count also makes RangedNumber demand a whole number.
  int TLabelStock::*Count;
  double Low;
  double High;
};
constexpr double kMaxLength = 2000;  // mm; beyond any page a printer takes
constexpr StockField kStockFields[] = {
    {"PageWidth", &TLabelStock::PageWidth, nullptr, 1, kMaxLength},
    {"PageHeight", &TLabelStock::PageHeight, nullptr, 1, kMaxLength},
    {"LabelWidth", &TLabelStock::LabelWidth, nullptr, 1, kMaxLength},
    {"LabelHeight", &TLabelStock::LabelHeight, nullptr, 1, kMaxLength},
    {"Columns", nullptr, &TLabelStock::Columns, 1, 100},
    {"Rows", nullptr, &TLabelStock::Rows, 1, 100},
    {"MarginLeft", &TLabelStock::MarginLeft, nullptr, 0, kMaxLength},
    {"MarginTop", &TLabelStock::MarginTop, nullptr, 0, kMaxLength},
    {"ColumnGap", &TLabelStock::ColumnGap, nullptr, 0, kMaxLength},
    {"RowGap", &TLabelStock::RowGap, nullptr, 0, kMaxLength},
};

// Takes one entry into `stock`: empty when taken, else why not.
std::string TakeEntry(const TSettingsIni::Line& line, TLabelStock& stock) {
  for (const StockField& field : kStockFields) {
    if (!SameTextAscii(line.Key, field.Key)) continue;
    const bool count = field.Count != nullptr;
    const std::optional<double> value = RangedNumber(line.Value, field.Low, field.High, count);
    if (!value)
      return line.Key + "=" + line.Value + GBK("（应为 ") + FloatToText(field.Low) + GBK(" 到 ") +
             FloatToText(field.High) + GBK(" 之间的") + (count ? GBK("整数") : GBK("毫米数")) + GBK("）");
    if (count)
      stock.*field.Count = static_cast<int>(*value);
    else
      stock.*field.Length = *value;
    return {};
  }
  // An unknown key here is a problem, unlike in the printer file, and it makes the whole stock
  // unusable.
  return line.Key + "=" + line.Value + GBK("（未知的键）");
}

// True when `a` plus a rounding allowance is not below `b`.
bool NotBeyond(double used, double room) { return used <= room + 1e-9; }

}  // namespace

std::string StockFitProblem(const TLabelStock& stock) {
  // Only the left margin is added, so the right side may take whatever is left. Example: a margin
  // of 5, three labels of 30 and two gaps of 2 give 5 + 90 + 4 = 99 mm, which fits a 100 mm page.
  // A single column adds no gap.
  const double width = stock.MarginLeft + stock.Columns * stock.LabelWidth + (stock.Columns - 1) * stock.ColumnGap;
  const double height = stock.MarginTop + stock.Rows * stock.LabelHeight + (stock.Rows - 1) * stock.RowGap;
  // The allowance of 1e-9 mm keeps rounded sums from failing a page they exactly fill.
  if (!NotBeyond(width, stock.PageWidth))
    return GBK("标签共宽 ") + FloatToText(width, 6) + GBK(" 毫米，超出纸宽 ") + FloatToText(stock.PageWidth, 6) +
           GBK(" 毫米");
  if (!NotBeyond(height, stock.PageHeight))
    return GBK("标签共高 ") + FloatToText(height, 6) + GBK(" 毫米，超出纸高 ") +
           FloatToText(stock.PageHeight, 6) + GBK(" 毫米");
  return {};
}

std::vector<TLabelStock> ReadStockFile(const std::string& path, std::vector<std::string>& warnings) {
  const TSettingsIni ini = TSettingsIni::Load(path);
  std::vector<TLabelStock> stocks;
  // A section is taken whole or not at all: a stock with a bad line would
  // lay labels where the sheet has none.
  std::vector<std::string> refused;
  // Sections come once each with case ignored, and the inner loop gathers every line of that name,
  // so a stock split over two headers is read as one.
  for (const std::string& name : ini.Sections()) {
    TLabelStock stock;
    stock.Name = name;
    bool sound = true;
    int header_line = 0;
    for (const TSettingsIni::Line& line : ini.Lines()) {
      if (!SameTextAscii(line.Section, name)) continue;
      // The first header of the stock is the line the fit warning names.
      if (line.Kind == TSettingsIni::LineKind::Section && header_line == 0) header_line = line.Number;
      if (line.Kind != TSettingsIni::LineKind::Entry) continue;
      // Every bad line is reported, not only the first, before the stock is dropped.
      if (const std::string problem = TakeEntry(line, stock); !problem.empty()) {
        warnings.push_back(IgnoredLineWarning(path, line.Number, problem + GBK("；标签纸 ") + name + GBK(" 不可用")));
        sound = false;
      }
    }
    if (!sound) continue;
    // The fit check runs only on stocks whose lines were all taken. Keys never given keep the
    // values TLabelStock starts with.
    if (const std::string problem = StockFitProblem(stock); !problem.empty()) {
      warnings.push_back(IgnoredLineWarning(path, header_line, GBK("标签纸 ") + name + GBK(" 的") + problem));
      continue;
    }
    stocks.push_back(std::move(stock));
  }
  // These lines belong to no stock, so they are reported on their own and never stop a stock from
  // loading.
  for (const TSettingsIni::Line& line : ini.Lines()) {
    if (line.Kind == TSettingsIni::LineKind::Unreadable)
      warnings.push_back(IgnoredLineWarning(path, line.Number, GBK("无法读取")));
    else if (line.Kind == TSettingsIni::LineKind::Entry && line.Section.empty())
      warnings.push_back(IgnoredLineWarning(path, line.Number, GBK("不属于任何标签纸")));
  }
  return stocks;
}

TStockCatalogue TStockCatalogue::Load(const std::string& catalogue_path, const std::string& user_path) {
  TStockCatalogue catalogue;
  catalogue.stocks_ = ReadStockFile(catalogue_path, catalogue.warnings_);
  // User stocks are read after the catalogue, so their warnings follow the catalogue's. A user
  // stock takes the catalogue entry's place under its name; a new name is appended.
  for (TLabelStock& own : ReadStockFile(user_path, catalogue.warnings_)) {
    bool replaced = false;
    for (TLabelStock& stock : catalogue.stocks_)
      if (SameTextAscii(stock.Name, own.Name)) {
        stock = own;
        replaced = true;
      }
    if (!replaced) catalogue.stocks_.push_back(std::move(own));
  }
  return catalogue;
}

std::optional<TLabelStock> TStockCatalogue::Find(const std::string& name) const {
  for (const TLabelStock& stock : stocks_)
    if (SameTextAscii(stock.Name, name)) return stock;
  return std::nullopt;
}

void SaveUserStock(const std::string& path, const TLabelStock& stock) {
  // The file is loaded first so other stocks, comments and unreadable lines are written back. The
  // stock itself is not checked here.
  TSettingsIni ini = TSettingsIni::Load(path);
  for (const StockField& field : kStockFields)
    ini.Set(stock.Name, field.Key,
            field.Count ? IntToText(stock.*field.Count) : FloatToText(stock.*field.Length, 10));
  ini.Save(path);
}

void ApplyStockLayout(TBarcodeFile& store, const TLabelStock& stock) {
  // Only the label grid is copied; the stock's page size does not go into the template.
  store.SetLabelWidth(stock.LabelWidth);
  store.SetLabelHeight(stock.LabelHeight);
  store.SetPageLeftGap(stock.MarginLeft);
  store.SetPageTopGap(stock.MarginTop);
  store.SetCols(stock.Columns);
  store.SetRows(stock.Rows);
  store.SetPageColGap(stock.ColumnGap);
  store.SetPageRowGap(stock.RowGap);
}

TLabelStock StockOfTemplate(const TBarcodeFile& store, double page_width, double page_height) {
  // The template holds no page size, so the caller supplies it.
  TLabelStock stock;
  stock.PageWidth = page_width;
  stock.PageHeight = page_height;
  stock.LabelWidth = store.LabelWidth();
  stock.LabelHeight = store.LabelHeight();
  stock.MarginLeft = store.PageLeftGap();
  stock.MarginTop = store.PageTopGap();
  stock.Columns = store.Cols();
  stock.Rows = store.Rows();
  stock.ColumnGap = store.PageColGap();
  stock.RowGap = store.PageRowGap();
  return stock;
}

std::string UserStocksPath() { return (std::filesystem::path(ConfigDir()) / "stocks.ini").string(); }

std::string StockCatalogueFileOf(const std::string& app_dir) {
  namespace fs = std::filesystem;
  const fs::path candidates[] = {
      fs::path(app_dir) / "stocks" / "label_stocks.ini",
      fs::path(app_dir) / ".." / "share" / "tagpress" / "label_stocks.ini",
      fs::path(TAGPRESS_SOURCE_STOCKS_FILE),
  };
  std::error_code ignored;
  // The first candidate that is a regular file wins. If none exists, the first path is still
  // returned, and loading it gives an empty list because a missing file reads as no lines.
  for (const fs::path& path : candidates)
    if (fs::is_regular_file(path, ignored)) return fs::weakly_canonical(path, ignored).string();
  return candidates[0].string();
}

}  // namespace tagpress
