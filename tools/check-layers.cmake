# check-layers: every include keeps to the link graph, folders include no
# folder that includes them back, and each folder links only the folders
# listed before it in the root list. Runs as an ordinary test.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME check_layers
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/check-layers/check_layers.py ${CMAKE_SOURCE_DIR})
endif()
