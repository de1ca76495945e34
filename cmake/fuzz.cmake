# libFuzzer targets (clang only). Configured with -DVORNIC_FUZZ=ON and
# clang++ they are built here; a normal g++ build with clang on the machine
# builds them in a nested clang configure and runs a short fuzz of each as a
# test, starting from the regression inputs in tests/fuzz/corpus.
option(VORNIC_FUZZ "Build the libFuzzer targets (needs clang++)" OFF)
set(VORNIC_FUZZERS list_fields wildcard_match transcript_line transcript_follower chat_line_handler
    flood_counter timed_names word_matcher repeat_counter)
set(VORNIC_FUZZ_RUNS 20000 CACHE STRING "Executions of each fuzzer in its test")

if(VORNIC_FUZZ)
  set(fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(vornic_core PRIVATE ${fuzz_flags})
  add_library(vornic_fuzz_fakes STATIC tests/native/fake_window_system.cpp)
  target_include_directories(vornic_fuzz_fakes PUBLIC tests/native)
  target_compile_options(vornic_fuzz_fakes PRIVATE ${fuzz_flags})
  target_link_libraries(vornic_fuzz_fakes PUBLIC vornic_core)
  add_custom_target(vornic_fuzzers)
  foreach(name IN LISTS VORNIC_FUZZERS)
    add_executable(fuzz_${name} tests/fuzz/fuzz_${name}.cpp)
    target_compile_options(fuzz_${name} PRIVATE ${fuzz_flags})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE vornic_fuzz_fakes)
    vornic_warnings(fuzz_${name})
    add_dependencies(vornic_fuzzers fuzz_${name})
  endforeach()
  return()
endif()

find_program(VORNIC_CLANGXX clang++)
find_program(VORNIC_CLANG clang)
if(NOT VORNIC_CLANGXX OR NOT VORNIC_CLANG)
  message(STATUS "clang not found: the fuzz tests are left out")
  return()
endif()

include(ExternalProject)
set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(vornic_fuzz_build
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${fuzz_build}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VORNIC_CLANGXX} -DCMAKE_C_COMPILER=${VORNIC_CLANG}
             -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNIC_FUZZ=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${fuzz_build} --target vornic_fuzzers -j 2
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

foreach(name IN LISTS VORNIC_FUZZERS)
  # New inputs go to a scratch folder; the corpus in the tree only seeds.
  set(scratch ${CMAKE_BINARY_DIR}/fuzz-scratch/${name})
  add_test(NAME fuzz.${name}
    COMMAND sh -c "mkdir -p \"$0\" && exec \"$1\" -runs=$2 -timeout=10 \"$0\" \"$3\""
            ${scratch} ${fuzz_build}/fuzz_${name} ${VORNIC_FUZZ_RUNS}
            ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
endforeach()
