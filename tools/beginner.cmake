# beginner-gallery: the beginner course's scenes (lesson map, lessons 1 and
# 2, the handicap lesson, two demonstration missions) in the desktop host's
# window, for playing them through by script and for screenshots.
if(TARGET desktop_host)
  add_executable(beginner-gallery
    ${CMAKE_CURRENT_SOURCE_DIR}/beginner-gallery/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/beginner-gallery/BeginnerGalleryApplication.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/beginner-gallery/BeginnerGalleryRoot.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/beginner-gallery/DemoMissions.cpp)
  target_compile_options(beginner-gallery PRIVATE ${XQ_WARNINGS})
  target_include_directories(beginner-gallery PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(beginner-gallery PRIVATE scenes_beginner desktop_host)
endif()
