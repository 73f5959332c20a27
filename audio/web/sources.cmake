# The audio/web room's sources: the one list every build uses.
set(VOREX_AUDIO_WEB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/web_audio.cpp
)
