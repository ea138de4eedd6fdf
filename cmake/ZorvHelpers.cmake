# Shared build helpers for every library folder.

set(ZORV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed.cmake)

# zorv_tests(<library> [LIBS extra...])
# Builds every tests/**/*.cpp of the current folder into <library>_tests and
# registers each test with CTest under the label <library>.
function(zorv_tests library)
  if(NOT ZORV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${library}_tests ${sources})
  target_link_libraries(${library}_tests PRIVATE ${library} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${library}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  gtest_discover_tests(${library}_tests
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${library})
endfunction()

# zorv_bench(<name> SOURCES files... LIBS libs...)
# A Google Benchmark program; built only when the library is available.
function(zorv_bench name)
  if(NOT ZORV_BUILD_TESTS OR NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_property(GLOBAL APPEND PROPERTY ZORV_BENCHES ${name})
endfunction()

# zorv_fuzz(<name> SOURCES files... LIBS libs... [CORPUS dir])
# A libFuzzer target; built only in the fuzz configuration. The CORPUS folder
# holds the seed inputs the bounded CI run starts from.
function(zorv_fuzz name)
  if(NOT ZORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  if(ARG_CORPUS)
    set(corpus ${ARG_CORPUS})
  else()
    set(corpus "")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZORV_FUZZERS "${name}|${corpus}")
endfunction()

# Writes build/fuzz-targets.txt: one "name|corpus-folder" line per fuzz target.
function(zorv_write_fuzz_list)
  get_property(fuzzers GLOBAL PROPERTY ZORV_FUZZERS)
  set(text "")
  foreach(entry IN LISTS fuzzers)
    string(APPEND text "${entry}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${text}")
  get_property(benches GLOBAL PROPERTY ZORV_BENCHES)
  set(text "")
  foreach(entry IN LISTS benches)
    string(APPEND text "${entry}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/bench-targets.txt "${text}")
endfunction()

# zorv_embed(<target> <symbol> <file>)
# Compiles <file> into <target> as bytes. Code includes "embedded/<symbol>.hpp"
# and calls embedded::<symbol>(), which returns the bytes as a std::string_view.
function(zorv_embed target symbol file)
  get_filename_component(file ${file} ABSOLUTE)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(out_cpp ${out_dir}/${symbol}.cpp)
  set(out_hpp ${out_dir}/embedded/${symbol}.hpp)
  add_custom_command(
    OUTPUT ${out_cpp} ${out_hpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DSYMBOL=${symbol}
            -DOUT_CPP=${out_cpp} -DOUT_HPP=${out_hpp} -P ${ZORV_EMBED_SCRIPT}
    DEPENDS ${file} ${ZORV_EMBED_SCRIPT}
    COMMENT "Embedding ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out_cpp} ${out_hpp})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
