# The offscreen host's sources: the show at a fixed rate on an EGL context.
set(VOREX_OFFSCREEN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/offscreen.cpp
)
