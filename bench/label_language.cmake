tagpress_benchmark(label_language_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/label_language_bench.cpp
  DEPENDS tagpress_app_print tagpress_render_qt Qt6::Gui
)
