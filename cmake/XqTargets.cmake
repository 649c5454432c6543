# Helpers every folder uses, so warnings, sanitizers, tests and fuzz targets
# are set up the same way everywhere.

set(XQ_WARNINGS -Wall -Wextra)

if(XQ_SANITIZE)
  set(XQ_SAN_FLAGS -fsanitize=${XQ_SANITIZE} -fno-omit-frame-pointer)
  if(XQ_SANITIZE MATCHES "undefined")
    list(APPEND XQ_SAN_FLAGS -fno-sanitize-recover=undefined)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      list(APPEND XQ_SAN_FLAGS -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/ubsan-ignorelist.txt)
    endif()
  endif()
  add_compile_options(${XQ_SAN_FLAGS})
  add_link_options(${XQ_SAN_FLAGS})
endif()

# Fuzz builds instrument every library for coverage, so the fuzzers learn
# from the readers themselves and not only from their entry points.
if(XQ_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# xq_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(xq_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${XQ_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# xq_test(name SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable; each TEST becomes its own ctest entry.
function(xq_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${XQ_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE XQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${A_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# xq_bench(name SOURCES ... LIBS ...): Google Benchmark program, never run by ctest.
function(xq_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT XQ_BENCH OR NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${XQ_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# xq_fuzz(name SOURCES ... LIBS ... CORPUS dir)
# With XQ_FUZZ (clang) the target is a libFuzzer binary; otherwise it is linked
# with a small driver that runs the entry point over files. Either way a ctest
# replays the seed corpus and every saved crash (CORPUS/crashes) as an ordinary
# test, so a crash once found stays fixed in every build.
function(xq_fuzz name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${XQ_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  if(XQ_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY XQ_FUZZ_LINES "$<TARGET_FILE:${name}> ${A_CORPUS}")
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
  endif()
  add_test(NAME ${name}_replay
    COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}> -DCORPUS=${A_CORPUS}
            -P ${CMAKE_SOURCE_DIR}/cmake/ReplayCorpus.cmake)
  set_tests_properties(${name}_replay PROPERTIES LABELS fuzz)
endfunction()

# Writes fuzz_targets.txt (binary and corpus a line) for .ci/run to drive.
function(xq_write_fuzz_list)
  get_property(lines GLOBAL PROPERTY XQ_FUZZ_LINES)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${content}\n")
endfunction()
