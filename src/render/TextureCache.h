#pragma once

#include <string>
#include <unordered_map>

#include "render/GL.h"

namespace sw {

class Log;

// GPU textures by the name a material gives: the procedural textures of
// ProceduralTexture. An unknown name answers 0 (untextured) and is logged
// once. Render textures are RenderTargets'.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint Get(const std::string& name, Log& log);

 private:
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace sw
