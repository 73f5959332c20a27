# The host/glut room's sources: the frame cycle of the hosts that run under
# GLUT's main loop (the desktop programs and the page).
set(VOREX_HOST_GLUT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frame_cycle.cpp
)
