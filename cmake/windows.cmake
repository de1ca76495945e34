# Windows build (mingw-w64): the program, its tools and the Windows-side tests.
include(cmake/warnings.cmake)
vornic_warnings(vornic_core)

# Windows 7 and later; static C and C++ runtimes so that only system DLLs load.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)
add_link_options(-static -static-libgcc -static-libstdc++)

file(GLOB WIN32_ADAPTER_SOURCES CONFIGURE_DEPENDS src/win32/*.cpp)
add_library(vornic_win32 STATIC ${WIN32_ADAPTER_SOURCES})
target_link_libraries(vornic_win32 PUBLIC vornic_core user32 gdi32 advapi32 bcrypt shell32)
vornic_warnings(vornic_win32)

# The program's windows, in a library so that the Windows tests use them
# too; the entry point beside them goes into the program alone.
file(GLOB UI_SOURCES CONFIGURE_DEPENDS src/ui/*.cpp)
list(REMOVE_ITEM UI_SOURCES ${CMAKE_SOURCE_DIR}/src/ui/win_main.cpp)
add_library(vornic_ui STATIC ${UI_SOURCES})
target_link_libraries(vornic_ui PUBLIC vornic_win32 comctl32)
vornic_warnings(vornic_ui)

add_executable(vornic WIN32 src/ui/win_main.cpp src/ui/vornic.rc)
target_link_libraries(vornic PRIVATE vornic_ui)
vornic_warnings(vornic)

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/roomsim/CMakeLists.txt)
  add_subdirectory(tools/roomsim)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/setpass/CMakeLists.txt)
  add_subdirectory(tools/setpass)
endif()

# Windows-side GoogleTest binary: the Win32 adapters against real windows,
# the registry and the file system, run under Wine.
option(VORNIC_WINDOWS_TEST_BINARIES "Build the Windows GoogleTest binaries" ON)
file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS tests/windows/*.cpp)
if(VORNIC_WINDOWS_TEST_BINARIES AND WIN_TEST_SOURCES)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
  add_executable(vornic_win_tests ${WIN_TEST_SOURCES})
  target_link_libraries(vornic_win_tests PRIVATE vornic_ui GTest::gtest_main)
endif()
# What another program's window shows, read through its controls, for the
# end-to-end tests of the Lists window.
add_executable(vornic_probe tests/windows/probe/window_probe.cpp)
target_link_libraries(vornic_probe PRIVATE comctl32)
vornic_warnings(vornic_probe)

include(cmake/bench.cmake)
