#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The shapes a product may take in a level file. The renderer has a mesh of
// each name, and the loader accepts no other.
struct ProductShape {
  static const std::vector<std::string>& All();
  static bool Known(std::string_view shape);
};

}  // namespace sw
