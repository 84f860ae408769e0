/*
 * Compiles a vertex and a fragment shader behind one version header and links them, leaving every
 * status unread until the program is needed. Start issues the GL calls and leaves the state at
 * linking; the first Ready after it reads the link result, gathers a message on failure, drops
 * both shaders and settles the state. Later Ready calls answer from that state alone. The object
 * owns its GL names, so it must also be destroyed while its context is current.
 */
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
  // The extra zero byte keeps the buffer non-empty and terminated even when the driver reports a
  // log length of 0.
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return std::string(what) + log.data();
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (vertex_) glDeleteShader(vertex_);
  if (fragment_) glDeleteShader(fragment_);
  if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::VersionHeader(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

void ShaderProgram::Start(const char* vertexSource, const char* fragmentSource, bool es) {
  // Restarting frees what the last Start left; names Ready already released are 0 and are skipped.
  if (vertex_) glDeleteShader(vertex_);
  if (fragment_) glDeleteShader(fragment_);
  if (program_) glDeleteProgram(program_);
  const std::string header = VersionHeader(es);
  vertex_ = Compile(GL_VERTEX_SHADER, header + vertexSource);
  fragment_ = Compile(GL_FRAGMENT_SHADER, header + fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex_);
  glAttachShader(program_, fragment_);
  glLinkProgram(program_);
  state_ = State::kLinking;
  error_.clear();
}

bool ShaderProgram::Ready(std::string& error) {
  if (state_ == State::kLinking) {
    // Only the link status is asked for; the shaders' own statuses are read
    // only to explain a failure.
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      // The earliest cause wins: the link log is read only when both shaders compiled.
      error_ = CompileError(vertex_, "vertex shader: ");
      if (error_.empty()) error_ = CompileError(fragment_, "fragment shader: ");
      if (error_.empty()) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        error_ = std::string("link: ") + log.data();
      }
      glDeleteProgram(program_);
      program_ = 0;
    }
    // A linked program keeps working once its shaders are deleted. Zeroing the names stops Start
    // and the destructor from deleting them again.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    state_ = ok ? State::kLinked : State::kFailed;
  }
  if (state_ == State::kLinked) return true;
  error = state_ == State::kNone ? "program never started" : error_;
  return false;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error) {
  Start(vertexSource, fragmentSource, es);
  return Ready(error);
}

}  // namespace sw
