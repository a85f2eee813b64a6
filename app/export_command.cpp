/*
 * Runs the image export from the command line, with no window. ReadExportCommand turns the options
 * and file arguments into an ExportCommand. RunExportCommand then loads the data and template,
 * builds the rows, runs the scan check and hands the rows to RunExport with a bitmap factory.
 * RunExportProgram sets up Qt around the run. A failure in any step becomes one "tagpress:" line
 * on err and exit status 1. Log lines go to out and single-row problems to err, each turned from
 * GBK into UTF-8.
 */
#include "app/export_command.h"

#include <QGuiApplication>
#include <cstdlib>
#include <exception>

#include "app/app_paths.h"
#include "app/label_language_export.h"
#include "app/load_request.h"
#include "app/scan_check_run.h"
#include "data/qt/record_source_reader.h"
#include "data/record_list.h"
#include "platform/qt/font_substitutions.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "print/label_text_context.h"
#include "render/export_rows.h"
#include "render/ordered_workers.h"
#include "render/qt/qt_label_bitmap.h"
#include "template/barcode_file.h"

namespace tagpress {

namespace {

// Texts inside the program are GBK, while the terminal gets UTF-8. Flushing after every line keeps
// out and err in step when both end up on one terminal.
void PrintLine(std::FILE* stream, const std::string& gbk) {
  std::fprintf(stream, "%s\n", GbkToUtf8(gbk).c_str());
  std::fflush(stream);
}

// The images are what is checked: their resolution, with or without texts.
ScanCheckOptions ScanCheckOptionsOf(const ExportOptions& options) {
  // Only the resolution and the texts switch matter to the check; every other check option keeps
  // its default.
  ScanCheckOptions check;
  check.DpiX = options.DpiX;
  check.DpiY = options.DpiY;
  check.Texts = options.ExportTexts;
  return check;
}

}  // namespace

std::string ReadExportCommand(const CommandLine& line, ExportCommand& command) {
  const std::optional<std::string> folder = OptionValue(line, "export");
  // Both a bare --export and an empty --export= are refused, because the folder is the one
  // required option.
  if (!folder || folder->empty()) return "--export needs a folder: --export=DIR";
  command.Options.Folder = *folder;
  // Without --dpi, the resolution of ExportOptions stays as it is.
  if (const std::optional<std::string> dpi = OptionValue(line, "dpi")) {
    if (!ReadResolution(*dpi, command.Options.DpiX, command.Options.DpiY))
      return "--dpi takes a whole number or two joined by x, such as --dpi=300 or --dpi=200x100: " + *dpi;
  }
  if (const std::optional<std::string> format = OptionValue(line, "format")) {
    const std::optional<ExportFormat> named = ExportFormatNamed(*format);
    if (!named) return "--format takes one of " + ExportFormatNames() + ": " + *format;
    command.Options.Format = *named;
  }
  command.Options.Jobs = JobCountOf(line);
  // This must come after --format is read, because it depends on Format and may overwrite the
  // resolution for zpl or tspl.
  if (std::string error = ReadExportLanguage(line, command.Options, command.Language); !error.empty()) return error;
  // Each of these switches turns a default off, so only its presence counts, with --strict the one
  // that turns something on.
  command.Options.ExportTexts = !line.options.count("no-text");
  command.Options.NameAfterDigits = !line.options.count("numbered");
  command.Options.DeleteExisting = !line.options.count("keep-existing");
  command.Options.Strict = line.options.count("strict") != 0;

  std::vector<std::string> files;
  // Every argument that is not a -p, -d or -h switch counts as a file: the first is the data file
  // and the second is the template.
  for (const std::string& argument : line.arguments)
    if (!HasSwitch({argument}, "-p") && !HasSwitch({argument}, "-d") && !HasSwitch({argument}, "-h"))
      files.push_back(argument);
  if (files.empty()) return "--export needs a data file";
  if (files.size() > 2) return "--export takes a data file and a template file, not more: " + files[2];
  if (!FileExists(files[0])) return "data file not found: " + files[0];
  command.DataFile = files[0];
  if (files.size() == 2) command.TemplateFile = files[1];
  return {};
}

int RunExportCommand(const CommandLine& line, std::FILE* out, std::FILE* err) {
  try {
    ExportCommand command;
    if (const std::string error = ReadExportCommand(line, command); !error.empty()) {
      std::fprintf(err, "tagpress: %s\n", error.c_str());
      return 1;
    }
    TLabelRecordList records;
    RunRequest request;
    request.Hidden = true;  // no window: a value outside its range is refused
    request.DataFile = command.DataFile;
    request.Sheet = line.request.Sheet;
    request.Header = line.request.Header;
    if (!command.TemplateFile.empty()) request.TemplateFile = command.TemplateFile;
    TBarcodeFile store;
    // The template is loaded before the records, and an empty record list is refused before any
    // row is built.
    LoadStartingTemplate(request, store, err);
    LoadRequestedFiles(request, records, store, EnvironmentTableReader());
    RequireRecords(records, command.DataFile);

    LabelTextContext texts;
    // The rows are built once, so the scan check and the export see the same texts.
    const std::vector<ExportRow> rows = BuildExportRows(records, store, texts);
    std::string refused;
    const auto report_line = [err](const std::string& text) { PrintLine(err, text); };
    // On refusal, `refused` holds the reason in GBK.
    if (!RunScanCheckBeforeOutput(store, rows, ScanCheckOptionsOf(command.Options), VerifyModeOf(line),
                                  report_line, refused)) {
      std::fprintf(err, "tagpress: %s\n", GbkToUtf8(refused).c_str());
      return 1;
    }
    TBarcode barcode;
    // The opening line, the log and the summary go to `out`; warnings and
    // failures of single rows (with their reasons) go to `err`.
    ExportObserver observer;
    observer.AddLog = [out](const std::string& text) { PrintLine(out, text); };
    observer.AddProblem = [err](const std::string& text) { PrintLine(err, text); };
    // For a printer language, labels are drawn as 1-bit BMP and then saved in that language;
    // otherwise they are drawn in the chosen format.
    const LabelBitmapFactory bitmaps =
        command.Language
            ? LabelLanguageExportBitmaps(store, *command.Language, command.Options,
                                         QtLabelBitmapFactory(ExportFormat::Bmp1))
            : QtLabelBitmapFactory(command.Options.Format);
    const ExportResult result = RunExport(rows, store, barcode, command.Options, bitmaps, observer);
    if (!result.Started) {
      std::fprintf(err, "tagpress: %s\n", GbkToUtf8(result.Error).c_str());
      return 1;
    }
    // A run that started but failed on some rows still exits with 1.
    return result.AllExported() ? 0 : 1;
  } catch (const std::exception& error) {
    // The exception text is taken to be GBK, like every other message here.
    std::fprintf(err, "tagpress: %s\n", GbkToUtf8(error.what()).c_str());
    return 1;
  }
}

int RunExportProgram(const CommandLine& line, int argc, char* argv[]) {
  // Drawing text needs no display: without one, Qt draws off screen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  InstallFontSubstitutions();
  return RunExportCommand(line, stdout, stderr);
}

}  // namespace tagpress
