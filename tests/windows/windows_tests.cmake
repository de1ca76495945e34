# Windows tests: the cross-built programs under Wine, in one private Wine
# setup that the first test starts and the last one ends.
set(WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(WIN_TESTS ${CMAKE_SOURCE_DIR}/tests/windows)

add_test(NAME windows.setup COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh start ${WINE_DIR})
set_tests_properties(windows.setup PROPERTIES FIXTURES_SETUP wine RESOURCE_LOCK wine)
add_test(NAME windows.teardown COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh stop ${WINE_DIR})
set_tests_properties(windows.teardown PROPERTIES FIXTURES_CLEANUP wine RESOURCE_LOCK wine)

function(vornic_windows_test name)
  add_test(NAME windows.${name} COMMAND ${ARGN})
  set_tests_properties(windows.${name} PROPERTIES
    FIXTURES_REQUIRED wine RESOURCE_LOCK wine TIMEOUT 300
    ENVIRONMENT "WINE_DIR=${WINE_DIR};WIN64_BUILD=${VORNIC_WIN64_BUILD};TEST_RESULTS=${CMAKE_BINARY_DIR}/results")
endfunction()

vornic_windows_test(adapters ${WIN_TESTS}/run-in-wine.sh ${VORNIC_WIN64_BUILD}/vornic_win_tests.exe)
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${WIN_TESTS}/e2e_*.sh)
foreach(script ${E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  vornic_windows_test(${name} ${script})
endforeach()
