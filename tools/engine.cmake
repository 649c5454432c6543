# Engine tools: the UCCI engine program (also installed as "ucci"), the
# match runner and the opening-book builder.
foreach(tool xqengine ucci)
  add_executable(${tool} ${CMAKE_CURRENT_LIST_DIR}/engine/XqEngineMain.cpp)
  target_compile_options(${tool} PRIVATE ${XQ_WARNINGS})
  target_link_libraries(${tool} PRIVATE engine_core)
  target_compile_definitions(${tool} PRIVATE XQ_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
endforeach()
