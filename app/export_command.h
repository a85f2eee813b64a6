#pragma once
// Exporting label images from the command line, without a window:
//
//   tagpress --export=DIR [--format=FORMAT] [--dpi=N | --dpi=NxM] [--no-text]
//            [--numbered] [--keep-existing] DATA-FILE [TEMPLATE-FILE]
//
// The options are those of the export window, with its defaults: 24-bit
// BMP files, texts drawn, files named after their digits, existing files
// replaced, 300 × 300 dpi.

#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "print/printer_settings.h"
#include "render/export_run.h"

namespace tagpress {

struct ExportCommand {
  ExportOptions Options;
  std::string DataFile;
  std::string TemplateFile;  // empty: the working template
  std::optional<PrinterLanguage> Language;  // --format=zpl|tspl: label printer files instead of images
};

// Reads the export's options and file arguments. Returns an error text
// (UTF-8) for the terminal, or empty when `command` is complete.
std::string ReadExportCommand(const CommandLine& line, ExportCommand& command);

// Runs the export the command line asks for: the log's opening and summary
// lines go to `out` as UTF-8; errors, and every line about a single row (a
// file that could not be written, with the system's reason), to `err`.
// A data file without records is refused before anything is written. Needs a QGuiApplication. Returns the exit status:
// 0 when every row was exported, 1 otherwise.
int RunExportCommand(const CommandLine& line, std::FILE* out, std::FILE* err);

// The whole program run for --export: sets up Qt (off screen when there is
// no display) and runs the export.
int RunExportProgram(const CommandLine& line, int argc, char* argv[]);

}  // namespace tagpress
