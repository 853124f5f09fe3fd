# The browser build's setup: Emscripten's own headers and libraries only.
# The system's /usr/include must never be on its path (glibc's headers break
# it), so the header-only libraries the game needs get a folder of their own,
# and nothing is downloaded (no Emscripten ports).
set(SHIFTPOINT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${SHIFTPOINT_WEB_INCLUDE})
foreach(header IN ITEMS nlohmann stb)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "The browser build needs /usr/include/${header}: run scripts/web, which installs it")
  endif()
  file(CREATE_LINK /usr/include/${header} ${SHIFTPOINT_WEB_INCLUDE}/${header} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SHIFTPOINT_WEB_INCLUDE})

# Ahead of libc++'s own headers, for the one it lacks (see the file).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/frontend/web/compat)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
