# The README's first command on a fresh clone builds the program alone: its
# configuration succeeds where neither GoogleTest nor Google Benchmark can be
# found, and it defines no test and no target of the tests or benchmarks.
# Run as cmake -DSOURCE_DIR=<source> -DBUILD_DIR=<scratch> -DGENERATOR=<g>
# -DCXX_COMPILER=<c++> -P.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${BUILD_DIR}")
# The build's targets, as CMake's file API reports them.
file(WRITE "${BUILD_DIR}/.cmake/api/v1/query/codemodel-v2" "")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}"
          "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the first command does not configure without GoogleTest and Google Benchmark:\n${output}")
endif()

file(GLOB index "${BUILD_DIR}/.cmake/api/v1/reply/index-*.json")
file(READ "${index}" index_json)
string(JSON codemodel_file GET "${index_json}" reply codemodel-v2 jsonFile)
file(READ "${BUILD_DIR}/.cmake/api/v1/reply/${codemodel_file}" codemodel)
string(JSON target_count LENGTH "${codemodel}" configurations 0 targets)
set(targets "")
math(EXPR last "${target_count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${codemodel}" configurations 0 targets ${i} name)
  list(APPEND targets "${name}")
endforeach()

set(failures "")
if(NOT "fundacoes" IN_LIST targets)
  string(APPEND failures "\n  no target fundacoes")
endif()
foreach(name ${targets})
  if(name MATCHES "test|bench|gtest|gmock")
    string(APPEND failures "\n  a target of the tests or benchmarks: ${name}")
  endif()
endforeach()
if(EXISTS "${BUILD_DIR}/CTestTestfile.cmake")
  string(APPEND failures "\n  tests are defined (CTestTestfile.cmake)")
endif()
file(REMOVE_RECURSE "${BUILD_DIR}")
if(failures)
  message(FATAL_ERROR "the first command builds more than the program (targets: ${targets}):${failures}")
endif()
