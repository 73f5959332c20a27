# The host/shared room's sources: the one list every build uses.
set(VOREX_HOST_SHARED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/context_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixed_rate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_readback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_enhanced_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_quad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_up.cpp
)
