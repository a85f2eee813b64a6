/*
 * Runs the command-line quality check. It takes exactly two non-switch arguments as the data and
 * template files and loads them as a hidden run would. It then checks the template's ranges and
 * that there are records, and measures each record's label against the quality rules at the chosen
 * resolution. Each distinct warning is printed once in UTF-8, prefixed with the number of the
 * first record that showed it.
 */
#include "app/quality_check_command.h"

#include <exception>
#include <set>

#include "app/load_request.h"
#include "data/record_list.h"
#include "platform/errors.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "template/barcode_file.h"
#include "template/key_ranges.h"
#include "verify/quality_rules.h"

namespace tagpress {

namespace {

constexpr int kDefaultDpi = 300;

// Only -p, -d and -h switch arguments are left out; every other argument counts as a file, so any
// extra word makes the count differ from two.
std::vector<std::string> FileArguments(const CommandLine& line) {
  std::vector<std::string> files;
  for (const std::string& argument : line.arguments)
    if (!HasSwitch({argument}, "-p") && !HasSwitch({argument}, "-d") && !HasSwitch({argument}, "-h"))
      files.push_back(argument);
  return files;
}

}  // namespace

int RunQualityCheckCommand(const CommandLine& line, std::FILE* out, std::FILE* err) {
  const std::vector<std::string> files = FileArguments(line);
  if (files.size() != 2) {
    std::fprintf(
        err, "tagpress: --check takes a data file and a template file: --check DATA-FILE TEMPLATE-FILE\n");
    return kBadCommandLineStatus;
  }
  int dpi_x = kDefaultDpi, dpi_y = kDefaultDpi;
  // An unreadable --dpi stops the command before any file is read; without the option the check
  // uses 300 by 300.
  if (const std::optional<std::string> dpi = OptionValue(line, "dpi");
      dpi && !ReadResolution(*dpi, dpi_x, dpi_y)) {
    std::fprintf(err, "tagpress: --dpi takes a whole number or two joined by x: %s\n", dpi->c_str());
    return kBadCommandLineStatus;
  }
  try {
    // Each file's existence is checked before loading, so a missing one is reported by its name.
    for (const std::string& file : files)
      if (!FileExists(file)) throw ETagpressError(Utf8ToGbk("file not found: " + file));
    RunRequest request;
    request.Hidden = true;  // no window: a value outside its range is refused
    request.DataFile = files[0];
    request.TemplateFile = files[1];
    TBarcodeFile store;
    TLabelRecordList records;
    LoadStartingTemplate(request, store, err);
    LoadRequestedFiles(request, records, store);
    CheckTemplateRanges(store);
    RequireRecords(records, files[0]);

    // Each warning once, at the first record whose label shows it.
    std::set<std::string> reported;
    TBarcode barcode;
    TLabelRecord record;
    for (int k = 1; k <= records.RecordCount(); ++k) {
      records.GetRecord(k, record);
      // insert(...).second is false for a text already printed; for example, a warning shown at
      // records 2 and 5 is printed only for record 2.
      for (const QualityWarning& warning : CheckLabelQuality(store, barcode, record.Digits, dpi_x, dpi_y))
        if (reported.insert(warning.Text).second)
          std::fprintf(out, "%s\n",
                       GbkToUtf8(GBK("第 ") + std::to_string(k) + GBK(" 条记录：") + warning.Text).c_str());
    }
    std::fflush(out);
    // The status depends only on whether any warning was printed.
    return reported.empty() ? 0 : kQualityWarningStatus;
  } catch (const std::exception& error) {
    std::fprintf(err, "tagpress: %s\n", GbkToUtf8(error.what()).c_str());
    return 1;
  }
}

}  // namespace tagpress
