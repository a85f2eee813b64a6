#include "barcode/matrix_symbol.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "barcode/qr_mask.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

constexpr int kEciGb18030 = 32;

struct Symbology {
  int zint;      // libzint's symbology number
  int max_ecc;   // Bar2DEcc's largest value; 0 when the symbology takes none
  int max_size;  // Bar2DSize's largest value
  bool gs1;      // takes GS1 element strings
};

// One row per TMatrixType member, in member order.
constexpr Symbology kSymbologies[] = {
    {BARCODE_QRCODE, 4, 40, true}, {BARCODE_DATAMATRIX, 0, 48, true}, {BARCODE_PDF417, 9, 30, false},
    {BARCODE_AZTEC, 4, 36, false}, {BARCODE_HANXIN, 4, 84, false},
};

// libzint's message (ASCII, with its own error number in front).
std::string LibraryReason(const zint_symbol& symbol) {
  std::string text = symbol.errtxt;
  return text.empty() ? GBK("编码失败") : text;
}

// The symbology's option_1 for Bar2DEcc (0: the library's usual level).
void SetOptions(zint_symbol& symbol, int type, const TMatrixOptions& options) {
  switch (type) {
    case bcQrCode:
      symbol.option_1 = options.Ecc == 0 ? 2 : options.Ecc;  // M
      break;
    case bcPdf417:
      if (options.Ecc > 0) symbol.option_1 = options.Ecc - 1;
      break;
    case bcAztec:
    case bcHanXin:
      if (options.Ecc > 0) symbol.option_1 = options.Ecc;
      break;
    default:
      break;
  }
  if (options.Size > 0) symbol.option_2 = options.Size;
}

void MatrixFromSymbol(const zint_symbol& symbol, TModuleMatrix& m) {
  m.Rows = symbol.rows;
  m.Cols = symbol.width;
  m.Dark.resize(static_cast<size_t>(m.Rows) * m.Cols);
  m.RowHeights.resize(static_cast<size_t>(m.Rows));
  // Rows without a height of their own share the symbol's (PDF417: 3 modules each).
  const float shared_height = m.Rows > 0 ? symbol.height / static_cast<float>(m.Rows) : 1;
  for (int r = 0; r < m.Rows; ++r) {
    const float height = symbol.row_height[r] > 0 ? symbol.row_height[r] : shared_height;
    m.RowHeights[static_cast<size_t>(r)] = std::max(1, static_cast<int>(std::lround(height)));
    for (int c = 0; c < m.Cols; ++c)
      m.Dark[static_cast<size_t>(r) * m.Cols + c] = (symbol.encoded_data[r][c >> 3] >> (c & 7)) & 1;
  }
}

}  // namespace

int TModuleMatrix::HeightModules() const { return std::accumulate(RowHeights.begin(), RowHeights.end(), 0); }

TMatrixEncoding EncodeMatrixSymbol(int type, const std::string& text, const TMatrixOptions& options) {
  TMatrixEncoding result;
  if (!IsMatrixType(type)) {
    result.Error = GBK("未知的二维码类型");
    return result;
  }
  const Symbology& sym = kSymbologies[type - kFirstMatrixType];
  if (text.empty()) {
    result.Error = GBK("数据为空");
    return result;
  }
  if (FirstInvalidGbkByte(text) != std::string::npos) {
    result.Error = GBK("数据含有无效的 GBK 字节");
    return result;
  }
  if (options.Ecc < 0 || (sym.max_ecc > 0 && options.Ecc > sym.max_ecc)) {  // Data Matrix ignores it
    result.Error = GBK("纠错等级超出范围 0 到 ") + std::to_string(sym.max_ecc);
    return result;
  }
  if (options.Size < 0 || options.Size > sym.max_size) {
    result.Error = GBK("尺寸超出范围 0 到 ") + std::to_string(sym.max_size);
    return result;
  }
  if (options.Gs1 && !sym.gs1) {
    result.Error = GBK("此码制不支持 GS1 数据");
    return result;
  }
  if (options.Charset < 0 || options.Charset > 1) {
    result.Error = GBK("字符集超出范围 0 到 1");
    return result;
  }

  std::string data;
  int input_mode = DATA_MODE;  // UTF-8 bytes as they are, without ECI
  int eci = 0;
  if (options.Gs1) {
    input_mode = GS1_MODE | GS1PARENS_MODE;
    data = text;  // element strings are ASCII; anything else the library refuses
  } else {
    if (options.Charset == 1) {
      input_mode = UNICODE_MODE;
      if (type != bcHanXin) eci = kEciGb18030;  // Han Xin holds GB 18030 in its own modes
    }
    data = GbkToUtf8(text);
  }
  // The symbol encoded with the QR Code mask `qr_mask` (-1: the library's choice).
  const auto encode = [&](int qr_mask) {
    SymbolPtr symbol(ZBarcode_Create());
    if (!symbol) return symbol;
    symbol->symbology = sym.zint;
    SetOptions(*symbol, type, options);
    symbol->input_mode = input_mode;
    symbol->eci = eci;
    if (options.Gs1) symbol->warn_level = WARN_FAIL_ALL;  // the library only warns of a wrong check digit
    if (qr_mask >= 0) symbol->option_3 = (qr_mask + 1) << 8;  // how the library takes a chosen mask
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                       static_cast<int>(data.size()));
    // Han Xin's own GB 18030 without ECI is a warning too, and wanted.
    if (status >= ZINT_ERROR || status == ZINT_WARN_INVALID_OPTION)
      result.Error = LibraryReason(*symbol);
    return symbol;
  };
  // QR Code: the data under mask 0, then under the mask of least penalty.
  SymbolPtr symbol = encode(type == bcQrCode ? 0 : -1);
  if (symbol && !result.Failed()) {
    MatrixFromSymbol(*symbol, result.Matrix);
    if (type == bcQrCode) {
      if (const int mask = BestQrMask(result.Matrix); mask != 0) {
        symbol = encode(mask);
        if (symbol && !result.Failed()) MatrixFromSymbol(*symbol, result.Matrix);
      }
    }
  }
  if (!symbol) result.Error = GBK("内存不足");
  if (result.Failed()) result.Matrix = {};
  return result;
}

}  // namespace tagpress
