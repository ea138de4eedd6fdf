# The layout language's built-in texts (the chunk library and the sixteen
# area layouts) compiled into zorv_core, the zorv-areas developer command
# that prints them compiled, and the layout fuzzer.
set(compose_data ${CMAKE_CURRENT_SOURCE_DIR}/data/worlds)
zorv_embed(zorv_core compose_library ${compose_data}/chunks.txt)
foreach(area IN ITEMS
        forest/arena forest/island forest/canopy forest/meadow
        sky/arena sky/tower sky/summit sky/skyline
        dunes/arena dunes/ramps dunes/steps dunes/tunnel
        ember/gate ember/keep ember/throne ember/causeway)
  string(REPLACE "/" "_" symbol "compose_${area}")
  zorv_embed(zorv_core ${symbol} ${compose_data}/${area}.txt)
endforeach()

add_executable(zorv-areas ${CMAKE_CURRENT_SOURCE_DIR}/tools/zorv_areas.cpp)
target_link_libraries(zorv-areas PRIVATE zorv_core scalars)

zorv_fuzz(zorv_core_compose_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/compose_fuzz.cpp
  LIBS zorv_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/compose
  MAX_LEN 2048)
