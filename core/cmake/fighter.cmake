# The benchmark of the fighters' fixed step on a big map.
zorv_bench(zorv_core_fighter_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench/fighter_bench.cpp
  LIBS zorv_core)
