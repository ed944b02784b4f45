# Headers nearly every file of ours includes, compiled once per library and test
# binary instead of once per file. Measured on 30 files of one library (8
# cores): with clang (the sanitizer build) they halve the CPU time of a compile
# (61 s against 114 s: the 29 MB header is read lazily); with GCC they double it
# (290 s against 149 s, most of it system time: every compile maps the whole
# 160-195 MB header). So they are on for clang only (cmake -DFL_PCH=ON|OFF).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(fl_pch_default ON)
else()
  set(fl_pch_default OFF)
endif()
option(FL_PCH "Precompile the common Qt and standard headers" ${fl_pch_default})
set(FL_PCH_HEADERS
    <functional> <memory> <optional> <algorithm> <cmath>
    <QObject> <QString> <QStringList> <QList> <QHash> <QVariant> <QVariantMap> <QPointer>
    <QByteArray> <QUrl> <QFile> <QDir> <QDateTime> <QJsonDocument> <QJsonObject> <QJsonArray>
    <QRegularExpression> <QLoggingCategory> <QCoreApplication> <QTimer>
    <QWidget> <QPainter> <QColor> <QFont> <QImage> <QPixmap> <QRectF> <QEvent>)

# fl_library(NAME DEPS ...): one static library made of every source file in the
# calling folder. Include paths are relative to src/, so code writes
# #include "core/model/UserInfoItem.h".
function(fl_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(FL_PCH)
    target_precompile_headers(${name} PRIVATE ${FL_PCH_HEADERS})
  endif()
endfunction()

set(FL_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;FL_SOURCE_DIR=${PROJECT_SOURCE_DIR};FL_BUILD_DIR=${PROJECT_BINARY_DIR}")

# How long a test process may run before ctest counts it as stuck: a shard
# of a sanitizer build takes up to 280 s beside another whole test run, and
# went past 300 s beside two; this leaves room for a busier machine.
set(FL_TEST_TIMEOUT 900)

# fl_add_ctests(BINARY NAMES...): one ctest test "BINARY.NAME" per name, each
# running that test suite (or "Suite.Test") of the binary, and a last one,
# "BINARY.every_test_registered", that lists the binary's tests and fails when
# one of them belongs to none of these names, so none is left out unnoticed.
function(fl_add_ctests binary)
  set(registered ${CMAKE_CURRENT_BINARY_DIR}/${binary}.registered)
  list(REMOVE_DUPLICATES ARGN)
  string(REPLACE ";" "\n" names "${ARGN}")
  file(WRITE ${registered} "${names}\n")
  foreach(name ${ARGN})
    if(name MATCHES "\\.")
      set(filter ${name})
    else()
      set(filter "${name}.*")
    endif()
    add_test(NAME ${binary}.${name} COMMAND ${binary} --gtest_filter=${filter})
    set_tests_properties(${binary}.${name} PROPERTIES
      ENVIRONMENT "${FL_TEST_ENVIRONMENT}" TIMEOUT ${FL_TEST_TIMEOUT})
  endforeach()
  add_test(NAME ${binary}.every_test_registered
           COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${binary}> -DREGISTERED=${registered}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckRegisteredTests.cmake)
  set_tests_properties(${binary}.every_test_registered PROPERTIES
    ENVIRONMENT "${FL_TEST_ENVIRONMENT}" TIMEOUT 120)
endfunction()

# fl_test(NAME [NO_CTEST] DEPS ...): one GoogleTest binary made of every source
# file in the calling folder, run headless by ctest in shards (NO_CTEST: the
# caller adds its ctest tests itself).
function(fl_test name)
  cmake_parse_arguments(ARG "NO_CTEST" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE fl_testmain ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(FL_PCH)
    target_precompile_headers(${name} PRIVATE ${FL_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  if(NOT ARG_NO_CTEST)
    # Split in shards of about 40 tests (GoogleTest's sharding), so that ctest
    # spreads a large binary over the cores and no shard has to fit a whole
    # binary's run in its time-out. The count comes from the TEST, TEST_F and
    # TEST_P lines of the sources (each runs once in one shard whatever the
    # count: it only sets how many shards there are).
    set(count 0)
    foreach(source ${sources})
      file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\(")
      list(LENGTH lines n)
      math(EXPR count "${count} + ${n}")
    endforeach()
    math(EXPR shards "(${count} + 39) / 40")
    if(shards LESS 1)
      set(shards 1)
    elseif(shards GREATER 8)
      set(shards 8)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      set(test ${name})
      if(shards GREATER 1)
        math(EXPR number "${index} + 1")
        set(test ${name}.${number})
      endif()
      add_test(NAME ${test} COMMAND ${name})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${FL_TEST_TIMEOUT} ENVIRONMENT
        "${FL_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endif()
endfunction()
