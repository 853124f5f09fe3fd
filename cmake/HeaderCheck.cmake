# SHIFTPOINT_HEADER_CHECK: one translation unit per header of src/ that
# includes only that header, so the build proves every header stands alone.
# The list is globbed on purpose: a new header is checked without anyone
# having to remember it.
option(SHIFTPOINT_HEADER_CHECK "Compile every header of src/ on its own" OFF)
if(NOT SHIFTPOINT_HEADER_CHECK)
  return()
endif()

file(GLOB_RECURSE shiftpoint_headers RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.h)
set(shiftpoint_header_units)
foreach(header IN LISTS shiftpoint_headers)
  if(header MATCHES "^frontend/" AND NOT TARGET shiftpoint_frontend)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${header}" unit)
  set(unit_file ${CMAKE_BINARY_DIR}/header_check/${unit}.cpp)
  file(CONFIGURE OUTPUT ${unit_file} CONTENT "#include \"${header}\"\n" @ONLY)
  list(APPEND shiftpoint_header_units ${unit_file})
endforeach()

add_library(header_check OBJECT ${shiftpoint_header_units})
# Linking the top libraries brings every folder's include paths and
# third-party headers (JSON, SDL) as their own targets use them.
target_link_libraries(header_check PRIVATE shiftpoint_launcher game_content game_harness)
