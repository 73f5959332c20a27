# The host/desktop/linux room's sources: the one list every build uses.
set(VOREX_HOST_LINUX_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/linux_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_timer.cpp
)
