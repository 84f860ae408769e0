#pragma once

#include <string>

#include "render/GL.h"

namespace sw {

// A linked vertex + fragment program. The version line is chosen for the
// context: "#version 300 es" with high float precision on OpenGL ES and
// WebGL, "#version 330 core" on desktop OpenGL.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Answers false with the compiler's or linker's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  static std::string VersionHeader(bool es);

 private:
  GLuint program_ = 0;
};

}  // namespace sw
