# perft: leaf counts of the rules oracle's move tree, for checking the rules.
xq_library(xq_perft
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/perft/Perft.cpp
  PUBLIC_LIBS game_model)
add_executable(perft ${CMAKE_CURRENT_SOURCE_DIR}/perft/main.cpp)
target_compile_options(perft PRIVATE ${XQ_WARNINGS})
target_link_libraries(perft PRIVATE xq_perft)
