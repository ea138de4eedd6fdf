# The benchmark of a whole match step: four computer fighters on the largest
# area, through the headless match driver of the tests' support code.
zorv_bench(zorv_core_match_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench/match_bench.cpp
  LIBS zorv_core)
if(TARGET zorv_core_match_bench)
  target_include_directories(zorv_core_match_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
endif()
