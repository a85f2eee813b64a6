#pragma once
// The 2D symbologies (QR Code, Data Matrix, PDF417, Aztec, Han Xin): a text
// and its options turned into a module matrix by libzint. The label renderer
// draws the matrix; nothing here draws.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tagpress {

// BarType values of the 2D symbologies, after the 23 linear ones.
enum TMatrixType : int { bcQrCode = 23, bcDataMatrix, bcPdf417, bcAztec, bcHanXin };

constexpr int kFirstMatrixType = bcQrCode;
constexpr int kLastMatrixType = bcHanXin;

constexpr bool IsMatrixType(int type) { return type >= kFirstMatrixType && type <= kLastMatrixType; }

struct TMatrixTypeData {
  std::string_view Name;  // as the design page lists it (UTF-8)
  int QuietZone;          // modules of light margin its standard asks for on every side
};

// One row per 2D symbology, from bcQrCode on.
inline constexpr std::array<TMatrixTypeData, kLastMatrixType - kFirstMatrixType + 1> kMatrixTypes = {{
    {"QR码", 4},
    {"Data Matrix", 1},
    {"PDF417", 2},
    {"Aztec", 0},
    {"汉信码", 3},
}};

inline const TMatrixTypeData& MatrixTypeData(int type) {
  return kMatrixTypes[static_cast<size_t>(type - kFirstMatrixType)];
}

// The options a template gives a 2D symbol (Bar2DEcc, Bar2DSize, Bar2DGS1,
// Bar2DCharset); 0 / false is the symbology's usual choice.
struct TMatrixOptions {
  int Ecc = 0;
  int Size = 0;
  bool Gs1 = false;
  int Charset = 0;  // 0: UTF-8 without ECI; 1: GB18030 (ECI 32; Han Xin's own Chinese mode)
};

// Dark and light modules, row by row. A row may stand several modules tall
// (PDF417's rows).
struct TModuleMatrix {
  int Rows = 0;
  int Cols = 0;
  std::vector<unsigned char> Dark;  // Rows * Cols, row-major
  std::vector<int> RowHeights;      // in modules, one per row

  bool At(int row, int col) const { return Dark[static_cast<size_t>(row) * Cols + col] != 0; }
  // The matrix's height in modules: the sum of the row heights.
  int HeightModules() const;
};

struct TMatrixEncoding {
  TModuleMatrix Matrix;
  std::string Error;  // GBK; empty when the text was encoded
  bool Failed() const { return !Error.empty(); }
};

// Encodes GBK `text` as symbology `type` (one of TMatrixType). Never
// throws for bad data: the reason lands in Error.
TMatrixEncoding EncodeMatrixSymbol(int type, const std::string& text, const TMatrixOptions& options);

}  // namespace tagpress
