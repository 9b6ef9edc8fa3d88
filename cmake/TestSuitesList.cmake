# Run by vp_discover_test_suites after a test program is built (cmake -P):
# writes CTEST_FILE with one add_test per GoogleTest suite of TEST_EXECUTABLE.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE output
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}")
endif()

# A suite's line starts in the first column and ends with a dot, or with a dot
# and a comment for a typed suite ("Typed/0.  # TypeParam = int"); its tests
# are the indented lines below it. The line gtest_main prints first has no dot
# before its first space.
string(REGEX MATCHALL "\n[^ \n#][^ \n]*\\.( [^\n]*)?" lines "\n${output}")
set(content "")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n([^ ]*)\\..*$" "\\1" suite "${line}")
  set(name "${suite}.*")
  string(APPEND content
         "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${name}]==])\n"
         "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==])\n")
  list(APPEND names "[==[${name}]==]")
endforeach()
list(JOIN names " " names)
string(APPEND content "set(${TEST_TARGET}_TESTS ${names})\n")
file(WRITE "${CTEST_FILE}" "${content}")
