# The assets room's sources: the one list every build uses.
set(VOREX_ASSETS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/asc_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/normals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tga_pixels.cpp
)
