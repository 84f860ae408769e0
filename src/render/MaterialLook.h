#pragma once

#include <string>

#include "core/Material.h"

namespace sw {

// How a material is drawn. mainColor tints the mesh; its render texture, or
// else the ProceduralTexture that `texture` names, is repeated
// mainTextureScale times and shifted by mainTextureOffset. A material is blended (standard alpha) when its
// alpha is below 1, its render queue is 3000 or more, "_ALPHABLEND_ON" is on or its "RenderType" tag is
// "Transparent" (what a fade switch sets); "_EMISSION" makes it glow. A missing material draws plain white.
struct MaterialLook {
  Rgba color = Rgba::White();
  bool transparent = false;
  float emission = 0;  // 0..1 towards the glowing colour
  std::string texture;
  RenderTextureRef renderTexture;
  float uvScale[2] = {1, 1};
  float uvOffset[2] = {0, 0};

  static MaterialLook Of(const Material* material);
  bool operator==(const MaterialLook&) const = default;
};

}  // namespace sw
