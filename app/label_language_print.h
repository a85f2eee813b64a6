#pragma once
// Printing in a label printer's own language (ZPL, TSPL) without a window:
// one label per printer page, into a file, to a raw CUPS queue, or straight
// to a network printer's port (socket://HOST[:PORT]).

#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/unattended_print.h"
#include "print/printer_settings.h"

namespace tagpress {

struct LabelLanguageTarget {
  enum class Kind { File, Socket, CupsQueue };
  Kind Where = Kind::File;
  std::string Name;  // UTF-8: the file, the socket:// address or the queue (empty: the default queue)
};

struct LabelLanguagePrint {
  TPrinterSettings Settings;
  LabelLanguageTarget Target;
};

// The printer-language job the command line asks for: --language=zpl|tspl,
// an --output file named *.zpl or *.tspl, or a --printer=socket://… address
// (ZPL unless --language says otherwise), at --dpi (203 by default).
// Nothing when the job goes through the printer's driver. A command line
// that contradicts itself sets `error` (UTF-8).
std::optional<LabelLanguagePrint> LabelLanguagePrintOf(const CommandLine& line, std::string& error);

// Seconds to wait for a network printer to accept the connection, and to
// take the next bytes.
constexpr int kSocketConnectTimeoutMs = 10'000;
constexpr int kSocketWriteTimeoutMs = 30'000;

// Draws every record's label at the settings' resolution and sends it in
// their language to the target, in record order. A file appears only when
// the whole job was written; a CUPS job is cancelled unless all of it was
// handed over; on a network printer what was sent is printed, and the error
// says how many labels that were. Errors name the printer and the record.
UnattendedPrintResult PrintInLabelLanguage(const TBarcodeFile& tpl, const TLabelRecordList& records,
                                           LabelTextExpander& expander, TBarcode& barcode,
                                           const TPrinterSettings& settings, const LabelLanguageTarget& target,
                                           const UnattendedPrintOptions& options,
                                           const std::function<void(const std::string&)>& status = {});

}  // namespace tagpress
