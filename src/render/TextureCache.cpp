/*
 * Builds a texture the first time its name is requested, uploads it with mipmaps and answers later
 * requests from the map; the ids are deleted with the cache, while the GL context must still be
 * current.
 */
#include "render/TextureCache.h"

#include "core/Log.h"
#include "render/ProceduralTexture.h"

namespace sw {

namespace {

GLuint NewTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [name, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

GLuint TextureCache::Get(const std::string& name, Log& log) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint id = 0;
  TextureImage image;
  if (MakeProceduralTexture(name, image)) {
    id = NewTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The minifying filter reads mipmaps, so without these levels the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    log.Line("Renderer: unknown texture \"" + name + "\", drawn untextured");
  }
  // A failed name is stored as 0 too, so it is not tried again.
  textures_.emplace(name, id);
  return id;
}

}  // namespace sw
