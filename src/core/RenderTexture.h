#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sw {

// A texture a camera draws into (Camera::targetTexture) or the front end
// fills, shown by the materials that name it (Material::renderTexture).
// `pixels` is the content written on this side; a texture only a camera
// draws leaves it empty, its picture lives on the graphics device. `version`
// changes with every write here so renderers know when to upload.
struct RenderTexture {
  std::string name;
  int width = 256;
  int height = 256;
  std::string format = "rgba8";
  std::vector<uint32_t> pixels;
  uint64_t version = 0;
  // Textures that asked for a whole copy of this one since the renderer last
  // made them, oldest first; the renderer copies what it last drew here.
  std::vector<std::weak_ptr<RenderTexture>> deviceCopies;
};

using RenderTextureRef = std::shared_ptr<RenderTexture>;

// A whole-texture copy of the pixels held here. Answers false (and copies
// nothing) when the sizes or formats differ.
bool CopyTexture(const RenderTexture& source, RenderTexture& destination);

// A whole-texture copy, as on a graphics device: the pixels held here at
// once, and the picture a camera drew into `source` when the renderer next
// draws, before any camera draws into `source` again. Both textures must
// have the same size and format; otherwise nothing is copied and the answer
// is false.
bool CopyTexture(const RenderTextureRef& source, const RenderTextureRef& destination);

}  // namespace sw
