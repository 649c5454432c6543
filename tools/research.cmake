# research-gallery: the research mode's scenes and popups in the desktop
# host's window, each in a prepared state (for a look and for screenshots).
if(TARGET desktop_host AND TARGET scenes_research)
  add_executable(research-gallery
    ${CMAKE_CURRENT_SOURCE_DIR}/research-gallery/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/research-gallery/ResearchGalleryApplication.cpp)
  target_compile_options(research-gallery PRIVATE ${XQ_WARNINGS})
  target_include_directories(research-gallery PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(research-gallery PRIVATE scenes_research desktop_host)
endif()
