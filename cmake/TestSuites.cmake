# One CTest test per GoogleTest suite instead of one per test, for the sanitizer
# builds. A sanitized test program spends 0.1 to 0.5 s starting and, with leak
# checking, ending: over two thousand tests that is more than the tests take.
# A suite's tests then run in one process, one after another, as
# `program --gtest_filter=Suite.*`, and the CTest test is named `Suite.*`, so
# the names' patterns (ctest -R/-E, the desktop label) match in both builds.
# The release build keeps a process per test, which is cheap there and shows
# that each test stands alone.
#
# Like gtest_discover_tests, the list is read after each build of the program
# and included when CTest runs; ${target}_TESTS holds the names it added, for
# the includes that set their properties afterwards.
set(VP_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(vp_discover_test_suites target)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  add_custom_command(
    TARGET ${target} POST_BUILD
    BYPRODUCTS "${base}_tests.cmake"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_TARGET=${target}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "CTEST_FILE=${base}_tests.cmake"
            -P "${VP_TEST_SUITES_SCRIPT}"
    VERBATIM)
  file(WRITE "${base}_include.cmake"
       "if(EXISTS \"${base}_tests.cmake\")\n"
       "  include(\"${base}_tests.cmake\")\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
