/*
 * Turns trail points into cross-sections square to both the path and the view direction, narrowing
 * and fading with age.
 */
#include "render/TrailRibbon.h"

#include <algorithm>

namespace sw {

std::vector<RibbonSection> BuildRibbon(const std::vector<TrailRenderer::Point>& points, double now,
                                       float lifetime, float width, Vec3 viewDirection) {
  std::vector<RibbonSection> out;
  if (points.size() < 2 || lifetime <= 0) return out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // An end point stands in for its own missing neighbour.
    const Vec3 prev = points[i == 0 ? 0 : i - 1].position;
    const Vec3 next = points[i + 1 < points.size() ? i + 1 : i].position;
    const Vec3 along = (next - prev).Normalized();
    Vec3 side = Cross(viewDirection, along).Normalized();
    // A path running along the view gives no sideways direction, so x is used.
    if (side.SqrLength() == 0) side = Vec3{1, 0, 0};
    const float fresh = 1.0f - std::clamp(static_cast<float>((now - points[i].born) / lifetime), 0.0f, 1.0f);
    // With width 2, a point half a lifetime old reaches 0.5 to each side.
    const float half = 0.5f * width * fresh;
    out.push_back({points[i].position - side * half, points[i].position + side * half, fresh});
  }
  return out;
}

}  // namespace sw
