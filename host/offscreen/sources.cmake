# The host/offscreen room's sources: the one list every build uses.
set(VOREX_HOST_OFFSCREEN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/offscreen.cpp
)
