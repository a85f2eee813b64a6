/*
 * Turns a template and the encoder's report into what an in-process reader must return for the
 * label. The result is the reader symbology, or None when the drawn modules are compared instead,
 * and the text adjusted for each symbology. The adjustments are made on the GBK text, and only the
 * result is converted to UTF-8. ComparableReading then brings a reader's output into the same form
 * before the two are compared.
 */
#include "verify/expected_symbol.h"

#include <algorithm>

#include "barcode/barcode_types.h"
#include "barcode/matrix_symbol.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

// The ASCII group separator, which a reader may put between GS1 element strings.
constexpr char kGroupSeparator = '\x1d';

// Several template types share one reader symbology; for example all six Code 128 and EAN-128
// variants read as Code128.
ReaderSymbology ReaderOf(int type) {
  switch (type) {
    case bcCode_2_5_interleaved:
      return ReaderSymbology::Itf;
    case bcCode39:
    case bcCode39Extended:
      return ReaderSymbology::Code39;
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
      return ReaderSymbology::Code128;
    case bcCode93:
    case bcCode93Extended:
      return ReaderSymbology::Code93;
    case bcCodeCodabar:
      return ReaderSymbology::Codabar;
    case bcCodeEAN8:
      return ReaderSymbology::Ean8;
    case bcCodeEAN13:
      return ReaderSymbology::Ean13;
    case bcCodeUPC_A:
      return ReaderSymbology::UpcA;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
      return ReaderSymbology::UpcE;
    case bcQrCode:
      return ReaderSymbology::QrCode;
    case bcDataMatrix:
      return ReaderSymbology::DataMatrix;
    case bcPdf417:
      return ReaderSymbology::Pdf417;
    case bcAztec:
      return ReaderSymbology::Aztec;
    default:
      // Industrial and Matrix 2 of 5, MSI, PostNet, the add-ons alone, Han Xin.
      return ReaderSymbology::None;
  }
}

// Codabar's start and stop characters are A to D.
bool IsCodabarStartStop(char c) { return c >= 'A' && c <= 'D'; }

// "(01)09501101530003(10)AB" as the element string "010950110153000310AB".
std::string WithoutParentheses(std::string text) {
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return text;
}

}  // namespace

ExpectedSymbol ExpectedSymbolOf(const TBarcodeFile& tpl, const TEncodeReport& report) {
  const int type = tpl.BarType();
  ExpectedSymbol expected;
  expected.Reader = ReaderOf(type);
  std::string text = report.Encoded;
  switch (type) {
    case bcCode39:
      // The renderer appends the check character as data when asked to.
      expected.Code39CheckDigit = tpl.BarTextChecksum() && !text.empty();
      // With empty text there is no check character to remove, so the flag stays false and nothing
      // is popped.
      if (expected.Code39CheckDigit) text.pop_back();
      break;
    case bcCode39Extended:
      expected.Code39Extended = true;
      break;
    case bcCodeCodabar:
      // "12345" becomes "A12345B", and "A123B" is kept as it is; text shorter than two characters
      // is always framed.
      if (text.size() < 2 || !IsCodabarStartStop(text.front()) || !IsCodabarStartStop(text.back()))
        text = "A" + text + "B";
      break;
    case bcCodeUPC_E0:
      text = "0" + text;
      break;
    case bcCodeUPC_E1:
      text = "1" + text;
      break;
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
      expected.ElementString = true;
      break;
    default:
      // Only matrix types with GS1 set lose their parentheses; the text of the linear EAN-128
      // types is kept unchanged.
      if (IsMatrixType(type) && tpl.Bar2DGS1()) {
        expected.ElementString = true;
        text = WithoutParentheses(std::move(text));
      }
      break;
  }
  expected.Text = GbkToUtf8(text);
  return expected;
}

std::string ComparableReading(const ExpectedSymbol& expected, const std::string& read) {
  // Readings of symbols that are not GS1 are returned unchanged; GS1 readings lose every group
  // separator, so they match the element string built by WithoutParentheses.
  if (!expected.ElementString) return read;
  std::string text = read;
  std::erase(text, kGroupSeparator);
  return text;
}

}  // namespace tagpress
