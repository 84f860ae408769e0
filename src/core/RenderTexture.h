#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sw {

// A texture a camera or the front end draws into. Copies are whole-texture
// copies, as on a graphics device: both textures must have the same size
// and format. `version` changes with every write so renderers know when to
// upload.
struct RenderTexture {
  std::string name;
  int width = 256;
  int height = 256;
  std::string format = "rgba8";
  std::vector<uint32_t> pixels;
  uint64_t version = 0;
};

using RenderTextureRef = std::shared_ptr<RenderTexture>;

// Answers false (and copies nothing) when the sizes or formats differ.
bool CopyTexture(const RenderTexture& source, RenderTexture& destination);

}  // namespace sw
