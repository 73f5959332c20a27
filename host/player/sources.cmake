# The host/player room's sources: the viewer's controls over the running
# show (pause, seek, scenes, loop, frame step, screenshots, the overlay) and
# the one table of their keys.
set(VOREX_HOST_PLAYER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenshot_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_keys.cpp
)
