# The Windows platform's sources: the desktop programs' system files, the
# quiet start of the libraries under SDL and the opening of data files.
set(VOREX_WINDOWS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/windows_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_program_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_timer.cpp
)
set(VOREX_WINDOWS_AUDIO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/quiet_windows.cpp)
# Opening the data files, in the assets library.
set(VOREX_WINDOWS_DATA_OPEN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/windows_data_open.cpp)
