# The timeline room's sources: the one list every build uses.
set(VOREX_TIMELINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/greeting_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_schedule.cpp
)
