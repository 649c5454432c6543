# chessbook: reads, converts and lists PGN, XQF and JSON chessbooks.
xq_library(xq_chessbook
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chessbook/Chessbook.cpp
  PUBLIC_LIBS records)
add_executable(chessbook ${CMAKE_CURRENT_SOURCE_DIR}/chessbook/main.cpp)
target_compile_options(chessbook PRIVATE ${XQ_WARNINGS})
target_link_libraries(chessbook PRIVATE xq_chessbook)
