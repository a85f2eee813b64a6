/*
 * Sends a record source to the database reader when it has a database URL and to the .xlsx reader
 * otherwise. It also wraps that call as a reader that takes its password from the environment.
 */
#include "data/qt/record_source_reader.h"

#include <cstdlib>

#include "data/qt/xlsx_reader.h"

namespace tagpress {

TRecordTable ReadQtTableSource(const TRecordSource& source, const std::string& password,
                               const TReadProgress& progress) {
  if (!source.DatabaseUrl.empty()) return ReadDatabaseTable(source.DatabaseUrl, source.Query, password, progress);
  return ReadXlsxTable(source.File, source.Sheet, source.Header);
}

TRecordTableReader EnvironmentTableReader() {
  return [](const TRecordSource& source) {
    // An unset variable gives an empty password, so no null pointer reaches the std::string
    // parameter.
    const char* password = std::getenv(kDatabasePasswordVariable);
    return ReadQtTableSource(source, password ? password : "");
  };
}

}  // namespace tagpress
