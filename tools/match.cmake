# match-gallery: the game tables (against the computer, two players on one
# device) in the desktop host's window, started directly, for playing them
# through by script and for screenshots.
if(TARGET desktop_host)
  add_executable(match-gallery
    ${CMAKE_CURRENT_SOURCE_DIR}/match-gallery/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/match-gallery/MatchGalleryApplication.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/match-gallery/MatchGalleryRoot.cpp)
  target_compile_options(match-gallery PRIVATE ${XQ_WARNINGS})
  target_include_directories(match-gallery PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(match-gallery PRIVATE scenes_match desktop_host)
endif()
