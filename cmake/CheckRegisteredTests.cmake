# cmake -DBINARY=<test binary> -DREGISTERED=<file> -P CheckRegisteredTests.cmake
#
# Lists the binary's tests and fails when one that runs (not DISABLED_) belongs
# to none of the names in REGISTERED (one a line: a suite, or "Suite.Test"), so
# that no test is left out of ctest's run without anyone noticing.
execute_process(COMMAND ${BINARY} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed: ${status}")
endif()
file(STRINGS ${REGISTERED} names)
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(missing "")
set(count 0)
foreach(line ${lines})
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    # "Instantiation/Suite." for a parameterised suite.
    string(REGEX REPLACE "^.*/" "" suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_]+)")
    set(test "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    list(FIND names "${suite}" bySuite)
    list(FIND names "${suite}.${test}" byTest)
    if(bySuite EQUAL -1 AND byTest EQUAL -1)
      list(APPEND missing "${suite}.${test}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${BINARY} lists no tests")
endif()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "tests that ctest does not run (their suite was not found in the "
                      "TEST/TEST_F/TEST_P lines of the sources):\n  ${text}")
endif()
message(STATUS "${count} tests, each in a registered suite")
