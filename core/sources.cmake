# The core room's sources: the one list every build uses.
set(VOREX_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/demo_state.cpp
)
