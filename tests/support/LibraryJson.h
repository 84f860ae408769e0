#pragma once

#include <nlohmann/json.hpp>

#include "core/JsonReader.h"

namespace sw::testing {

// A value written in a test with the library's initialisers, as the game's
// own reader takes it from the library's text.
inline JsonValue FromLibrary(const nlohmann::json& j) {
  std::optional<JsonValue> read = ReadJson(j.dump());
  JsonValue value;
  if (read) value = std::move(*read);
  return value;
}

}  // namespace sw::testing
