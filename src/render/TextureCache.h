#pragma once

#include <string>
#include <unordered_map>

#include "core/RenderTexture.h"
#include "render/GL.h"

namespace sw {

class Log;

// GPU textures by the name a material gives: registered render textures
// (uploaded again whenever their version changes) and the procedural
// textures of ProceduralTexture. An unknown name answers 0 (untextured) and
// is logged once.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void SetRenderTexture(const RenderTextureRef& texture);
  GLuint Get(const std::string& name, Log& log);

 private:
  struct Entry {
    GLuint id = 0;
    RenderTextureRef source;
    uint64_t version = ~0ull;
  };
  std::unordered_map<std::string, Entry> textures_;
};

}  // namespace sw
