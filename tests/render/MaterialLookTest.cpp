/*
 * Checks what MaterialLook::Of takes from a Material for drawing. The first test changes one
 * property at a time and asks only whether the result is blended; the second follows colour,
 * texture, offset and glow through, and then the case without a material.
 */
#include <gtest/gtest.h>

#include <functional>

#include "render/MaterialLook.h"

namespace sw {
namespace {

TEST(MaterialLook, BlendsWhateverAskedForTransparency) {
  const struct {
    const char* what;
    std::function<void(Material&)> change;
    bool transparent;
  } cases[] = {
      {"plain", [](Material&) {}, false},
      {"alpha below one", [](Material& m) { m.mainColor.a = 0.5f; }, true},
      {"transparent queue", [](Material& m) { m.renderQueue = 3000; }, true},
      {"opaque queue", [](Material& m) { m.renderQueue = 2000; }, false},
      {"alpha blend keyword", [](Material& m) { m.EnableKeyword("_ALPHABLEND_ON"); }, true},
      {"transparent tag", [](Material& m) { m.SetOverrideTag("RenderType", "Transparent"); }, true},
      {"empty tag", [](Material& m) { m.SetOverrideTag("RenderType", ""); }, false},
  };
  for (const auto& c : cases) {
    // A fresh material for each case, so that one change cannot decide the result of the next.
    Material m;
    c.change(m);
    EXPECT_EQ(MaterialLook::Of(&m).transparent, c.transparent) << c.what;
  }
}

TEST(MaterialLook, CarriesColourTextureOffsetAndGlow) {
  Material m;
  m.mainColor = {0.2f, 0.4f, 0.6f, 1};
  m.texture = "belt";
  m.mainTextureOffset[1] = -2.5f;
  MaterialLook look = MaterialLook::Of(&m);
  EXPECT_EQ(look.color, m.mainColor);
  EXPECT_EQ(look.texture, "belt");
  EXPECT_FLOAT_EQ(look.uvOffset[1], -2.5f);
  EXPECT_EQ(look.emission, 0);
  // Of is called again below, since the look above was taken before the keyword was set.
  m.EnableKeyword("_EMISSION");
  EXPECT_GT(MaterialLook::Of(&m).emission, 0);

  // A null material is valid input and gives an opaque, untextured white.
  const MaterialLook none = MaterialLook::Of(nullptr);
  EXPECT_EQ(none.color, Rgba::White());
  EXPECT_FALSE(none.transparent);
  EXPECT_TRUE(none.texture.empty());
}

}  // namespace
}  // namespace sw
