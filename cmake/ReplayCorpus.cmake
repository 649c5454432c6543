# Runs a fuzz entry point over every file of a corpus folder (and its crashes/
# subfolder) once; fails when any input crashes it.
file(GLOB_RECURSE inputs LIST_DIRECTORIES false "${CORPUS}/*")
if(NOT inputs)
  message(STATUS "no inputs in ${CORPUS}")
  return()
endif()
execute_process(COMMAND ${FUZZER} ${inputs} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay of ${CORPUS} failed: ${rc}")
endif()
