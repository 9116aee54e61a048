# The embedded pictures (icon, credit, information page) and the libjpeg
# decoder of the information picture, as one static library. Included by
# app/CMakeLists.txt; a target that shows the pictures links
# kelmaritor_resources.
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_package(JPEG REQUIRED)

if(NOT TARGET kelmaritor_resources)
  add_library(kelmaritor_resources STATIC
    ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/info_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources.qrc
  )
  set_target_properties(kelmaritor_resources PROPERTIES AUTORCC ON)
  # Sources include "app/..." from the top of the tree.
  target_include_directories(kelmaritor_resources PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(kelmaritor_resources PUBLIC Qt6::Gui PRIVATE JPEG::JPEG)
endif()
