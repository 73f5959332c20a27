# The shared rooms of the show, from the ground floor up: every room's one
# list of sources, and one library per room linking only the rooms below it.
# The native build, the page's build and the Windows build all include this;
# each then adds its platform's own sources (platforms/<name>/sources.cmake),
# gives the libraries it links against and picks its host.
#
#   vorex_rooms(AUDIO_BACKEND <sources>    the audio layer's back end
#               DATA_OPEN <sources>)       the platform's opening of data
#                                          files (core/platform.h)
get_filename_component(VOREX_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# The show's and the hosts' rooms, from the one list of rooms: each gives its
# sources in its sources.cmake (a room inside another may be listed there).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/rooms.txt VOREX_ROOM_LINES REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/rooms.txt)
foreach(line IN LISTS VOREX_ROOM_LINES)
  string(REGEX MATCH "^([^ ]+) +[0-9]+ +(show|host) " room_match "${line}")
  if(room_match AND EXISTS ${VOREX_ROOT}/${CMAKE_MATCH_1}/sources.cmake)
    include(${VOREX_ROOT}/${CMAKE_MATCH_1}/sources.cmake)
  endif()
endforeach()

function(vorex_rooms)
  cmake_parse_arguments(ARG "" "" "AUDIO_BACKEND;DATA_OPEN" ${ARGN})
  if(NOT ARG_DATA_OPEN)
    message(FATAL_ERROR "vorex_rooms: the platform's DATA_OPEN sources (core/platform.h) are not given")
  endif()
  add_library(vorex_core STATIC ${VOREX_CORE_SOURCES})
  target_include_directories(vorex_core PUBLIC ${VOREX_ROOT})
  add_library(vorex_assets STATIC ${VOREX_ASSETS_SOURCES} ${ARG_DATA_OPEN})
  target_link_libraries(vorex_assets PUBLIC vorex_core)
  add_library(vorex_effects STATIC ${VOREX_EFFECTS_SOURCES})
  target_link_libraries(vorex_effects PUBLIC vorex_assets)
  add_library(vorex_timeline STATIC ${VOREX_TIMELINE_SOURCES})
  target_link_libraries(vorex_timeline PUBLIC vorex_effects)
  add_library(vorex_audio STATIC ${VOREX_AUDIO_SOURCES} ${ARG_AUDIO_BACKEND})
  target_link_libraries(vorex_audio PUBLIC vorex_assets)
  # What every host shares. Each host's own files implement its interfaces
  # (display, end of show, stop signals, heap policy) and are linked whole
  # into the programs that run on it.
  # Putting the picture on the display: presenting, the calmer and the held
  # pictures.
  add_library(vorex_picture STATIC ${VOREX_HOST_PICTURE_SOURCES})
  target_link_libraries(vorex_picture PUBLIC vorex_assets)
  add_library(vorex_host STATIC ${VOREX_HOST_SHARED_SOURCES})
  target_link_libraries(vorex_host PUBLIC vorex_timeline vorex_audio vorex_picture)
  # The viewer's controls over the running show.
  add_library(vorex_player STATIC ${VOREX_HOST_PLAYER_SOURCES})
  target_link_libraries(vorex_player PUBLIC vorex_host)
  # The frame cycle under GLUT's main loop; the build that calls this links
  # its GLUT to it.
  add_library(vorex_glut STATIC ${VOREX_HOST_GLUT_SOURCES})
  target_link_libraries(vorex_glut PUBLIC vorex_player)
  # The parts of the timeline as the benchmarks time them.
  add_library(vorex_measure STATIC ${VOREX_MEASURE_SOURCES})
  target_link_libraries(vorex_measure PUBLIC vorex_timeline)
endfunction()

# The freeglut desktop programs' shared host, for the builds that make them.
function(vorex_desktop_rooms)
  add_library(vorex_desktop OBJECT ${VOREX_HOST_DESKTOP_SOURCES})
  target_link_libraries(vorex_desktop PUBLIC vorex_glut)
endfunction()
