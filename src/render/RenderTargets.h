#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/RenderTexture.h"
#include "render/GL.h"

namespace sw {

// The graphics device's side of render textures: a texture for every render
// texture a material shows or a camera draws into, a framebuffer for those a
// camera draws into, and the whole copies asked for with CopyTexture. Only
// calls shared by OpenGL 3.3 core, OpenGL ES 3.0 and WebGL 2.
class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // The texture showing `t`: what a camera last drew into it, or the pixels
  // held for it (uploaded again whenever they change). 0 when it has no size.
  GLuint Texture(const RenderTextureRef& t);
  // Binds a framebuffer that draws into `t`, with a depth buffer, and sets
  // the viewport to its size. False (and the screen bound again) when the
  // device cannot draw into it.
  bool BeginDrawing(const RenderTextureRef& t);
  // Ends drawing into `t`: its smaller levels follow the new picture, which
  // `signature` tells apart from others.
  void EndDrawing(const RenderTextureRef& t, uint64_t signature);
  // Whether `t` holds the picture of that signature as drawn last.
  bool Shows(const RenderTextureRef& t, uint64_t signature) const;
  // Makes every copy asked for since the last call, in the order asked.
  void MakeCopies();
  // The pixels of `t` as last drawn or copied, rows bottom first, RGBA.
  bool Read(const RenderTextureRef& t, std::vector<unsigned char>& rgba);
  // A render texture met so far with this name, or null.
  RenderTextureRef Find(const std::string& name) const;
  // Lets go of the device objects of render textures that are gone.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<RenderTexture> source;
    GLuint texture = 0;
    GLuint framebuffer = 0;  // for drawing into it, with a depth buffer
    GLuint depth = 0;
    GLuint readFramebuffer = 0;  // for copying from it
    int width = 0, height = 0;
    uint64_t version = ~0ull;
    bool drawn = false;  // holds the picture of `signature`
    uint64_t signature = 0;
    // Completeness is asked once a framebuffer, at its second use: a query
    // waits for the GPU, and the first frame should not.
    bool drawChecked = false, readChecked = false;
  };
  Entry* For(const RenderTextureRef& t);
  // Gives the entry's texture storage of the texture's size.
  bool Allocate(Entry& e, const RenderTexture& t);
  // Binds a framebuffer reading the entry's texture.
  bool BindForReading(Entry& e);
  static void Release(Entry& e);

  std::unordered_map<const RenderTexture*, Entry> entries_;
};

}  // namespace sw
