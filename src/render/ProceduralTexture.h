#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The named textures a material's `texture` can ask for without any image
// files. All are tileable greyscale-ish patterns tinted by the material colour:
//   belt     conveyor rubber with ribs across v (scrolls visibly along v)
//   paper    off-white sheet with faint ruled lines
//   wood     planks with grain
//   checker  8 x 8 checks
//   stripes  stripes across u
//   label    a light band around the middle of v, as on a can or bottle
//   grid     thin lines on white, for floors and walls
//   blob     a soft round shadow, its alpha fading out from the middle
struct TextureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows bottom-up, 4 bytes per pixel
};

// Answers false for a name that is not one of the above.
bool MakeProceduralTexture(std::string_view name, TextureImage& out);

}  // namespace sw
