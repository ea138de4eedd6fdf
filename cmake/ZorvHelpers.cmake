# Shared build helpers for every library folder.

set(ZORV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed.cmake)
# Headers every library's tests may include ("zorv_testing/...").
set(ZORV_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR}/test-support)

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
  target_include_directories(${library}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
                             ${ZORV_TEST_SUPPORT_DIR})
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

# zorv_fuzz(<name> SOURCES files... LIBS libs... [CORPUS dir] [MAX_LEN bytes])
# A libFuzzer target; built only in the fuzz configuration. The CORPUS folder
# holds the seed inputs the runs start from; MAX_LEN caps the size of the
# inputs libFuzzer makes, for the short CI run and deep runs alike.
function(zorv_fuzz name)
  if(NOT ZORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  set_property(GLOBAL APPEND PROPERTY ZORV_FUZZERS "${name}|${ARG_CORPUS}|${ARG_MAX_LEN}")
endfunction()

# Writes build/fuzz-targets.txt, one "name|corpus-folder|max-len" line per
# fuzz target (the last two may be empty), and build/bench-targets.txt.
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

# With ZORV_PCH, every C++ library and program of at least ZORV_PCH_MIN_SOURCES
# sources gets a precompiled header of the standard headers most of the code
# includes, plus GoogleTest for the programs that link it and the project
# headers given with zorv_pch_headers. Each target gets
# its own, built with its own flags, so nothing differs from a plain build
# but the time spent parsing. Called once, after every folder was added.
set(ZORV_PCH_MIN_SOURCES 3)
set(ZORV_PCH_STD_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdlib> <expected>
  <functional> <limits> <map> <memory> <optional> <span> <string>
  <string_view> <utility> <variant> <vector>)

function(zorv_precompile_headers)
  if(NOT ZORV_PCH)
    return()
  endif()
  _zorv_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "/embedded/[^/]*\\.cpp$")
    list(LENGTH sources count)
    if(count LESS ZORV_PCH_MIN_SOURCES)
      continue()
    endif()
    set(headers ${ZORV_PCH_STD_HEADERS})
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links AND "GTest::gtest" IN_LIST links)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    get_target_property(own ${target} ZORV_PCH_HEADERS)
    if(own)
      list(APPEND headers ${own})
    endif()
    list(TRANSFORM headers REPLACE "^<(.*)>$" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()

# zorv_pch_headers(<target> <header>...)
# Adds the project headers that most of the target's sources reach to its
# precompiled header (with ZORV_PCH), as <dir/name.hpp>. Only headers of the
# libraries the target uses belong there, never the target's own: a
# precompiled header counts as a system header, so its warnings would go
# unseen, while the library that owns a header still compiles it plainly.
function(zorv_pch_headers target)
  if(TARGET ${target})
    set_property(TARGET ${target} PROPERTY ZORV_PCH_HEADERS ${ARGN})
  endif()
endfunction()

function(_zorv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _zorv_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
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
  # A byte array needs no precompiled header.
  set_source_files_properties(${out_cpp} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${out_cpp} ${out_hpp})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
