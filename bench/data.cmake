tagpress_benchmark(data_bench
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/data_file_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/serial_generator_bench.cpp
  DEPENDS tagpress_data
)

# Records from workbooks and databases: 100,000 rows of three columns from an
# .xlsx file (written by openpyxl), a SQLite file (written by sqlite3) and,
# when TAGPRESS_BENCH_PG_URL names one (password in TAGPRESS_DB_PASSWORD), a
# PostgreSQL database holding the same rows in table goods.
tagpress_benchmark(data_sources_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_sources_bench.cpp
  DEPENDS tagpress_data_qt
)
target_compile_definitions(data_sources_bench PRIVATE
  TAGPRESS_WORKBOOK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/data_qt/workbook_fixtures.py")
