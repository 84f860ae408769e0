#pragma once

#include <string>

#include "render/GL.h"

namespace sw {

// A linked vertex + fragment program. The version line is chosen for the
// context: "#version 300 es" with high float precision on OpenGL ES and
// WebGL, "#version 330 core" on desktop OpenGL.
//
// Start issues the compile and the link and asks nothing back: every
// question waits for the compiler (on the web, for the browser's GPU
// process), so a program's status is read by Ready, the first time it is
// about to draw, while the others go on compiling.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Start(const char* vertexSource, const char* fragmentSource, bool es);
  // Waits for the link the first time it is asked; false, with the
  // compiler's or linker's message in `error`, when it failed (and from
  // then on, with no program left).
  bool Ready(std::string& error);
  bool ready() const { return state_ == State::kLinked; }
  bool started() const { return state_ != State::kNone; }
  // Start and Ready at once.
  bool Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  static std::string VersionHeader(bool es);

 private:
  enum class State { kNone, kLinking, kLinked, kFailed };

  GLuint program_ = 0;
  GLuint vertex_ = 0, fragment_ = 0;
  State state_ = State::kNone;
  std::string error_;
};

}  // namespace sw
