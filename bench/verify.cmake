tagpress_benchmark(verify_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/verify_bench.cpp
  DEPENDS tagpress_verify tagpress_render_qt Qt6::Gui
)
