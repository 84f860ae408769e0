#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sw::loader {

// Where one level stands in the file text, found while the file is read:
// the level's text, or its value when it is no list or object.
struct LevelSpan {
  size_t begin = 0;
  size_t end = 0;
  std::optional<nlohmann::json> value;
  std::string environment;  // the "environment" it names, unchecked
  bool namesEnvironment = false;
};

}  // namespace sw::loader
