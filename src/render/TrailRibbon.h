#pragma once

#include <vector>

#include "core/TrailRenderer.h"
#include "core/Vec3.h"

namespace sw {

// One cross-section of a trail's ribbon: its two edges and how opaque it is.
struct RibbonSection {
  Vec3 left, right;
  float alpha;
};

// The ribbon of a trail at time `now`, facing a viewer who looks along
// `viewDirection`: full `width` and opacity at the newest point, tapering to
// nothing at points `lifetime` seconds old. Fewer than two points give none.
std::vector<RibbonSection> BuildRibbon(const std::vector<TrailRenderer::Point>& points, double now,
                                       float lifetime, float width, Vec3 viewDirection);

}  // namespace sw
