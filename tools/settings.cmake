# settings-gallery: the settings, about and profile screens in the desktop
# host's window, over a stand-in of the main menu, for trying them out and
# for screenshots.
if(TARGET desktop_host AND TARGET app_screens)
  add_executable(settings-gallery
    ${CMAKE_CURRENT_SOURCE_DIR}/settings-gallery/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settings-gallery/SettingsGalleryApplication.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settings-gallery/SettingsGalleryRoot.cpp)
  target_compile_options(settings-gallery PRIVATE ${XQ_WARNINGS})
  target_include_directories(settings-gallery PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(settings-gallery PRIVATE app_screens desktop_host)
endif()
