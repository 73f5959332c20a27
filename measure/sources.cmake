# The measure room: the parts of the timeline that the benchmarks, the tests
# and the page's bench mode time, and their order statistics. No program a
# viewer runs links it but the page, for its bench mode.
set(VOREX_MEASURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/scene_rows.cpp
)
# A probe of the SDL mixer, for the benchmarks and the audio tests.
set(VOREX_MEASURE_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sdl/mix_watch.cpp
)
