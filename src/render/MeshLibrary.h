#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/MeshData.h"

namespace sw {

// The procedural meshes behind Renderer::mesh. Every kind is centred on its
// object's origin, stands along +y and fits the unit cube (-0.5..0.5 on each
// axis) at its natural proportions, so a scene scales it to size:
//   box, rounded_box  unit cube (rounded edges)
//   cylinder, cone, sphere, capsule, coin   round solids, coin a thin disc
//   can, bottle, jar, carton, apple, fruit (the apple), bag, tube   products
//   key      keycap: top face at +y; blend shape 0 (weight 0..100) presses it
//            down to 60% of its height
//   plane    flat square in the xz plane facing +y
//   quad     flat square in the xy plane facing -z (towards a camera that
//            looks along +z), texture v up
class MeshLibrary {
 public:
  // The mesh of a kind; `known` is set false (and a box answered) for an
  // unknown kind.
  static MeshData Build(std::string_view kind, bool* known = nullptr);
  static const std::vector<std::string>& Kinds();
};

}  // namespace sw
