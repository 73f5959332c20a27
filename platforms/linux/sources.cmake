# The Linux platform's sources: the desktop programs' system files, the quiet
# start of the libraries under SDL, the heap policy on its own (the
# offscreen host, and with it every tool, needs that and nothing else here),
# and the opening of data files, which the assets library takes in.
set(VOREX_LINUX_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/linux_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_program_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_timer.cpp
)
set(VOREX_LINUX_HEAP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/linux_heap.cpp)
set(VOREX_LINUX_AUDIO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/quiet_linux.cpp)
# Opening the data files, in the assets library of every program.
set(VOREX_LINUX_DATA_OPEN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/linux_data_open.cpp)
