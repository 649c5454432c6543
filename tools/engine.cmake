# Engine tools: the UCCI engine program (also installed as "ucci"), the
# match runner, the opening-book builder and the evaluation tuner.
foreach(tool xqengine ucci)
  add_executable(${tool} ${CMAKE_CURRENT_LIST_DIR}/engine/XqEngineMain.cpp)
  target_compile_options(${tool} PRIVATE ${XQ_WARNINGS})
  target_link_libraries(${tool} PRIVATE engine_core)
  target_compile_definitions(${tool} PRIVATE XQ_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
endforeach()

add_executable(match
  ${CMAKE_CURRENT_LIST_DIR}/engine/MatchMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/UcciClient.cpp)
target_compile_options(match PRIVATE ${XQ_WARNINGS})
target_link_libraries(match PRIVATE engine_core Threads::Threads)

add_executable(book_builder
  ${CMAKE_CURRENT_LIST_DIR}/engine/BookBuilderMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/UcciClient.cpp)
target_compile_options(book_builder PRIVATE ${XQ_WARNINGS})
target_link_libraries(book_builder PRIVATE engine_core Threads::Threads)

add_executable(tune_eval ${CMAKE_CURRENT_LIST_DIR}/engine/TuneEvalMain.cpp)
target_compile_options(tune_eval PRIVATE ${XQ_WARNINGS} -O2)
target_link_libraries(tune_eval PRIVATE engine_core)
