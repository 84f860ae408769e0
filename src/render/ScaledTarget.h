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

  // Makes what the stretch draws with; its program is started by
  // StartProgram (the first frame draws without it), the target itself when
  // first drawn into.
  void Init(bool es);
  void StartProgram();
  // Binds the target, sized `width` x `height`, for drawing. False when the
  // driver refuses such a target or the stretch's program failed (the caller
  // then draws straight to the screen). A new target's completeness is asked
  // at its next use, a frame later, not while the first frame is waited on.
  bool Begin(int width, int height);
  // Starts and waits for the stretch's program; false with its message.
  bool Ready(std::string& error) {
    StartProgram();
    return program_.Ready(error);
  }
  // Stretches the drawn target over `framebuffer`'s viewport of
  // `screenWidth` x `screenHeight`, leaving that framebuffer bound.
  void Present(GLuint framebuffer, int screenWidth, int screenHeight);

 private:
  void Release();

  ShaderProgram program_;
  bool es_ = true;
  GLint uImage_ = -1;
  GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool checked_ = false;  // the target's completeness was asked
  bool refused_ = false;  // the driver refused a target: none is made again
};

}  // namespace sw
