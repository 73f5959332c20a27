# The host/shared room's sources: what every host runs (start-up, the frame
# step by the clock or at a fixed rate, the GL state the scenes start from,
# the command-line parser) and the interfaces each host implements.
set(VOREX_HOST_SHARED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/context_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixed_rate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_readback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_up.cpp
)
