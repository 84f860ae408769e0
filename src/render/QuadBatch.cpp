/*
 * Turns shapes, glyphs and solid rectangles into runs of four vertices, placed through a Placement
 * or given as finished corners. Quads are appended in call order, which is also their drawing
 * order, so whatever belongs underneath must be added first. The corners of a quad go around its
 * edge, because the index pattern splits them into triangles 0-1-2 and 0-2-3.
 */
#include "render/QuadBatch.h"

#include "render/TextLayout.h"

namespace sw {

namespace {

// The huge fillEdge lies beyond any ordinary quad, so nothing is cut away unless a caller lowers
// it.
QuadVertex Vertex(Vec3 p, float u, float v, Rgba c, float kind) {
  return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a, 0, 0, 0, 1e9f, kind};
}

}  // namespace

void QuadBatch::AddShape(const Placement& at, float cx, float cy, float w, float h, Rgba color, float kind,
                         float radius, float fillEdge) {
  const float hw = w * 0.5f, hh = h * 0.5f;
  const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i) {
    // Here u and v carry the offset from the shape's centre, not atlas coordinates: a 4 by 2 shape
    // has corners from (-2, -1) to (2, 1).
    QuadVertex v = Vertex(at.At(cx + xs[i], cy + ys[i]), xs[i], ys[i], color, kind);
    v.halfWidth = hw;
    v.halfHeight = hh;
    v.radius = radius;
    v.fillEdge = fillEdge;
    vertices_.push_back(v);
  }
}

void QuadBatch::AddGlyph(const Placement& at, const GlyphQuad& g) {
  vertices_.push_back(Vertex(at.At(g.x0, g.y0), g.u0, g.v0, g.color, QuadKind::kText));
  vertices_.push_back(Vertex(at.At(g.x1, g.y0), g.u1, g.v0, g.color, QuadKind::kText));
  vertices_.push_back(Vertex(at.At(g.x1, g.y1), g.u1, g.v1, g.color, QuadKind::kText));
  vertices_.push_back(Vertex(at.At(g.x0, g.y1), g.u0, g.v1, g.color, QuadKind::kText));
}

void QuadBatch::AddGlyphRim(const Placement& at, const GlyphQuad& g, float grow, Rgba color) {
  const float xs[4] = {g.x0, g.x1, g.x1, g.x0}, ys[4] = {g.y0, g.y0, g.y1, g.y1};
  const float us[4] = {g.u0, g.u1, g.u1, g.u0}, vs[4] = {g.v0, g.v0, g.v1, g.v1};
  for (int i = 0; i < 4; ++i) {
    QuadVertex v = Vertex(at.At(xs[i], ys[i]), us[i], vs[i], color, QuadKind::kTextOutline);
    // The outline kind reuses halfWidth to carry the growth.
    v.halfWidth = grow;
    vertices_.push_back(v);
  }
}

void QuadBatch::AddSolid(const Placement& at, float x0, float y0, float x1, float y1, Rgba color) {
  vertices_.push_back(Vertex(at.At(x0, y0), 0, 0, color, QuadKind::kSolid));
  vertices_.push_back(Vertex(at.At(x1, y0), 0, 0, color, QuadKind::kSolid));
  vertices_.push_back(Vertex(at.At(x1, y1), 0, 0, color, QuadKind::kSolid));
  vertices_.push_back(Vertex(at.At(x0, y1), 0, 0, color, QuadKind::kSolid));
}

void QuadBatch::AddCorners(const Vec3 (&corners)[4], const Rgba (&colors)[4]) {
  for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex(corners[i], 0, 0, colors[i], QuadKind::kSolid));
}

}  // namespace sw
