// Records from a database: SQLite files made by the sqlite3 program, read
// through Qt SQL; addresses and refusals.

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/qt/db_source.h"
#include "data/qt/record_source_reader.h"
#include "data/record_list.h"
#include "platform/text_codec.h"
#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

// A database file made by sqlite3 from the SQL text.
std::string SqliteFile(const testing::TempDir& dir, const std::string& sql) {
  const std::string script = dir.Write("make.sql", sql);
  const std::string file = dir.File("shop.db");
  const std::string command = "sqlite3 '" + file + "' < '" + script + "'";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  return file;
}

constexpr const char* kGoods =
    "CREATE TABLE goods (code TEXT, name TEXT, price REAL, qty INTEGER, made DATE, note TEXT);\n"
    "INSERT INTO goods VALUES ('6901234567892', 'Green Tea 500g', 12.5, 3, '2024-03-05', NULL);\n"
    "INSERT INTO goods VALUES ('6920000000018', '苹果', 3.25, 10, '2023-12-31', 'a, b');\n";

TEST(DatabaseTest, QueryRowsBecomeATableOfNamedColumns) {
  testing::TempDir dir;
  const std::string db = SqliteFile(dir, kGoods);
  const TRecordTable table =
      ReadDatabaseTable("sqlite:" + db, "SELECT code, name AS 名称, price, qty, note FROM goods ORDER BY code", "");
  ASSERT_EQ(table.Columns.size(), 5u);
  EXPECT_EQ(GbkToUtf8(table.Columns[1].Name), "名称");
  EXPECT_EQ(table.Columns[3].Kind, FieldKind::Number);
  ASSERT_EQ(table.Rows.size(), 2u);
  const std::vector<std::vector<std::string>> expected = {
      {"6901234567892", "Green Tea 500g", "12.5", "3", ""},
      {"6920000000018", "苹果", "3.25", "10", "a, b"},
  };
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < expected[r].size(); ++c)
      EXPECT_EQ(GbkToUtf8(table.Rows[r][c]), expected[r][c]) << r << "," << c;
}

TEST(DatabaseTest, ProgressCanStopTheReading) {
  testing::TempDir dir;
  const std::string db = SqliteFile(dir,
      "CREATE TABLE n (v INTEGER);\n"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5000) INSERT INTO n SELECT x FROM c;\n");
  long long told = 0;
  EXPECT_THROW(ReadDatabaseTable("sqlite:" + db, "SELECT v FROM n", "",
                                 [&](long long rows) {
                                   told = rows;
                                   return false;
                                 }),
               ERecordSourceError);
  EXPECT_GT(told, 0);
  EXPECT_EQ(ReadDatabaseTable("sqlite:" + db, "SELECT v FROM n", "", [](long long) { return true; }).Rows.size(),
            5000u);
}

struct AddressCase {
  const char* Url;
  TDatabaseAddress Address;
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTest, PartsOfTheAddress) {
  const TDatabaseAddress address = ParseDatabaseAddress(GetParam().Url);
  const TDatabaseAddress& expected = GetParam().Address;
  EXPECT_EQ(address.Driver, expected.Driver);
  EXPECT_EQ(address.User, expected.User);
  EXPECT_EQ(address.Host, expected.Host);
  EXPECT_EQ(address.Port, expected.Port);
  EXPECT_EQ(address.Database, expected.Database);
}

INSTANTIATE_TEST_SUITE_P(Addresses, AddressTest, ::testing::Values(
    AddressCase{"sqlite:/tmp/shop.db", {"QSQLITE", "", "", -1, "/tmp/shop.db"}},
    AddressCase{"postgresql://clerk@db.local/shop", {"QPSQL", "clerk", "db.local", -1, "shop"}},
    AddressCase{"postgresql://clerk@db.local:6543/shop", {"QPSQL", "clerk", "db.local", 6543, "shop"}},
    AddressCase{"postgresql://clerk@%2Ftmp%2Fpg/shop", {"QPSQL", "clerk", "/tmp/pg", -1, "shop"}},
    AddressCase{"mysql://clerk@127.0.0.1:3306/shop", {"QMYSQL", "clerk", "127.0.0.1", 3306, "shop"}},
    AddressCase{"odbc:Warehouse", {"QODBC", "", "", -1, "Warehouse"}}));

struct RefusalCase {
  const char* Url;    // {db}: the SQLite file
  const char* Query;
  const char* Reason;
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, SaysWhyAndLeavesTheRecords) {
  testing::TempDir dir;
  const std::string db = SqliteFile(dir, kGoods);
  std::string url = GetParam().Url;
  if (const std::size_t at = url.find("{db}"); at != std::string::npos) url.replace(at, 4, db);
  TLabelRecordList list;
  list.AppendRecords({{"1", "kept", ""}});
  TRecordSource source;
  source.DatabaseUrl = url;
  source.Query = GetParam().Query;
  try {
    list.AppendTable(ReadTableSource(source, EnvironmentTableReader()), {});
    FAIL() << url << " was read";
  } catch (const ERecordSourceError& error) {
    EXPECT_NE(GbkToUtf8(error.what()).find(GetParam().Reason), std::string::npos) << error.what();
  }
  EXPECT_EQ(list.RecordCount(), 1);
  EXPECT_EQ(list.Cell(2, 1), "kept");
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest, ::testing::Values(
    RefusalCase{"sqlite:{db}", "SELECT missing_column FROM goods", "no such column"},
    RefusalCase{"sqlite:{db}", "SELEC", "syntax error"},
    RefusalCase{"sqlite:{db}.missing", "SELECT 1", "no such file"},
    RefusalCase{"postgresql://clerk:secret@host/shop", "SELECT 1", "password is never written"},
    RefusalCase{"postgresql://host/shop", "SELECT 1", "USER@HOST"},
    RefusalCase{"oracle://x@y/z", "SELECT 1", "unknown database address"},
    // the server refuses: no server listens on this socket folder
    RefusalCase{"postgresql://nobody@%2Fnonexistent-folder/shop", "SELECT 1", "cannot connect"}));

}  // namespace
}  // namespace tagpress
