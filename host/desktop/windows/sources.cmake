# The host/desktop/windows room's sources: the one list every build uses.
set(VOREX_HOST_WINDOWS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/windows_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_timer.cpp
)
