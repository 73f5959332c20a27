# The page's sources: its host, its audio back end (Web Audio) and its
# opening of data files.
set(VOREX_WEB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_present.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_state.cpp
)
set(VOREX_WEB_AUDIO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/web_audio.cpp)
# Opening the data files, in the assets library.
set(VOREX_WEB_DATA_OPEN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_data_open.cpp)
