# The host/picture room's sources: putting the show's picture on a display of
# any size (the even scaling, the enhanced picture) in the one present step,
# the calmer and the held pictures, and the GL steps and the GL keeper they
# share.
set(VOREX_HOST_PICTURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gl_keeper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/held_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_calm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_enhanced_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_sharp_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/present_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_quad.cpp
)
