#include "render/InterfaceCover.h"

#include <algorithm>
#include <vector>

namespace sw {

namespace {

struct Box {
  float x0, y0, x1, y1;
};

Box BoundsOf(const QuadVertex* v) {
  Box b{v[0].x, v[0].y, v[0].x, v[0].y};
  for (int k = 1; k < 4; ++k) {
    b.x0 = std::min(b.x0, v[k].x), b.x1 = std::max(b.x1, v[k].x);
    b.y0 = std::min(b.y0, v[k].y), b.y1 = std::max(b.y1, v[k].y);
  }
  return b;
}

// Whether a quad is an upright rectangle of one opaque colour.
bool OpaqueUpright(const QuadVertex* v, const Box& b) {
  for (int k = 0; k < 4; ++k) {
    if (v[k].a < 1) return false;
    if ((v[k].x != b.x0 && v[k].x != b.x1) || (v[k].y != b.y0 && v[k].y != b.y1)) return false;
  }
  return true;
}

}  // namespace

InterfaceCover InterfaceCover::Of(const QuadBatch& batch, float width, float height) {
  InterfaceCover cover;
  cover.visibleTop = height;
  const auto& v = batch.vertices();
  // Solid quads only: their colour is drawn as it is, with no softened edge,
  // so a fully opaque one hides every pixel whose centre it covers.
  std::vector<Box> bars;
  for (size_t q = 0; q + 3 < v.size(); q += 4) {
    if (v[q].kind != QuadKind::kSolid) continue;
    const Box b = BoundsOf(&v[q]);
    const bool whole = b.x0 <= 0 && b.x1 >= width;
    if (whole && v[q].a >= 0.75f && b.y0 <= 0 && b.y1 >= height) cover.dimsScreen = true;
    if (whole && OpaqueUpright(&v[q], b)) bars.push_back(b);
  }
  // Bars stacked against an edge hide together; each pass takes in those
  // that reach the rows still visible.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Box& b : bars) {
      if (b.y0 <= cover.visibleBottom && b.y1 > cover.visibleBottom) {
        cover.visibleBottom = b.y1;
        grew = true;
      }
      if (b.y1 >= cover.visibleTop && b.y0 < cover.visibleTop) {
        cover.visibleTop = b.y0;
        grew = true;
      }
    }
  }
  if (cover.visibleTop < cover.visibleBottom) cover.visibleTop = cover.visibleBottom;
  return cover;
}

}  // namespace sw
