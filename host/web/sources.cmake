# The host/web room's sources: the one list every build uses.
set(VOREX_HOST_WEB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_signals.cpp
)
