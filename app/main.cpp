// tagpress: design barcode labels and print them in batches.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/app_paths.h"
#include "app/command_line.h"
#include "app/eval_command.h"
#include "app/export_command.h"
#include "app/load_request.h"
#include "app/quality_check_command.h"
#include "app/start_up.h"
#include "app/stock_options.h"
#include "data/qt/record_source_reader.h"
#include "data/record_list.h"
#include "platform/text_codec.h"
#include "service/serve_command.h"
#include "platform/text_file.h"
#include "template/barcode_file.h"
#include "template/key_ranges.h"

namespace {

// Record texts and field names are GBK in the record list and converted to UTF-8 for the terminal;
// only the first five records are listed, then an ellipsis.
void PrintSummary(const tagpress::RunRequest& request, const tagpress::TLabelRecordList& records,
                  const tagpress::TBarcodeFile& store) {
  using tagpress::GbkToUtf8;
  std::printf("data file: %s\n", request.DataFile ? request.DataFile->c_str() : "(none)");
  if (!records.FieldColumns().empty()) {
    std::string names;
    for (const tagpress::TFieldColumn& column : records.FieldColumns()) names += " " + GbkToUtf8(column.Name);
    std::printf("fields:%s\n", names.c_str());
  }
  // An empty file name stands for the working template, which the store holds when no template
  // took its place.
  std::printf("template: %s\n", store.FileName.empty() ? "Default.bct" : store.FileName.c_str());
  std::printf("label: %g x %g mm, barcode type %d, %d per label\n", store.LabelWidth(), store.LabelHeight(),
              store.BarType(), store.BarNumInOne());
  std::printf("records: %d\n", records.RecordCount());
  tagpress::TLabelRecord record;
  for (int k = 1; k <= records.RecordCount() && k <= 5; ++k) {
    records.GetRecord(k, record);
    std::printf("  %d: %s | %s | %s\n", k, GbkToUtf8(record.Digits).c_str(), GbkToUtf8(record.UpText).c_str(),
                GbkToUtf8(record.DownText).c_str());
  }
  if (records.RecordCount() > 5) std::printf("  ...\n");
}

int Summary(const tagpress::CommandLine& command_line) {
  // The load phase alone, without a window.
  tagpress::TBarcodeFile store;
  tagpress::TLabelRecordList records;
  // The working template comes first, so a template named on the command line loads over it.
  tagpress::LoadStartingTemplate(command_line.request, store, stderr);
  tagpress::LoadRequestedFiles(command_line.request, records, store, tagpress::EnvironmentTableReader());
  tagpress::CheckTemplateRanges(store);  // refused as in every run without a window
  PrintSummary(command_line.request, records, store);
  return 0;
}

int Evaluate(const tagpress::CommandLine& command_line) {
  const tagpress::EvalOutcome outcome = tagpress::EvaluateLabelExpression(
      tagpress::OptionValue(command_line, "eval").value_or(""),
      tagpress::OptionValue(command_line, "digits").value_or(""));
  // Success prints the result to stdout and exits 0; failure prints the message to stderr and
  // exits 1.
  std::fprintf(outcome.Ok ? stdout : stderr, "%s\n", outcome.Text.c_str());
  return outcome.Ok ? 0 : 1;
}

int ListStocks() {
  // Catalogue warnings arrive in GBK and are printed in UTF-8 without stopping the listing.
  const tagpress::TStockCatalogue catalogue = tagpress::LoadStockCatalogue([](const std::string& warning) {
    std::fprintf(stderr, "tagpress: %s\n", tagpress::GbkToUtf8(warning).c_str());
  });
  std::fputs(tagpress::StockListText(catalogue).c_str(), stdout);
  return 0;
}

int RunWithWindow(int argc, char* argv[], const tagpress::CommandLine& command_line) {
  // A run without a window needs no display: without one, Qt draws off screen.
  if (command_line.request.Hidden && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return tagpress::RunProgram(argc, argv, command_line);
}

}  // namespace

int main(int argc, char* argv[]) {
  using tagpress::RunMode;
  // A subcommand with options of its own: the print service.
  if (argc > 1 && std::string(argv[1]) == "serve") return tagpress::service::RunServeCommand(argc, argv);
  // argv + 1 skips the program name; RunWithWindow and export still get the full argc and argv.
  const tagpress::CommandLine command_line = tagpress::ReadCommandLine(argc - 1, argv + 1);
  if (!command_line.error.empty()) {
    // Refused before any window, splash or file: a calling program learns at once.
    std::fprintf(stderr, "tagpress: %s\n\n%s", command_line.error.c_str(), tagpress::UsageText().c_str());
    return tagpress::kBadCommandLineStatus;
  }
  try {
    switch (command_line.mode) {
      case RunMode::Help:
        std::fputs(tagpress::UsageText().c_str(), stdout);
        return 0;
      case RunMode::Version:
        std::printf("tagpress %s\n", tagpress::ProgramVersion());
        return 0;
      case RunMode::Eval:
        return Evaluate(command_line);
      case RunMode::Export:
        return tagpress::RunExportProgram(command_line, argc, argv);
      case RunMode::Summary:
        return Summary(command_line);
      case RunMode::Stocks:
        return ListStocks();
      case RunMode::Check:
        return tagpress::RunQualityCheckCommand(command_line, stdout, stderr);
      case RunMode::Window:
        return RunWithWindow(argc, argv, command_line);
    }
  } catch (const std::exception& error) {
    // Exception texts are taken as GBK, as Refuse makes them, and converted for the terminal; the
    // run then exits with 1.
    std::fprintf(stderr, "tagpress: %s\n", tagpress::GbkToUtf8(error.what()).c_str());
  }
  return 1;
}
