# Native build: the portable core tested with GoogleTest on the host g++.
include(cmake/warnings.cmake)
vornic_warnings(vornic_core)

option(VORNIC_SANITIZE "Build the native tests with ASan and UBSan" OFF)
if(VORNIC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)

enable_testing()
include(GoogleTest)
file(GLOB NATIVE_TEST_SOURCES CONFIGURE_DEPENDS tests/native/*.cpp)
# The password tool's input rule is portable and tested here too.
add_executable(vornic_native_tests ${NATIVE_TEST_SOURCES} tools/setpass/piped_password.cpp)
target_link_libraries(vornic_native_tests PRIVATE vornic_core GTest::gtest_main GTest::gmock)
target_include_directories(vornic_native_tests PRIVATE tests/native tools)
vornic_warnings(vornic_native_tests)
gtest_discover_tests(vornic_native_tests TEST_PREFIX "native." DISCOVERY_TIMEOUT 60)

# The Windows tests run the cross-built programs under Wine; they join this
# ctest run when the 64-bit Windows build directory is given, and the
# pairings with 32-bit programs when the 32-bit one is given too.
set(VORNIC_WIN64_BUILD "" CACHE PATH "Build directory of the x86_64 Windows build")
set(VORNIC_WIN32_BUILD "" CACHE PATH "Build directory of the 32-bit x86 Windows build")
if(VORNIC_WIN64_BUILD)
  include(tests/windows/windows_tests.cmake)
endif()
include(cmake/bench.cmake)
include(cmake/fuzz.cmake)
