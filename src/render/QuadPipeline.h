#pragma once

#include <string>

#include "render/GL.h"
#include "render/Mat4.h"
#include "render/QuadBatch.h"
#include "render/ShaderProgram.h"

namespace sw {

// Draws a QuadBatch with the interface shader, in chunks that fit a 16-bit
// index buffer. Solid quads, text, plain shapes (rounded rectangles,
// circles, rings, confetti) and icons each have their own program
// (shaders::kQuadFragment); a run of quads of one class is one draw, and the
// batch's order is kept.
class QuadPipeline {
 public:
  QuadPipeline() = default;
  ~QuadPipeline();
  QuadPipeline(const QuadPipeline&) = delete;
  QuadPipeline& operator=(const QuadPipeline&) = delete;

  // Starts the programs and makes the buffers; each program is checked when
  // it first draws (ShaderProgram::Ready).
  void Init(bool es);
  // Draws with the current depth and blend state; answers the draw calls
  // made. Quads whose program failed are left out (error() says why).
  int Draw(const QuadBatch& batch, const Mat4& viewProjection, GLuint atlas);
  // Waits for every program; false with the first failure's message.
  bool Ready(std::string& error);
  const std::string& error() const { return error_; }

 private:
  static constexpr size_t kMaxQuads = 16384;
  static constexpr int kClasses = 4;  // solid, text, plain shapes, icons
  static int ClassOf(float kind);
  struct Program {
    ShaderProgram program;
    GLint uViewProjection = -1, uAtlas = -1;
  };
  // The program of class `c`, checked and its uniforms found on first use.
  bool Use(int c);
  // Makes the index buffer hold at least `quads` quads (with the vertex
  // array bound).
  void EnsureIndices(size_t quads);
  Program programs_[kClasses];
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t capacity_ = 0;      // vertices the buffer holds
  size_t indexedQuads_ = 0;  // quads the index buffer holds
  std::string error_;
};

}  // namespace sw
