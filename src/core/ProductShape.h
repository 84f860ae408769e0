#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Rgba.h"

namespace sw {

// The shapes a product may take in a level file, with what the game needs to
// know of each: the renderer has a mesh of each name, the loader accepts no
// other, and the scene puts a printed label on the packaged ones.
struct ProductShape {
  std::string name;
  // Packaged products wear a printed label on their front; fruit, flowers,
  // pastries and breads do not.
  bool packaged = false;
  // How far in front of the model's middle its front face lies, in the
  // model's units (the unit cube's front is 0.5): where the label goes.
  float front = 0.5f;
  // The label's width and height in the model's units, and how high its
  // middle sits above the model's middle.
  float labelWidth = 0.5f, labelHeight = 0.34f, labelRise = 0.06f;
  // The mesh drawn over the body in the product's second colour (a cap, a
  // lid, stems, a tray), or empty; its colour when the catalogue gives none.
  std::string part;
  Rgba accent{0.9f, 0.9f, 0.9f, 1};

  static const std::vector<ProductShape>& Table();
  // The shape of that name, or null.
  static const ProductShape* Find(std::string_view name);
  static const std::vector<std::string>& All();
  static bool Known(std::string_view shape);
};

}  // namespace sw
