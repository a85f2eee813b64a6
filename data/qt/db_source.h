#pragma once
// Records from a database through Qt SQL: a connection address and a query.
//
// Addresses: sqlite:PATH, postgresql://USER@HOST[:PORT]/DB,
// mysql://USER@HOST[:PORT]/DB, odbc:DSN. A host written with "%2F" for "/"
// is a folder of Unix sockets (postgresql://me@%2Ftmp%2Fpg/shop). A password
// never appears in an address: it comes from the caller (the environment
// variable TAGPRESS_DB_PASSWORD or a prompt).

#include <functional>
#include <string>

#include "data/record_table.h"

namespace tagpress {

struct TDatabaseAddress {
  std::string Driver;  // the Qt driver: QSQLITE, QPSQL, QMYSQL, QODBC
  std::string User;
  std::string Host;
  int Port = -1;
  std::string Database;  // file, database name or DSN
};

// The parts of an address (UTF-8). Throws ERecordSourceError for an address
// of another form, and for one that holds a password.
TDatabaseAddress ParseDatabaseAddress(const std::string& url);

// The environment variable a password is taken from.
inline constexpr const char* kDatabasePasswordVariable = "TAGPRESS_DB_PASSWORD";

// Told the rows read so far, every few thousand rows; returns false to stop
// the reading (ERecordSourceError "已取消").
using TReadProgress = std::function<bool(long long rows)>;

// Runs the query (UTF-8) and returns its rows, the columns named by the
// query: numbers as numbers, dates as yyyy-mm-dd, NULL empty. Throws
// ERecordSourceError with the driver's message when the connection or the
// query fails, also part way through. With `limit` >= 0, reads no more rows
// than that (a preview).
TRecordTable ReadDatabaseTable(const std::string& url, const std::string& query, const std::string& password,
                               const TReadProgress& progress = {}, long long limit = -1);

}  // namespace tagpress
