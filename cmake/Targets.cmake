# One static library per subsystem directory, built from every source below it.
# New files are picked up without editing any CMakeLists. PRIVATE_DEPS are the
# libraries only the subsystem's own sources include: their compile flags stay
# out of the targets that link the subsystem (a flag the test programs' shared
# precompiled header was not built with makes the compiler ignore it).
function(vp_glob_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# What every test program precompiles: GoogleTest and the standard headers the
# tests use most (never <chrono>: see Compiler.cmake).
set(VP_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <string> <string_view> <vector>
    <functional> <filesystem> <memory> <map> <cstdint>)

# The optimisation of the test programs' own code. A test's time goes into the
# libraries it calls (and the programs it starts), which keep the build's level;
# the test files are checks over what those compute, and optimising their large
# GoogleTest bodies is most of what building the tests costs (under the
# sanitizers, -O1 takes more than twice as long as -O0; unsanitised, -O3 almost
# twice as long as -O1). Every target that shares the precompiled header takes
# the same level, or the compiler would ignore the header.
if(VP_SANITIZE OR VP_TSAN)
  set(VP_TEST_OPTIMIZE -O0)
else()
  set(VP_TEST_OPTIMIZE -O1)
endif()

function(vp_test_target_options name)
  target_compile_options(${name} PRIVATE ${VP_TEST_OPTIMIZE})
endfunction()

# One GoogleTest executable per test directory; every *_test.cpp below it.
function(vp_glob_tests name)
  cmake_parse_arguments(ARG "" "SLOW" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vp_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # GoogleTest's headers are most of what a test file parses; every test program
  # takes the one precompiled header of the test support library.
  target_precompile_headers(${name} REUSE_FROM vp_testsupport)
  vp_test_target_options(${name})
  if(VP_SANITIZE OR VP_TSAN)
    vp_discover_test_suites(${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
  # The tests' properties are set once the discovered list has been read: handed
  # to gtest_discover_tests, a list value such as the environment loses all but
  # its first item. Each test is labelled with its program, so a build that makes
  # only some programs (tools/test.sh --tsan) runs only theirs with ctest -L.
  # The tests named by SLOW (a pattern) run whole programs and take tens of
  # seconds or minutes; CTest starts them first, so that on a fresh build, which
  # has no timings yet, none is left running alone at the end.
  set(properties "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${properties}"
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS ${name}\n"
       "                       ENVIRONMENT \"SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy\")\n"
       "endif()\n")
  if(ARG_SLOW)
    file(APPEND "${properties}"
         "foreach(test IN LISTS ${name}_TESTS)\n"
         "  if(test MATCHES [==[${ARG_SLOW}]==])\n"
         "    set_tests_properties(\${test} PROPERTIES COST 100)\n"
         "  endif()\n"
         "endforeach()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()
