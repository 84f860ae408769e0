#pragma once

#include <string>

#include "render/GL.h"
#include "render/ShaderProgram.h"

namespace sw {

// An offscreen colour and depth target the 3D scene is drawn into at a
// fraction of the screen's pixels, then stretched over the screen with
// linear filtering, so a slow GPU shades fewer pixels while the interface
// is still drawn at full resolution on top.
class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  bool Init(bool es, std::string& error);
  // Binds the target, sized `width` x `height`, for drawing. False when the
  // driver refuses such a target (the caller then draws straight to the
  // screen).
  bool Begin(int width, int height);
  // Stretches the drawn target over `framebuffer`'s viewport of
  // `screenWidth` x `screenHeight`, leaving that framebuffer bound.
  void Present(GLuint framebuffer, int screenWidth, int screenHeight);

 private:
  void Release();

  ShaderProgram program_;
  GLint uImage_ = -1;
  GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace sw
