#pragma once
// Where records come from: a data file, a workbook (*.xlsx, *.xls) or a
// database query, with the options that go with them.

#include <functional>
#include <string>
#include <string_view>

#include "data/record_table.h"

namespace tagpress {

struct TRecordSource {
  std::string File;          // a data file or workbook
  std::string Sheet;         // a workbook's sheet (GBK); empty: the first
  bool Header = false;       // the first row names the fields
  std::string DatabaseUrl;   // a database instead of a file
  std::string Query;         // the query of the database (UTF-8, as the driver takes it)
};

// True for the names of workbooks (*.xlsx, *.xls, letter case ignored).
bool IsWorkbookFile(std::string_view path);
// True for an .xlsx workbook.
bool IsXlsxFile(std::string_view path);

// True when the source is read as a table of named fields rather than as a
// plain data file: a workbook, a database, or a data file with a header.
bool IsTableSource(const TRecordSource& source);

class TBarcodeFile;

// The template's choice of the columns of the three texts (FieldDigits,
// FieldUpText, FieldDownText), and storing a choice there.
TFieldMapping FieldMappingOf(const TBarcodeFile& tpl);
void SetFieldMapping(TBarcodeFile& tpl, const TFieldMapping& mapping);

// Reads a table source; the workbook and database readers live over Qt, so
// the caller hands them in.
using TRecordTableReader = std::function<TRecordTable(const TRecordSource&)>;

// The table of a data file with a header or of an .xls workbook, read here;
// others through `reader` (ERecordSourceError when there is none).
TRecordTable ReadTableSource(const TRecordSource& source, const TRecordTableReader& reader);

}  // namespace tagpress
