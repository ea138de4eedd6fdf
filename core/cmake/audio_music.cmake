# The game's music: the track documents compiled into zorv_core and the fuzz
# target of the music folder's "tracks.map" reader.
foreach(name IN ITEMS instruments title menu fight)
  zorv_embed(zorv_core audio_${name}_track ${CMAKE_CURRENT_SOURCE_DIR}/data/audio/${name}.track)
endforeach()

zorv_fuzz(zorv_core_track_map_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/track_map_fuzz.cpp
  LIBS zorv_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/track_map)
