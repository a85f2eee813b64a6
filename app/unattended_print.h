#pragma once
// Printing from the command line: compose every page of the loaded records
// with the current template and print them without a window.

#include <functional>
#include <stdexcept>
#include <string>

#include "barcode/barcode.h"
#include "barcode/encode_report.h"
#include "data/record_list.h"
#include "print/label_text_expander.h"
#include "template/barcode_file.h"
#include "verify/verify_mode.h"

namespace tagpress {

class PrinterService;

struct UnattendedPrintOptions {
  std::string Title = "Lumo v1.6";  // the print job's document title
  // The number of a termination signal that arrived, or 0; asked before
  // every label.
  std::function<int()> PendingSignal;
  // A record whose bars would carry other digits than given, or whose label
  // would show the failure text, stops the run before anything is printed.
  bool Strict = false;
  // One line (GBK) for each such record: its number, the digits given and
  // those encoded.
  std::function<void(const std::string& line)> Warn;
  // The scan check before anything is printed: every label drawn at the
  // printer's resolution, read back and compared (Refuse prints nothing when
  // one fails, Report prints anyway); its lines go to Warn.
  VerifyMode Verify = VerifyMode::Off;
  // Labels drawn at once, on as many threads; the pages are the same for
  // any number.
  int Jobs = 1;
  // Dots every bar loses; 0: as the printer's settings (printers.ini) hold it.
  int BarWidthReduction = 0;
  // Called once every page is drawn, just before the job is handed to the
  // spooler (or its PDF file is committed): a caller that must not print a
  // job twice records here that the pages may have left.
  std::function<void()> PagesComposed;
};

struct UnattendedPrintResult {
  bool Printed = false;
  int Pages = 0;
  // GBK; why nothing was printed, or, after printing, which records show
  // the failure text instead of bars.
  std::string Error;
  bool Succeeded() const { return Printed && Error.empty(); }
};

// A termination signal stopped the job; nothing was printed or written.
class ERunStopped : public std::runtime_error {
 public:
  explicit ERunStopped(int signal_number);
  int Signal() const { return signal_; }

 private:
  int signal_;
};

// Passes the record's warning to options.Warn when its bars would carry
// other digits than given.
void WarnOfRecord(const UnattendedPrintOptions& options, int record, const TEncodeReport& report);

// With options.Strict, checks every record's digits before anything is
// printed: the error (GBK) when some would be encoded otherwise than given,
// each of them warned; else empty.
std::string RefuseChangedDigits(const TBarcodeFile& tpl, const TLabelRecordList& records, TBarcode& barcode,
                                const UnattendedPrintOptions& options);

// Composes the pages straight onto the current printer (or PDF file) and
// prints all of them as one job: nothing is recorded, so a long run needs no
// memory for the pages already printed. A PDF file appears only when the
// whole job was written; a failed write is an error with the system's reason.
//
// When `options.PendingSignal` reports a signal the job stops: into a PDF
// file, ERunStopped is thrown once the partial file is removed; on a printer,
// the process ends at once with status 128 + signal, because ending the job
// normally would hand the pages printed so far to the spooler; the spool
// file the job opened in the temporary folder is removed first.
UnattendedPrintResult PrintUnattended(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                      LabelTextExpander& expander, TBarcode& barcode,
                                      PrinterService& printers, const UnattendedPrintOptions& options,
                                      const std::function<void(const std::string&)>& status = {});

}  // namespace tagpress
