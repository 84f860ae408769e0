#include "render/ShaderProgram.h"

#include <vector>

namespace sw {

namespace {

GLuint Compile(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// The compiler's message for a shader that failed, or nothing.
std::string CompileError(GLuint shader, const char* what) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return "";
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return std::string(what) + log.data();
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::VersionHeader(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error) {
  const std::string header = VersionHeader(es);
  // Only the link status is asked for: each question waits for the
  // compiler (on the web, for the browser's GPU process), so the shaders'
  // own statuses are read only to explain a failure.
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentSource);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = CompileError(vs, "vertex shader: ");
    if (error.empty()) error = CompileError(fs, "fragment shader: ");
    if (error.empty()) {
      GLint length = 0;
      glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
      glGetProgramInfoLog(program, length, nullptr, log.data());
      error = std::string("link: ") + log.data();
    }
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!ok) {
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace sw
