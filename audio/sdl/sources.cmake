# The audio/sdl room's sources: the SDL2_mixer back end the desktop programs
# share. Each platform adds its own file that starts the libraries quietly.
set(VOREX_AUDIO_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_table.cpp
)
