/*
 * Uploads a batch of quads once, then draws it in order as runs of one shader class, switching
 * programs only where the class changes. Init must come first, with a GL context current, since it
 * starts the programs and records the vertex layout in the vertex array. Programs are checked on
 * first use, and a class whose program fails is skipped while the others still draw. The vertex
 * and index buffers are kept between calls and only grow.
 */
#include "render/QuadPipeline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "render/Shaders.h"
#include "render/SpriteShape.h"

namespace sw {

QuadPipeline::~QuadPipeline() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Kinds are whole numbers carried in floats, so the limits sit halfway between them: 0 falls below
// 0.5 and is solid, 1 and 2 fall below 2.5 and are both text. Higher kinds are rounded back to a
// SpriteShape, and a shape not listed here goes to the icon program.
int QuadPipeline::ClassOf(float kind) {
  if (kind < QuadKind::kText - 0.5f) return 0;
  if (kind < QuadKind::kTextOutline + 0.5f) return 1;
  switch (static_cast<SpriteShape>(std::lround(kind - QuadKind::kShapeBase))) {
    case SpriteShape::RoundedRect:
    case SpriteShape::Circle:
    case SpriteShape::Ring:
    case SpriteShape::Confetti:
      return 2;
    default:
      return 3;
  }
}

void QuadPipeline::Init(bool es) {
  for (int c = 0; c < kClasses; ++c) {
    // One fragment source serves every class; the define has to precede it to select the class's
    // part.
    const std::string fragment = "#define QUAD_CLASS " + std::to_string(c) + "\n" + shaders::kQuadFragment;
    programs_[c].program.Start(shaders::kQuadVertex, fragment.c_str(), es);
  }

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array remembers this binding, so Draw needs only to bind the array to get its
  // indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  const auto attrib = [&](GLuint index, GLint count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(QuadVertex, x));
  attrib(1, 2, offsetof(QuadVertex, u));
  attrib(2, 4, offsetof(QuadVertex, r));
  // Takes halfWidth, halfHeight, radius and fillEdge as one vec4, so these four must stay adjacent
  // and in this order in QuadVertex.
  attrib(3, 4, offsetof(QuadVertex, halfWidth));
  attrib(4, 1, offsetof(QuadVertex, kind));
  glBindVertexArray(0);
}

void QuadPipeline::EnsureIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  // Grown as frames need it, from what a start screen draws: a first frame
  // that uploads a large buffer it hardly uses waits for the upload.
  constexpr size_t kFirstQuads = 1024;
  // At least doubling keeps a slowly growing interface from rebuilding this each frame: asking for
  // 1025 quads after 1024 makes 2048. At the cap of 16384 quads the last index is 65535, the
  // largest a uint16_t holds.
  const size_t count = std::min(kMaxQuads, std::max({quads, indexedQuads_ * 2, kFirstQuads}));
  std::vector<uint16_t> indices;
  indices.reserve(count * 6);
  for (size_t q = 0; q < count; ++q) {
    const auto b = static_cast<uint16_t>(q * 4);
    // Quad 1 becomes 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from its first corner
    // to its third.
    indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  indexedQuads_ = count;
}

bool QuadPipeline::Use(int c) {
  Program& p = programs_[c];
  if (p.program.ready()) return true;
  std::string error;
  if (!p.program.Ready(error)) {
    // Only the first failure is kept, and later successes do not clear it.
    if (error_.empty()) error_ = "interface program " + std::to_string(c) + ": " + error;
    return false;
  }
  p.uViewProjection = p.program.Uniform("uViewProjection");
  p.uAtlas = p.program.Uniform("uAtlas");
  return true;
}

bool QuadPipeline::Ready(std::string& error) {
  // Goes on after a failure, so that each program gets checked and has its uniforms looked up.
  for (int c = 0; c < kClasses; ++c) Use(c);
  error = error_;
  return error_.empty();
}

int QuadPipeline::Draw(const QuadBatch& batch, const Mat4& viewProjection, GLuint atlas) {
  if (batch.empty()) return 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  // Uniform values stay with their program, so once per program and call is enough; the next call
  // may bring another matrix.
  bool prepared[kClasses] = {};
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::vector<QuadVertex>& v = batch.vertices();
  // Orphan the buffer each frame so the driver never waits on last frame's draw.
  const size_t need = std::max(v.size(), capacity_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(need * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
  capacity_ = need;
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(QuadVertex)), v.data());
  int draws = 0;
  int current = -1;
  const size_t quads = v.size() / 4;
  // Must follow the binding of vao_, because the index buffer binding belongs to the vertex array.
  // No run is longer than kMaxQuads, so more indices are never needed.
  EnsureIndices(std::min(quads, kMaxQuads));
  for (size_t first = 0; first < quads;) {
    // The class is read from a quad's first vertex alone, so its four vertices must agree on the
    // kind. Five solid quads, three glyphs and two solid quads make three draws; 20000 glyphs in a
    // row make two, of 16384 and 3616.
    const int c = ClassOf(v[first * 4].kind);
    size_t n = 1;
    while (first + n < quads && n < kMaxQuads && ClassOf(v[(first + n) * 4].kind) == c) ++n;
    if (!Use(c)) {
      first += n;
      continue;
    }
    if (c != current) {
      current = c;
      const Program& p = programs_[c];
      glUseProgram(p.program.id());
      if (!prepared[c]) {
        prepared[c] = true;
        glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform1i(p.uAtlas, 0);
      }
    }
    // Each run starts its attributes at its first vertex so the indices restart at 0.
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    // In bytes. Moving the attributes rather than the indices lets 16-bit indices reach quads
    // anywhere in a large batch.
    const size_t base = first * 4 * sizeof(QuadVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, r)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, halfWidth)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(QuadVertex, kind)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
    ++draws;
    first += n;
  }
  glBindVertexArray(0);
  return draws;
}

}  // namespace sw
