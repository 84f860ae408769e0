# nlohmann-json for the Emscripten build: the header-only library of the host
# (/usr/include/nlohmann), reached through a folder that holds only a link to
# it (see app/web/Toolchain.cmake).
set(SW_HEADER_LINKS ${CMAKE_BINARY_DIR}/header-links CACHE INTERNAL "links to header-only libraries")
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  set(nlohmann_json_FOUND FALSE)
  set(nlohmann_json_NOT_FOUND_MESSAGE "/usr/include/nlohmann/json.hpp is missing (Debian package nlohmann-json3-dev)")
  return()
endif()
file(MAKE_DIRECTORY ${SW_HEADER_LINKS})
if(NOT EXISTS ${SW_HEADER_LINKS}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${SW_HEADER_LINKS}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  # The web build cannot catch an exception (a throw ends the game either
  # way), so the library's failures abort without first building the
  # exception and its message: every caller parses without exceptions and
  # checks types before reading.
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SW_HEADER_LINKS}
                                                                INTERFACE_COMPILE_DEFINITIONS JSON_NOEXCEPTION)
endif()
set(nlohmann_json_FOUND TRUE)
