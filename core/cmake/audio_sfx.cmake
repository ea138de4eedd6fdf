# The game's sound-effect document compiled into zorv_core, and the zorv-sfx
# developer command that renders effects by id into WAV files to listen to.
zorv_embed(zorv_core audio_sfx_track ${CMAKE_CURRENT_SOURCE_DIR}/data/audio/sfx.track)

if(NOT ZORV_FUZZ)
  add_executable(zorv-sfx ${CMAKE_CURRENT_SOURCE_DIR}/tools/zorv_sfx.cpp)
  target_link_libraries(zorv-sfx PRIVATE zorv_core melodrix scalars)
  target_compile_definitions(zorv-sfx PRIVATE ZORV_SOUNDS_DIR="${CMAKE_BINARY_DIR}/sounds")
endif()
