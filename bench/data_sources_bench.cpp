// Reading 100,000 records of three columns from an .xlsx workbook, a SQLite
// file and a PostgreSQL database into the record list.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/qt/record_source_reader.h"
#include "data/record_list.h"

namespace {

constexpr int kRows = 100000;

std::string Folder() {
  // The static lambda runs only on the first call. Any fixture command that exits non-zero aborts
  // the run.
  static const std::string folder = [] {
    const std::string dir = (std::filesystem::temp_directory_path() / "tagpress-bench-sources").string();
    std::filesystem::create_directories(dir);
    const std::string xlsx = dir + "/big.xlsx";
    // An existing file is reused without checking its row count, so after kRows changes, Load
    // reports the wrong record count until the folder is removed.
    if (!std::filesystem::exists(xlsx)) {
      const std::string command = "/usr/bin/python3 " TAGPRESS_WORKBOOK_FIXTURES " " + dir + " " +
                                  std::to_string(kRows) + " >/dev/null";
      if (std::system(command.c_str()) != 0) std::abort();
    }
    const std::string db = dir + "/big.db";
    if (!std::filesystem::exists(db)) {
      const std::string command =
          "sqlite3 " + db +
          " 'CREATE TABLE goods (code TEXT, name TEXT, shop TEXT);"
          " WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + std::to_string(kRows) +
          ") INSERT INTO goods SELECT 6900000000000 + x, \"item \" || x, \"shop\" FROM c;'";
      if (std::system(command.c_str()) != 0) std::abort();
    }
    return dir;
  }();
  return folder;
}

void Load(benchmark::State& state, const tagpress::TRecordSource& source) {
  const tagpress::TRecordTableReader reader = tagpress::EnvironmentTableReader();
  for (auto _ : state) {
    // Each iteration builds a fresh list, so every pass times a full load instead of appending to
    // the rows of earlier passes.
    tagpress::TLabelRecordList list;
    list.AppendTable(tagpress::ReadTableSource(source, reader), {});
    if (list.RecordCount() != kRows) state.SkipWithError("wrong record count");
  }
}

void FromXlsx(benchmark::State& state) {
  tagpress::TRecordSource source;
  source.File = Folder() + "/big.xlsx";
  Load(state, source);
}

void FromSqlite(benchmark::State& state) {
  tagpress::TRecordSource source;
  source.DatabaseUrl = "sqlite:" + Folder() + "/big.db";
  source.Query = "SELECT code, name, shop FROM goods";
  Load(state, source);
}

void FromPostgresql(benchmark::State& state) {
  const char* url = std::getenv("TAGPRESS_BENCH_PG_URL");
  // Without a server URL, the benchmark is reported as skipped rather than run.
  if (!url) {
    state.SkipWithError("TAGPRESS_BENCH_PG_URL not set");
    for (auto _ : state) {
    }
    return;
  }
  tagpress::TRecordSource source;
  source.DatabaseUrl = url;
  source.Query = "SELECT code, name, shop FROM goods";
  Load(state, source);
}

BENCHMARK(FromXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(FromSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(FromPostgresql)->Unit(benchmark::kMillisecond);

}  // namespace
