#pragma once
// What a reader must return for a label: the symbology it reads the symbol
// as and the text it must read, or the note that no reader here decodes the
// symbology and the drawn modules are compared with the intended ones.

#include <string>

#include "barcode/encode_report.h"
#include "template/barcode_file.h"

namespace tagpress {

// The symbologies the in-process reader decodes; None: pattern checked.
enum class ReaderSymbology {
  None,
  Ean8,
  Ean13,
  UpcA,
  UpcE,
  Code39,
  Code93,
  Code128,
  Itf,
  Codabar,
  QrCode,
  DataMatrix,
  Pdf417,
  Aztec,
};

struct ExpectedSymbol {
  ReaderSymbology Reader = ReaderSymbology::None;
  std::string Text;               // UTF-8, as the reader returns it
  bool Code39Extended = false;    // read Code 39 in full ASCII
  bool Code39CheckDigit = false;  // the reader checks Code 39's check character and takes it off
  bool ElementString = false;     // GS1: compared without the group separators
};

// The symbol of a label of `tpl` whose bars carry `report.Encoded`: the
// digits with their check digit, UPC-E as printed (number system, six digits,
// check digit), Code 39 without its check character (which the reader
// checks), Codabar with its start and stop characters, GS1 data as element
// strings.
ExpectedSymbol ExpectedSymbolOf(const TBarcodeFile& tpl, const TEncodeReport& report);

// The text a reader returned, as compared with ExpectedSymbol::Text.
std::string ComparableReading(const ExpectedSymbol& expected, const std::string& read);

}  // namespace tagpress
