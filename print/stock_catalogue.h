#pragma once
// The label stocks: the catalogue installed with the program (sheets of the
// usual makers and thermal rolls, one label per page) and the user's own
// stocks in stocks.ini beside printers.ini. Each is a section:
//
//   [Avery L7160]
//   PageWidth=210      PageHeight=297       ; millimetres
//   LabelWidth=63.5    LabelHeight=38.1
//   Columns=3          Rows=7
//   MarginLeft=7.2     MarginTop=15.1
//   ColumnGap=2.5      RowGap=0
//
// A user's stock of the same name as one of the catalogue replaces it.

#include <optional>
#include <string>
#include <vector>

namespace tagpress {

class TBarcodeFile;

struct TLabelStock {
  std::string Name;  // GBK
  double PageWidth = 210;
  double PageHeight = 297;
  double LabelWidth = 40;
  double LabelHeight = 30;
  int Columns = 1;
  int Rows = 1;
  double MarginLeft = 0;
  double MarginTop = 0;
  double ColumnGap = 0;
  double RowGap = 0;

  bool operator==(const TLabelStock&) const = default;
};

// Empty when every label lies on the page (margin + columns x width + gaps
// within the page's width, the same for the rows), else why not (GBK).
std::string StockFitProblem(const TLabelStock& stock);

class TStockCatalogue {
 public:
  // Reads the installed catalogue and the user's stocks (either may be
  // missing). An entry that cannot be taken is left out with a warning
  // naming its line. Throws EFileError when a file exists but cannot be read.
  static TStockCatalogue Load(const std::string& catalogue_path, const std::string& user_path);

  // Every stock, the catalogue's first in file order, then the user's own.
  const std::vector<TLabelStock>& Stocks() const { return stocks_; }
  // The stock of that name (GBK; ASCII letter case ignored).
  std::optional<TLabelStock> Find(const std::string& name) const;
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::vector<TLabelStock> stocks_;
  std::vector<std::string> warnings_;
};

// The stocks read from one file, with a warning per line left out.
std::vector<TLabelStock> ReadStockFile(const std::string& path, std::vector<std::string>& warnings);

// Adds or replaces `stock` in the user's stocks file at `path`, keeping
// everything else the file holds; throws EFileError.
void SaveUserStock(const std::string& path, const TLabelStock& stock);

// Writes the stock's layout into the template: label size, margins, rows,
// columns and their gaps (the page size belongs to the printer).
void ApplyStockLayout(TBarcodeFile& store, const TLabelStock& stock);

// The stock the template's layout stands for, on `page_width` x
// `page_height` mm paper (no name).
TLabelStock StockOfTemplate(const TBarcodeFile& store, double page_width, double page_height);

// stocks.ini in the settings folder, beside printers.ini.
std::string UserStocksPath();

// The installed catalogue for the program in `app_dir`: beside it, in the
// installed data folder, or in the source tree.
std::string StockCatalogueFileOf(const std::string& app_dir);

}  // namespace tagpress
