# The game's music: the track documents compiled into zorv_core, the
# zorv-music developer command that renders a theme into a WAV file, the
# benchmark of rendering every theme and the fuzz target of the music
# folder's "tracks.map" reader.
foreach(name IN ITEMS instruments title menu fight)
  zorv_embed(zorv_core audio_${name}_track ${CMAKE_CURRENT_SOURCE_DIR}/data/audio/${name}.track)
endforeach()

if(NOT ZORV_FUZZ)
  add_executable(zorv-music ${CMAKE_CURRENT_SOURCE_DIR}/tools/zorv_music.cpp)
  target_link_libraries(zorv-music PRIVATE zorv_core)
  target_compile_definitions(zorv-music PRIVATE ZORV_SOUNDS_DIR="${CMAKE_BINARY_DIR}/sounds")
endif()

zorv_bench(zorv_core_music_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench/music_bench.cpp
  LIBS zorv_core)

zorv_fuzz(zorv_core_track_map_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/track_map_fuzz.cpp
  LIBS zorv_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/track_map)
