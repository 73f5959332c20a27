# The host/desktop room's sources: the one list every build uses.
set(VOREX_HOST_DESKTOP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/data_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glut_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenshot.cpp
)
# The entry of vorex and vorexwin.
set(VOREX_HOST_DESKTOP_MAIN ${CMAKE_CURRENT_LIST_DIR}/desktop_main.cpp)
