#include "verify/quality_rules.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "barcode/matrix_symbol.h"
#include "platform/recording_surface.h"
#include "platform/text_codec.h"
#include "render/dots.h"
#include "render/label_renderer.h"
#include "template/key_ranges.h"

namespace tagpress {

namespace {

// What a symbology's standard asks of a printed symbol. A zero figure: the
// standard sets none that applies here.
struct SymbologyFigures {
  int FirstType, LastType;  // BarType values the row covers
  std::string_view Name;
  std::string_view Standard;
  double MinXMm;             // smallest X dimension
  double LeftQuietModules;   // light margin before the first bar, in X
  double RightQuietModules;  // and after the last
  // Bar height at the nominal X; 80 % of it, scaled with the magnification,
  // is the floor. Zero: the general rule of the linear standards, at least
  // 15 % of the symbol's length and at least 6.35 mm.
  double NominalHeightMm;
  double NominalXMm;
  bool TwoWidths;  // narrow and wide elements, ratio 2.0 to 3.0
};

constexpr double kRetailNominalXMm = 0.33;
constexpr double kRetailMinXMm = 0.264;  // 80 % magnification
constexpr double kHeightFloorShare = 0.8;
constexpr double kGeneralMinHeightMm = 6.35;
constexpr double kGeneralHeightShare = 0.15;
constexpr double kMinWideRatio = 2.0;
constexpr double kMaxWideRatio = 3.0;

constexpr SymbologyFigures kFigures[] = {
    // ISO/IEC 16390: X at least 0.191 mm, quiet zones 10 X, ratio 2.0 to 3.0.
    {bcCode_2_5_interleaved, bcCode_2_5_interleaved, "ITF", "ISO/IEC 16390", 0.191, 10, 10, 0, 0, true},
    {bcCode_2_5_industrial, bcCode_2_5_matrix, "2 of 5", "", 0, 10, 10, 0, 0, true},
    // ISO/IEC 16388: X at least 0.191 mm, quiet zones 10 X, ratio 2.0 to 3.0.
    {bcCode39, bcCode39Extended, "Code 39", "ISO/IEC 16388", 0.191, 10, 10, 0, 0, true},
    // ISO/IEC 15417: quiet zones 10 X; the application sets the X dimension.
    {bcCode128A, bcCode128C, "Code 128", "ISO/IEC 15417", 0, 10, 10, 0, 0, false},
    // ANSI/AIM BC5 (Code 93): X at least 0.191 mm, quiet zones 10 X.
    {bcCode93, bcCode93Extended, "Code 93", "ANSI/AIM BC5", 0.191, 10, 10, 0, 0, false},
    // EN 798 (Codabar): X at least 0.191 mm, quiet zones 10 X, ratio 2.0 to 3.0.
    {bcCodeCodabar, bcCodeCodabar, "Codabar", "EN 798", 0.191, 10, 10, 0, 0, true},
    // ISO/IEC 15420 and the GS1 General Specifications: X 0.33 mm nominal,
    // 80 % magnification the least; EAN-8 7 / 7 modules of quiet zone, bars
    // 18.23 mm at nominal X; EAN-13 11 / 7, 22.85 mm; UPC-A 9 / 9, UPC-E 9 / 7.
    {bcCodeEAN8, bcCodeEAN8, "EAN-8", "ISO/IEC 15420", kRetailMinXMm, 7, 7, 18.23, kRetailNominalXMm, false},
    {bcCodeEAN13, bcCodeEAN13, "EAN-13", "ISO/IEC 15420", kRetailMinXMm, 11, 7, 22.85, kRetailNominalXMm,
     false},
    {bcCodeUPC_A, bcCodeUPC_A, "UPC-A", "ISO/IEC 15420", kRetailMinXMm, 9, 9, 22.85, kRetailNominalXMm,
     false},
    {bcCodeUPC_E0, bcCodeUPC_E1, "UPC-E", "ISO/IEC 15420", kRetailMinXMm, 9, 7, 22.85, kRetailNominalXMm,
     false},
    {bcCodeUPC_Supp2, bcCodeUPC_Supp5, "EAN/UPC add-on", "ISO/IEC 15420", kRetailMinXMm, 0, 0, 0, 0, false},
    // The GS1 standard's symbol table for GS1-128:
    // X at least 0.250 mm; ISO/IEC 15417 quiet zones 10 X.
    {bcCodeEAN128A, bcCodeEAN128C, "GS1-128", "GS1 General Specifications", 0.250, 10, 10, 0, 0, false},
    // ISO/IEC 18004 and ISO/IEC 16022 leave X to the application; the GS1
    // General Specifications ask at least 0.254 mm of QR Code and Data
    // Matrix. The renderer always draws their quiet zones (4 and 1 modules).
    {bcQrCode, bcQrCode, "QR Code", "ISO/IEC 18004", 0.254, 0, 0, 0, 0, false},
    {bcDataMatrix, bcDataMatrix, "Data Matrix", "ISO/IEC 16022", 0.254, 0, 0, 0, 0, false},
};

const SymbologyFigures* FiguresOf(int type) {
  for (const SymbologyFigures& row : kFigures)
    if (type >= row.FirstType && type <= row.LastType) return &row;
  return nullptr;
}

std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

double MmOf(double dots, int dpi) { return dots * 25.4 / dpi; }

std::string Cited(const SymbologyFigures& figures) {
  return figures.Standard.empty() ? std::string() : GBK("（") + std::string(figures.Standard) + GBK("）");
}

// Where the label's last block lies across, in dots: the room the symbol is
// centred or aligned in, as the renderer divides the label.
struct Cell {
  long long Left = 0;
  long long Width = 0;
};

Cell LastBlockCell(const TBarcodeFile& tpl, int dpi_x) {
  Cell cell;
  cell.Left = DotsFromMm(dpi_x, RangedReal(tpl, "LabelLeft"));
  cell.Width = DotsFromMm(dpi_x, RangedReal(tpl, "LabelWidth") - RangedReal(tpl, "LabelLeft"));
  const int blocks = RangedInt(tpl, "BarNumInOne");
  if (blocks > 1 && RangedInt(tpl, "LabelPutDirection") != 0) {
    cell.Width /= blocks;
    cell.Left += (blocks - 1) * cell.Width;
  }
  return cell;
}

std::optional<QualityWarning> RatioWarning(const SymbologyFigures& figures, int wide_dots, int narrow_dots) {
  if (!figures.TwoWidths || narrow_dots <= 0) return std::nullopt;
  const double ratio = static_cast<double>(wide_dots) / narrow_dots;
  if (ratio >= kMinWideRatio - 1e-9 && ratio <= kMaxWideRatio + 1e-9) return std::nullopt;
  return QualityWarning{QualityRule::WideNarrowRatio,
                        std::string(figures.Name) + GBK(" 的宽窄比 ") + Number(ratio, 2) + GBK("（") +
                            std::to_string(wide_dots) + " : " + std::to_string(narrow_dots) +
                            GBK(" 点）不在 2.0 到 3.0 之间") + Cited(figures)};
}

void CheckLinear(const SymbologyFigures& figures, const TBarcodeFile& tpl, TBarcode& barcode, int dpi_x,
                 int dpi_y, std::vector<QualityWarning>& warnings) {
  const int module = barcode.Modul();
  const double x_mm = MmOf(module, dpi_x);
  const double width_mm = MmOf(barcode.Width(), dpi_x);
  const double height_mm = MmOf(barcode.Height() + 1, dpi_y);  // bars cover Height + 1 rows
  const std::string name(figures.Name);

  if (figures.MinXMm > 0 && x_mm < figures.MinXMm - 1e-9)
    warnings.push_back({QualityRule::XDimension, name + GBK(" 的 X 尺寸 ") + Number(x_mm, 3) + GBK(" mm（") +
                                                     std::to_string(module) + GBK(" 点）小于最小值 ") +
                                                     Number(figures.MinXMm, 3) + " mm" + Cited(figures)});

  if (figures.LeftQuietModules > 0 || figures.RightQuietModules > 0) {
    const Cell cell = LastBlockCell(tpl, dpi_x);
    const double left = static_cast<double>(barcode.Left() - cell.Left) / module;
    const double right =
        static_cast<double>(cell.Left + cell.Width - barcode.Left() - barcode.Width()) / module;
    const auto quiet = [&](const std::string& side, double measured, double needed) {
      if (measured >= needed) return;
      warnings.push_back({QualityRule::QuietZone, name + side + Number(std::max(0.0, measured), 1) +
                                                      GBK(" 个模块，被标签边缘或相邻的块截去，至少应有 ") +
                                                      Number(needed, 0) + GBK(" 个") + Cited(figures)});
    };
    quiet(GBK(" 的左侧空白区 "), left, figures.LeftQuietModules);
    quiet(GBK(" 的右侧空白区 "), right, figures.RightQuietModules);
  }

  double min_height = 0;
  if (figures.NominalHeightMm > 0)
    min_height = kHeightFloorShare * figures.NominalHeightMm * x_mm / figures.NominalXMm;
  else if (figures.LeftQuietModules > 0)  // the general rule of the stand-alone linear symbols
    min_height = std::max(kGeneralMinHeightMm, kGeneralHeightShare * width_mm);
  if (min_height > 0 && height_mm < min_height - 1e-9)
    warnings.push_back({QualityRule::BarHeight, name + GBK(" 的条高 ") + Number(height_mm, 2) +
                                                    GBK(" mm 低于此 X 尺寸的最小值 ") +
                                                    Number(min_height, 2) + " mm" + Cited(figures)});

  // The wide and narrow elements as the renderer draws them, in dots.
  if (std::optional<QualityWarning> ratio =
          RatioWarning(figures, barcode.ModuleWidth(2), barcode.ModuleWidth(1)))
    warnings.push_back(std::move(*ratio));
}

void CheckMatrix(const SymbologyFigures& figures, const TBarcodeFile& tpl, int dpi_x,
                 std::vector<QualityWarning>& warnings) {
  const int module = std::max(1, DotsFromMm(dpi_x, tpl.Bar2DModule()));
  const double x_mm = MmOf(module, dpi_x);
  if (figures.MinXMm > 0 && x_mm < figures.MinXMm - 1e-9)
    warnings.push_back({QualityRule::XDimension, std::string(figures.Name) + GBK(" 的模块尺寸 ") +
                                                     Number(x_mm, 3) + GBK(" mm（") + std::to_string(module) +
                                                     GBK(" 点）小于最小值 ") + Number(figures.MinXMm, 3) +
                                                     " mm" + Cited(figures)});
}

}  // namespace

std::string QualityRuleName(QualityRule rule) {
  switch (rule) {
    case QualityRule::XDimension:
      return GBK("X 尺寸");
    case QualityRule::QuietZone:
      return GBK("空白区");
    case QualityRule::BarHeight:
      return GBK("条高");
    case QualityRule::WideNarrowRatio:
      return GBK("宽窄比");
  }
  return {};
}

std::optional<QualityWarning> WideNarrowRatioWarning(int bar_type, int wide_dots, int narrow_dots) {
  const SymbologyFigures* figures = FiguresOf(bar_type);
  if (!figures) return std::nullopt;
  std::optional<QualityWarning> warning = RatioWarning(*figures, wide_dots, narrow_dots);
  if (warning) warning->Text = QualityRuleName(warning->Rule) + GBK("：") + warning->Text;
  return warning;
}

std::vector<QualityWarning> CheckLabelQuality(const TBarcodeFile& tpl, TBarcode& barcode,
                                              const std::string& digits, int dpi_x, int dpi_y) {
  std::vector<QualityWarning> warnings;
  const SymbologyFigures* figures = FiguresOf(tpl.BarType());
  if (!figures || dpi_x <= 0 || dpi_y <= 0 || TrimBlanksAndControls(digits).empty()) return warnings;
  // The label drawn where nothing is kept: the barcode object is left as
  // the renderer configured it for the last block.
  RecordingSurface surface(dpi_x);
  TtgpDrawRec rec;
  rec.DpiX = dpi_x;
  rec.DpiY = dpi_y;
  rec.Digits = digits;
  const TEncodeReport report = DrawLabel(barcode, tpl, surface, rec, false);
  if (report.Failed) return warnings;
  if (IsMatrixType(tpl.BarType()))
    CheckMatrix(*figures, tpl, dpi_x, warnings);
  else
    CheckLinear(*figures, tpl, barcode, dpi_x, dpi_y, warnings);
  for (QualityWarning& warning : warnings)
    warning.Text = QualityRuleName(warning.Rule) + GBK("：") + warning.Text;
  return warnings;
}

}  // namespace tagpress
