/*
 * Classifies record sources by file extension and sends them to the right reader. .xls workbooks
 * and plain data files are read here, while .xlsx workbooks and databases go to a reader the
 * caller supplies. It also copies a field mapping between a template and a TFieldMapping.
 */
#include "data/record_source.h"

#include "data/data_file.h"
#include "data/xls_reader.h"
#include "platform/ascii_text.h"
#include "platform/text_codec.h"
#include "template/barcode_file.h"

namespace tagpress {

namespace {

std::string Extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot followed by a later '/' belongs to a directory, so "dir.v2/data" has no extension. The
  // result keeps its dot and is lowercased, so ".XLSX" becomes ".xlsx".
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return {};
  return AsciiLowerCase(path.substr(dot));
}

}  // namespace

TFieldMapping FieldMappingOf(const TBarcodeFile& tpl) {
  return {tpl.FieldDigits(), tpl.FieldUpText(), tpl.FieldDownText()};
}

void SetFieldMapping(TBarcodeFile& tpl, const TFieldMapping& mapping) {
  tpl.SetFieldDigits(mapping.Digits);
  tpl.SetFieldUpText(mapping.UpText);
  tpl.SetFieldDownText(mapping.DownText);
}

bool IsWorkbookFile(std::string_view path) { return IsXlsxFile(path) || Extension(path) == ".xls"; }

bool IsXlsxFile(std::string_view path) { return Extension(path) == ".xlsx"; }

bool IsTableSource(const TRecordSource& source) {
  return !source.DatabaseUrl.empty() || IsWorkbookFile(source.File) || source.Header;
}

TRecordTable ReadTableSource(const TRecordSource& source, const TRecordTableReader& reader) {
  if (source.DatabaseUrl.empty()) {
    if (Extension(source.File) == ".xls") return ReadXlsTable(source.File, source.Sheet, source.Header);
    if (!IsXlsxFile(source.File)) return ReadDataTable(source.File, source.Header);
  }
  // Reached only for .xlsx files and database URLs when no reader was handed in.
  if (!reader) throw ERecordSourceError(GBK("这里不能读入工作簿或数据库"));
  return reader(source);
}

}  // namespace tagpress
