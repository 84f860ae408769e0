#pragma once

#include <vector>

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// Records its object's world positions while emitting, for a fading trail.
class TrailRenderer : public SceneComponent {
  SW_COMPONENT(TrailRenderer)
 public:
  float time = 0.4f;  // seconds a point stays
  bool emitting = true;
  struct Point {
    Vec3 position;
    double born;
  };
  std::vector<Point> points;
  int clearCount = 0;

  void Clear() {
    points.clear();
    ++clearCount;
  }

 protected:
  void OnLateUpdate() override;
};

}  // namespace sw
