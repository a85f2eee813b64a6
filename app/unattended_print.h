#pragma once
// Printing from the command line: compose every page of the loaded records
// with the current template and print them without a window.

#include <functional>
#include <string>

#include "barcode/barcode.h"
#include "data/record_list.h"
#include "print/label_text_expander.h"
#include "template/barcode_file.h"

namespace tagpress {

class PrinterService;

struct UnattendedPrintOptions {
  std::string Title = "Lumo v1.6";  // the print job's document title
  // A record whose bars would carry other digits than given, or whose label
  // would show the failure text, stops the run before anything is printed.
  bool Strict = false;
  // One line (GBK) for each such record: its number, the digits given and
  // those encoded.
  std::function<void(const std::string& line)> Warn;
};

struct UnattendedPrintResult {
  bool Printed = false;
  int Pages = 0;
  // GBK; why nothing was printed, or, after printing, which records show
  // the failure text instead of bars.
  std::string Error;
  bool Succeeded() const { return Printed && Error.empty(); }
};

// Composes the pages straight onto the current printer (or PDF file) and
// prints all of them as one job: nothing is recorded, so a long run needs no
// memory for the pages already printed.
UnattendedPrintResult PrintUnattended(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                      LabelTextExpander& expander, TBarcode& barcode,
                                      PrinterService& printers, const UnattendedPrintOptions& options,
                                      const std::function<void(const std::string&)>& status = {});

}  // namespace tagpress
