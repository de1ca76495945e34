# Windows tests: the cross-built programs under Wine, for each pairing of a
# Vornic build with a simulator build (the chat client's stand-in). Each
# pairing has a private Wine setup of its own, which its first test starts
# and its last one ends, so that the pairings can run side by side while the
# tests of one pairing run one at a time.
#   windows.*        64-bit Vornic, 64-bit simulator
#   windows-sim32.*  64-bit Vornic, 32-bit simulator: a 64-bit Windows with
#                    the 32-bit chat client, what most owners have
#   windows32.*      32-bit Vornic, 32-bit simulator: a 32-bit Windows
# The pairings with 32-bit programs skip (exit 77, counted as not run) on a
# machine that cannot run them; scripts/test-summary.py names them so.
set(WIN_TESTS ${CMAKE_SOURCE_DIR}/tests/windows)
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${WIN_TESTS}/e2e_*.sh)

# vornic_windows_pairing(PREFIX VORNIC_BUILD SIM_BUILD ARCH NEEDS_32BIT WITH_PACKAGE [FIXTURE...])
# FIXTURE: more fixtures its tests require.
function(vornic_windows_pairing prefix vornic_build sim_build arch needs_32bit with_package)
  set(wine_dir ${CMAKE_BINARY_DIR}/wine)
  set(results ${CMAKE_BINARY_DIR}/results)
  if(NOT prefix STREQUAL "windows")
    set(wine_dir ${CMAKE_BINARY_DIR}/wine-${prefix})
    set(results ${CMAKE_BINARY_DIR}/results/${prefix})
  endif()
  set(environment "WINE_DIR=${wine_dir}" "VORNIC_BUILD=${vornic_build}" "SIM_BUILD=${sim_build}"
      "VORNIC_ARCH=${arch}" "NEEDS_32BIT=${needs_32bit}" "WIN64_BUILD=${VORNIC_WIN64_BUILD}"
      "WIN32_BUILD=${VORNIC_WIN32_BUILD}" "TEST_RESULTS=${results}")
  add_test(NAME ${prefix}.setup COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh start ${wine_dir})
  set_tests_properties(${prefix}.setup PROPERTIES FIXTURES_SETUP wine-${prefix})
  add_test(NAME ${prefix}.teardown COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh stop ${wine_dir})
  set_tests_properties(${prefix}.teardown PROPERTIES FIXTURES_CLEANUP wine-${prefix})

  set(tests "")
  if(sim_build STREQUAL vornic_build)
    # The adapters belong to Vornic's build; one pairing per build runs them.
    add_test(NAME ${prefix}.adapters COMMAND ${WIN_TESTS}/run-in-wine.sh ${vornic_build}/vornic_win_tests.exe)
    list(APPEND tests ${prefix}.adapters)
  endif()
  foreach(script ${E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    if(name STREQUAL "e2e_package" AND NOT with_package)
      continue()
    endif()
    add_test(NAME ${prefix}.${name} COMMAND ${script})
    list(APPEND tests ${prefix}.${name})
  endforeach()
  set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED "wine-${prefix};${ARGN}" TIMEOUT 300)
  set_tests_properties(${prefix}.setup ${prefix}.teardown ${tests} PROPERTIES
    RESOURCE_LOCK wine-${prefix} SKIP_RETURN_CODE 77 ENVIRONMENT "${environment}")
endfunction()

# While the pairings run, another vornic.exe runs in a Wine setup of its own
# (tests/windows/other_vornic.sh): a test that finds programs by name
# instead of by process id or prefix meets it and fails.
set(other_dir ${CMAKE_BINARY_DIR}/wine-other-vornic)
add_test(NAME other-vornic.start
  COMMAND ${WIN_TESTS}/other_vornic.sh start ${other_dir} ${VORNIC_WIN64_BUILD}/vornic.exe)
set_tests_properties(other-vornic.start PROPERTIES FIXTURES_SETUP other-vornic)
add_test(NAME other-vornic.stop COMMAND ${WIN_TESTS}/other_vornic.sh stop ${other_dir})
set_tests_properties(other-vornic.stop PROPERTIES FIXTURES_CLEANUP other-vornic)
vornic_windows_pairing(windows ${VORNIC_WIN64_BUILD} ${VORNIC_WIN64_BUILD} x64 no ON other-vornic)
if(VORNIC_WIN32_BUILD)
  # The package test installs the pairing's Vornic: x64 and x86. The mixed
  # pairing would install the same x64 package again.
  vornic_windows_pairing(windows-sim32 ${VORNIC_WIN64_BUILD} ${VORNIC_WIN32_BUILD} x64 yes OFF other-vornic)
  vornic_windows_pairing(windows32 ${VORNIC_WIN32_BUILD} ${VORNIC_WIN32_BUILD} x86 yes ON other-vornic)
endif()
