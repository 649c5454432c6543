# ui-gallery: the interface kit's popups, one at a time over a game table,
# in the desktop host's window (for a look and for screenshots).
if(TARGET desktop_host)
  add_executable(ui-gallery
    ${CMAKE_CURRENT_SOURCE_DIR}/ui-gallery/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui-gallery/GalleryApplication.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui-gallery/GalleryScene.cpp)
  target_compile_options(ui-gallery PRIVATE ${XQ_WARNINGS})
  target_include_directories(ui-gallery PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(ui-gallery PRIVATE ui desktop_host)
endif()
