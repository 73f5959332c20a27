# The audio/sdl room's sources: the one list every build uses, and each
# system's own file for the libraries under SDL.
set(VOREX_AUDIO_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_table.cpp
)
set(VOREX_AUDIO_SDL_LINUX_SOURCES ${CMAKE_CURRENT_LIST_DIR}/quiet_linux.cpp)
set(VOREX_AUDIO_SDL_WINDOWS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/quiet_windows.cpp)
