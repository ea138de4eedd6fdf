# The level reader fed arbitrary text, and the benchmark of building the
# areas' levels and of the per-step level queries.
zorv_fuzz(zorv_core_level_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/level_fuzz.cpp
  LIBS zorv_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/level
  MAX_LEN 1024)

zorv_bench(zorv_core_level_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench/level_bench.cpp
  LIBS zorv_core)
