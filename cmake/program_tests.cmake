# Whole-program runs: shell scripts that drive the built programs (faketime
# for the clock, xdotool for keys and mouse), each under a private X server.
#
#   vorex_program_tests(<script>...)   one CTest entry program_<name> each
set(VOREX_XVFB_WRAPPER ${CMAKE_CURRENT_LIST_DIR}/../tests/support/with_xvfb.sh)

function(vorex_program_tests)
  foreach(script ${ARGN})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME program_${name} COMMAND bash ${VOREX_XVFB_WRAPPER} bash ${script})
    set_tests_properties(program_${name} PROPERTIES TIMEOUT 900
      ENVIRONMENT "VOREX_BINARY_DIR=${CMAKE_BINARY_DIR};VOREX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(name MATCHES "soak|^memcheck")
      set_tests_properties(program_${name} PROPERTIES LABELS soak)
    endif()
    # The leak check's own test needs the sanitizer build; elsewhere it says so.
    if(name STREQUAL "leak_check")
      set_tests_properties(program_${name} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
    # The package is packed from the release build (or built by its own): the
    # same whatever this build is.
    if(name MATCHES "^package_")
      set_tests_properties(program_${name} PROPERTIES LABELS package)
    endif()
    # The house rules read the sources and configure builds of their own:
    # the same whatever this build is.
    if(name MATCHES "^house_")
      set_tests_properties(program_${name} PROPERTIES LABELS house)
    endif()
  endforeach()
endfunction()
