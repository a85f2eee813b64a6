#pragma once
// The readers of workbooks and databases that need Qt, for ReadTableSource.

#include <string>

#include "data/qt/db_source.h"
#include "data/record_source.h"

namespace tagpress {

// Reads an .xlsx workbook or a database query (with this password).
TRecordTable ReadQtTableSource(const TRecordSource& source, const std::string& password,
                               const TReadProgress& progress = {});

// The reader of a run without a window: the password from the environment.
TRecordTableReader EnvironmentTableReader();

}  // namespace tagpress
