# The audio room's sources: the one list every build uses.
set(VOREX_AUDIO_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audio_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music.cpp
)
