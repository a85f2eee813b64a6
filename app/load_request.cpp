/*
 * Runs the load phase of a command line: the record source into the record list, the template into
 * the store, and the checks on inputs and output. Refusals throw ERequestError carrying GBK text.
 * Table data is read before the template is loaded but appended only after it, since the
 * template's field mapping chooses the columns.
 */
#include "app/load_request.h"

#include <sys/stat.h>

#include <filesystem>

#include "app/app_paths.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "template/key_ranges.h"

namespace tagpress {

namespace {

// The message is converted to GBK before throwing; main converts what() back to UTF-8 when
// printing.
[[noreturn]] void Refuse(const std::string& utf8_message) { throw ERequestError(Utf8ToGbk(utf8_message)); }

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // Compares device and inode, so another path, a hard link or a symbolic link to the same file
  // matches; a path that cannot be stat'ed, such as an output not yet written, matches nothing.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The template becomes the store's file, except the working template.
void LoadTemplate(TBarcodeFile& store, const std::string& path) {
  store.LoadFromFile(path);
  // Only the file name is compared, exactly, so Default.bct in any folder loads without becoming
  // the store's file.
  if (std::filesystem::path(path).filename() != "Default.bct") store.FileName = path;
}

}  // namespace

TRecordSource RecordSourceOf(const RunRequest& request) {
  TRecordSource source;
  source.File = request.DataFile.value_or("");
  source.Sheet = Utf8ToGbk(request.Sheet);
  source.Header = request.Header;
  source.DatabaseUrl = request.DatabaseUrl.value_or("");
  source.Query = request.Query;
  return source;
}

std::string SourceName(const RunRequest& request) {
  return request.DatabaseUrl ? *request.DatabaseUrl : request.DataFile.value_or("");
}

bool LoadRequestedFiles(const RunRequest& request, TLabelRecordList& records, TBarcodeFile& store,
                        const TRecordTableReader& reader) {
  if (!request.DataFile && !request.DatabaseUrl) {
    if (!request.OpenedTemplate) return false;
    LoadTemplate(store, *request.OpenedTemplate);
    return true;
  }
  // Checked before any data is read, so a bad template argument refuses the run with nothing
  // loaded.
  if (request.TemplateFile && !FileExists(*request.TemplateFile)) {
    if (DirectoryExists(*request.TemplateFile)) Refuse("template file is a folder: " + *request.TemplateFile);
    Refuse("template file not found: " + *request.TemplateFile);
  }
  const TRecordSource source = RecordSourceOf(request);
  if (!request.Sheet.empty() && !IsWorkbookFile(source.File)) Refuse("--sheet needs a workbook (*.xlsx, *.xls)");
  std::optional<TRecordTable> table;
  if (IsTableSource(source)) {
    table = ReadTableSource(source, reader);
  } else {
    records.LoadDataFile(*request.DataFile);
  }
  const bool load_template = request.TemplateFile.has_value();
  if (load_template) LoadTemplate(store, *request.TemplateFile);
  // Without a template argument, the mapping comes from whatever the store already holds, such as
  // the working template.
  if (table) records.AppendTable(std::move(*table), FieldMappingOf(store));
  // A window shows a value outside its range clamped; without one nobody
  // would see that, so the run refuses the template instead.
  if (request.Hidden) CheckTemplateRanges(store);
  return load_template;
}

void LoadStartingTemplate(const RunRequest& request, TBarcodeFile& store, std::FILE* err) {
  if (request.TemplateFile) return;
  const WorkingTemplateStart start = LoadWorkingTemplate(store, WorkingTemplatePath());
  if (!start.Report.empty()) std::fprintf(err, "tagpress: %s\n", GbkToUtf8(start.Report).c_str());
}

void RefuseOutputOverInputs(const std::string& output, const RunRequest& request,
                            const std::string& working_template) {
  for (const std::optional<std::string>& input :
       {request.DataFile, request.TemplateFile, std::optional<std::string>(working_template)}) {
    if (input && SameFile(output, *input)) Refuse("--output names an input file: " + output);
  }
}

void RequireRecords(const TLabelRecordList& records, const std::string& data_file) {
  if (records.RecordCount() == 0) Refuse("no records in " + data_file);
}

}  // namespace tagpress
