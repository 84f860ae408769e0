/*
 * Draws a scene into an offscreen colour texture and depth buffer of a chosen size, then spreads
 * that texture over another framebuffer with a single triangle. Two programs are built from one
 * fragment source, one of them blending edges as it samples. A frame calls Begin, draws, then
 * calls Present, which relies on the program and texture Begin left in place. A change of size
 * rebuilds the target, and after one refused completeness check Begin returns false from then on.
 */
#include "render/ScaledTarget.h"

#include <string>

namespace sw {

namespace {

// One triangle over the whole viewport, from the vertex index alone.
const char* const kVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The derivative has the same sign for both pixels of a pair, so side, +1 on even and -1 on odd
// coordinates, points each at its partner. Black beside white is a step of 1, clamped to full
// strength, and with alpha 1 the two become 0.3 and 0.7.
const char* const kFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 t = texture(uImage, vUv);
  vec3 c = t.rgb;
#if SMOOTH_EDGES
  // Each pixel of a 2x2 quad knows its row and column neighbour in the
  // quad from the derivatives, which cost no texture read: across an edge
  // (a step of brightness) it takes some of that neighbour's colour, so
  // stair steps blend while flat areas and gentle gradients stay as they
  // are. Where the alpha is below 1 the world's widgets drew their own
  // smooth edges, which are left alone.
  vec3 dx = dFdx(c), dy = dFdy(c);
  vec2 side = 1.0 - 2.0 * mod(floor(gl_FragCoord.xy), 2.0);
  const vec3 luma = vec3(0.299, 0.587, 0.114);
  vec2 amount = clamp(abs(vec2(dot(dx, luma), dot(dy, luma))) * 3.0, 0.0, 1.0) * (0.3 * t.a);
  c += dx * (side.x * amount.x) + dy * (side.y * amount.y);
#endif
  oColor = vec4(c, 1.0);
}
)";

}  // namespace

ScaledTarget::~ScaledTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ScaledTarget::Init(bool es) {
  es_ = es;
  glGenVertexArrays(1, &vao_);
}

void ScaledTarget::StartProgram() {
  Stretch& plain = programs_[0];
  if (plain.started) return;
  plain.started = true;
  plain.program.Start(kVertex, (std::string("#define SMOOTH_EDGES 0\n") + kFragment).c_str(), es_);
}

void ScaledTarget::StartSmoothing() {
  Stretch& smooth = programs_[1];
  if (smooth.started) return;
  smooth.started = true;
  smooth.program.Start(kVertex, (std::string("#define SMOOTH_EDGES 1\n") + kFragment).c_str(), es_);
}

bool ScaledTarget::Ready(std::string& error) {
  StartProgram();
  // A stretch that was not started is passed over, so smoothing nobody asked for cannot make this
  // fail.
  for (Stretch& s : programs_)
    if (s.started && !s.program.Ready(error)) return false;
  return true;
}

void ScaledTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zero names and sizes make the next Begin build a new target and let a second Release do
  // nothing.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool ScaledTarget::Begin(int width, int height, bool smooth) {
  if (refused_) return false;
  // The plain stretch is started here when a frame needs it before the
  // second one; the smoothing one only by StartSmoothing.
  if (!smooth) StartProgram();
  Stretch& stretch = programs_[smooth ? 1 : 0];
  if (!stretch.started) return false;
  if (!stretch.program.ready()) {
    std::string error;
    if (!stretch.program.Ready(error)) return false;
    stretch.image = stretch.program.Uniform("uImage");
  }
  current_ = &stretch;
  if (width != width_ || height != height_ || !framebuffer_) {
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level, while the default minifying filter expects smaller ones; clamping
    // keeps the filter from mixing in texels of the opposite border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
  } else if (!checked_) {
    // The formats are ones every GL 3.3 and ES 3.0 driver must take, so the
    // first frame draws without asking; a refusal here stops the scaling.
    checked_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Release();
      refused_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
  return true;
}

// Needs a Begin that returned true, since current_ is used unchecked. Depth test, culling and
// blending are left off; the scissor is not touched and still limits the stretch.
void ScaledTarget::Present(GLuint framebuffer, int screenWidth, int screenHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(current_->program.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glUniform1i(current_->image, 0);
  glBindVertexArray(vao_);
  // Vertex indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which cover the whole
  // viewport.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace sw
