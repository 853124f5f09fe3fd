# shiftpoint_library(NAME SOURCES ... DEPS ...)
# One static library per source folder; headers are included as
# "engine/core/object.h", "data/cars_data.h" and so on from src/.
function(shiftpoint_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# shiftpoint_test_folder(NAME SOURCES ... DEPS ...)
# One GoogleTest executable per test folder, registered with CTest.
function(shiftpoint_test_folder name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SHIFTPOINT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
