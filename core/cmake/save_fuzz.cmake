# The settings file reader, fed arbitrary bytes.
zorv_fuzz(zorv_core_save_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/save_fuzz.cpp
  LIBS zorv_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/save)
