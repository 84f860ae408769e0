/*
 * Flattens a material's colour, blend state, textures and tiling into a plain comparable value,
 * starting from defaults that a null material keeps.
 */
#include "render/MaterialLook.h"

namespace sw {

namespace {
constexpr float kEmission = 0.45f;
}

MaterialLook MaterialLook::Of(const Material* m) {
  MaterialLook look;
  if (!m) return look;
  look.color = m->mainColor;
  const auto tag = m->overrideTags.find("RenderType");
  // An alpha from 0.999 up still counts as opaque, so a tiny rounding error does not turn on
  // blending.
  look.transparent = m->mainColor.a < 0.999f || m->renderQueue >= 3000 ||
                     m->IsKeywordEnabled("_ALPHABLEND_ON") ||
                     (tag != m->overrideTags.end() && tag->second == "Transparent");
  look.emission = m->IsKeywordEnabled("_EMISSION") ? kEmission : 0.0f;
  look.texture = m->texture;
  look.renderTexture = m->renderTexture;
  look.uvScale[0] = m->mainTextureScale[0];
  look.uvScale[1] = m->mainTextureScale[1];
  look.uvOffset[0] = m->mainTextureOffset[0];
  look.uvOffset[1] = m->mainTextureOffset[1];
  return look;
}

}  // namespace sw
