#pragma once

#include <string>
#include <vector>

#include "core/Material.h"
#include "core/SceneComponent.h"

namespace sw {

// Draws a mesh of a named kind with a material. Mesh kinds are the shapes
// the renderer can build: "box", "rounded_box", "cylinder", "sphere", "can",
// "bottle", "jar", "key", "plane", "cone", ... Blend-shape weights (0..100)
// deform skinned meshes; weight 0 of a "key" mesh is its pressed shape.
class Renderer : public SceneComponent {
  SW_COMPONENT(Renderer)
 public:
  std::string mesh = "box";
  MaterialRef material;
  std::vector<float> blendShapeWeights;
  bool castShadows = true;
  // Never moves while its level plays (the shop, the shelf units): the
  // renderer may merge it with other such meshes of the same look. It still
  // shows where it is if it does move.
  bool isStatic = false;

  void SetBlendShapeWeight(size_t index, float weight) {
    if (blendShapeWeights.size() <= index) blendShapeWeights.resize(index + 1, 0);
    blendShapeWeights[index] = weight;
  }
  float GetBlendShapeWeight(size_t index) const {
    return index < blendShapeWeights.size() ? blendShapeWeights[index] : 0;
  }
};

}  // namespace sw
