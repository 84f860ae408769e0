# The host package's own version check decides; without the host package no
# version is compatible and the configure names the missing library.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake OPTIONAL)
