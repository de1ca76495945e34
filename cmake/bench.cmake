# Measuring programs. Windows: the Win32 measuring program that runs under
# Wine beside the room simulator (scripts/measure-windows.sh). Native: the
# Google Benchmark micro benchmarks of the portable core, built when the
# library is installed (scripts/measure-native.sh).
if(WIN32)
  add_executable(win_measure tests/bench/win_measure.cpp)
  target_link_libraries(win_measure PRIVATE vornic_win32 psapi)
  vornic_warnings(win_measure)
  add_executable(win_save_loop tests/bench/win_save_loop.cpp)
  target_link_libraries(win_save_loop PRIVATE vornic_win32)
  vornic_warnings(win_save_loop)
  add_executable(win_log_loop tests/bench/win_log_loop.cpp)
  target_link_libraries(win_log_loop PRIVATE vornic_win32)
  vornic_warnings(win_log_loop)
  return()
endif()

# A day of room talk through the real handler, at the guards' numbers given
# (scripts/measure-friendly-numbers.sh): no library beyond the core.
add_executable(vornic_day_of_talk tests/bench/day_of_talk.cpp)
target_include_directories(vornic_day_of_talk PRIVATE tests/native)
target_link_libraries(vornic_day_of_talk PRIVATE vornic_core)
vornic_warnings(vornic_day_of_talk)

find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Google Benchmark not found: the benchmarks are left out")
  return()
endif()
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS tests/bench/bench_*.cpp)
add_executable(vornic_bench ${BENCH_SOURCES})
target_include_directories(vornic_bench PRIVATE tests/native)
target_link_libraries(vornic_bench PRIVATE vornic_core benchmark::benchmark)
vornic_warnings(vornic_bench)
