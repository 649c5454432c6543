# mate-gates: the endgame gates' generator and its exhaustive mate prover
# (the prover also serves the content tests).
xq_library(xq_mate_solver
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/MateSolver.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/Placement.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/GateGenerator.cpp
  PUBLIC_LIBS game_model)
add_executable(mate-gates ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/main.cpp)
target_compile_options(mate-gates PRIVATE ${XQ_WARNINGS})
target_link_libraries(mate-gates PRIVATE xq_mate_solver Threads::Threads)

# tutorial-book: builds the tutorial source from its text form, proving
# every mate with the prover and judging every opening move with the engine.
xq_library(xq_tutorial_book
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/EngineJudge.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/ProcessPool.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/TutorialBook.cpp
  PUBLIC_LIBS xq_mate_solver engine_core)
add_executable(tutorial-book ${CMAKE_CURRENT_SOURCE_DIR}/mate-gates/tutorial_main.cpp)
target_compile_options(tutorial-book PRIVATE ${XQ_WARNINGS})
target_link_libraries(tutorial-book PRIVATE xq_tutorial_book)
