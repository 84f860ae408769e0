#pragma once

#include <string>

#include "render/GL.h"
#include "render/ShaderProgram.h"

namespace sw {

// An offscreen colour and depth target the 3D scene is drawn into at a
// fraction of the screen's pixels, then stretched over the screen with
// linear filtering, so a slow GPU shades fewer pixels while the interface
// is still drawn at full resolution on top. Where the screen has no
// multisampling the stretch also smooths the scene's edges, in the same
// pass and without reading more texels (a software rasteriser pays for
// every read of every pixel).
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
  // Starts the plain stretch's program (the first frame draws without it).
  void StartProgram();
  // Starts the program of the stretch that smooths edges (after Init).
  void StartSmoothing();
  // Binds the target, sized `width` x `height`, for drawing, to be
  // presented by the stretch that smooths edges when `smooth` (started by
  // StartSmoothing), else by the plain one (started here if it was not).
  // False when the driver refuses such a target or that stretch's program
  // failed or was not started (the caller then draws straight to the
  // screen). A new target's completeness is asked at its next use, a frame
  // later, not while the first frame is waited on.
  bool Begin(int width, int height, bool smooth);
  // Starts the plain stretch's program and waits for every one started;
  // false with the first failure's message.
  bool Ready(std::string& error);
  // Stretches the drawn target over `framebuffer`'s viewport of
  // `screenWidth` x `screenHeight`, leaving that framebuffer bound.
  void Present(GLuint framebuffer, int screenWidth, int screenHeight);

 private:
  void Release();

  struct Stretch {
    ShaderProgram program;
    GLint image = -1;
    bool started = false;
  };
  // The plain stretch and the one that smooths edges.
  Stretch programs_[2];
  Stretch* current_ = nullptr;  // chosen by Begin
  bool es_ = true;
  GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool checked_ = false;  // the target's completeness was asked
  bool refused_ = false;  // the driver refused a target: none is made again
};

}  // namespace sw
