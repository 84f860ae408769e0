#pragma once

#include <vector>

#include "core/Rgba.h"
#include "core/Vec3.h"

namespace sw {

struct GlyphQuad;

// One corner of a batched quad; see shaders::kQuadVertex for the meaning.
struct QuadVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float halfWidth, halfHeight, radius, fillEdge;
  float kind;
};

// Quad kinds of the interface shader.
namespace QuadKind {
constexpr float kSolid = 0;
constexpr float kText = 1;
constexpr float kTextOutline = 2;  // a glyph grown by its halfWidth (distance-field units)
constexpr float kShapeBase = 10;  // + SpriteShape
}  // namespace QuadKind

// Where a widget's flat local coordinates (x right, y up, centred on the
// object) land: origin + axisX * x + axisY * y. The axes carry the object's
// rotation and scale.
struct Placement {
  Vec3 origin;
  Vec3 axisX{1, 0, 0};
  Vec3 axisY{0, 1, 0};
  Vec3 At(float x, float y) const { return origin + axisX * x + axisY * y; }
};

// Quads collected on the CPU for one draw: four vertices per quad, drawn as
// two triangles each.
class QuadBatch {
 public:
  // A shape of width w and height h centred on local (cx, cy); the parts
  // right of local x = fillEdge (relative to the centre) are cut away.
  void AddShape(const Placement& at, float cx, float cy, float w, float h, Rgba color, float kind,
                float radius, float fillEdge);
  void AddGlyph(const Placement& at, const GlyphQuad& g);
  // The glyph's shape grown by `grow` distance-field units, in `color`: the
  // rim drawn under an outlined letter.
  void AddGlyphRim(const Placement& at, const GlyphQuad& g, float grow, Rgba color);
  void AddSolid(const Placement& at, float x0, float y0, float x1, float y1, Rgba color);
  // A solid quad from four world corners with a colour each.
  void AddCorners(const Vec3 (&corners)[4], const Rgba (&colors)[4]);

  const std::vector<QuadVertex>& vertices() const { return vertices_; }
  size_t quadCount() const { return vertices_.size() / 4; }
  bool empty() const { return vertices_.empty(); }
  void Clear() { vertices_.clear(); }

 private:
  std::vector<QuadVertex> vertices_;
};

}  // namespace sw
