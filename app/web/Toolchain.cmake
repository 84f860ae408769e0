# The web build's toolchain: Emscripten, plus
# - the host's header-only libraries (nlohmann-json, stb). Emscripten's
#   toolchain searches only its own sysroot, and adding /usr/include itself
#   would put the host's C library in front of Emscripten's, so the headers
#   are reached through a folder of links to those libraries alone (made by
#   cmake/nlohmann_jsonConfig.cmake and CMakeLists.txt here).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cmake CACHE PATH "nlohmann-json for the web build")
