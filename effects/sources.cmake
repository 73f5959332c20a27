# The effects room's sources: the one list every build uses.
set(VOREX_EFFECTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cloud_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fountains.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_quads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plasma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_quads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swarm.cpp
)
