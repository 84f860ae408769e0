#include "render/TextureCache.h"

#include "core/Log.h"
#include "render/ProceduralTexture.h"

namespace sw {

namespace {

GLuint NewTexture(bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, repeat ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [name, e] : textures_)
    if (e.id) glDeleteTextures(1, &e.id);
}

void TextureCache::SetRenderTexture(const RenderTextureRef& texture) {
  if (!texture) return;
  Entry& e = textures_[texture->name];
  e.source = texture;
  e.version = ~0ull;
}

GLuint TextureCache::Get(const std::string& name, Log& log) {
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    Entry e;
    TextureImage image;
    if (MakeProceduralTexture(name, image)) {
      e.id = NewTexture(true);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.rgba.data());
      glGenerateMipmap(GL_TEXTURE_2D);
    } else {
      log.Line("Renderer: unknown texture \"" + name + "\", drawn untextured");
    }
    it = textures_.emplace(name, std::move(e)).first;
  }
  Entry& e = it->second;
  if (e.source && e.source->version != e.version) {
    const RenderTexture& rt = *e.source;
    const size_t expected = static_cast<size_t>(rt.width) * static_cast<size_t>(rt.height);
    if (rt.width > 0 && rt.height > 0 && rt.pixels.size() >= expected) {
      if (!e.id) {
        e.id = NewTexture(false);
        // Seen at a grazing angle (the paper on the counter): without the
        // smaller levels its lines break into moiré, differently at every
        // render scale.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      }
      glBindTexture(GL_TEXTURE_2D, e.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width, rt.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   rt.pixels.data());
      glGenerateMipmap(GL_TEXTURE_2D);
    }
    e.version = rt.version;
  }
  return e.id;
}

}  // namespace sw
