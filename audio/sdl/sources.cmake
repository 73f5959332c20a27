# The audio/sdl room's sources: the one list every build uses.
set(VOREX_AUDIO_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_table.cpp
)
