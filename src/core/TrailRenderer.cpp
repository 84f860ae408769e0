#include "core/TrailRenderer.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace sw {

// After the frame, so the trail shows where the object ended up this frame.
// A point is added only when the object has moved, so a resting object does
// not pile up points.
void TrailRenderer::OnLateUpdate() {
  const double now = engine().clock().time;
  std::erase_if(points, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  const Vec3 here = object().position();
  if (points.empty() || (points.back().position - here).SqrLength() > 1e-8f) points.push_back({here, now});
}

}  // namespace sw
