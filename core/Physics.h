#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "core/Ray.h"
#include "core/Ref.h"

namespace sw {

class Scene;
class BoxCollider;
class SceneObject;

struct RaycastHit {
  Ref<BoxCollider> collider;
  Ref<SceneObject> object;
  Vec3 point;
  float distance = 0;
};

// Ray casts, body integration and trigger entries over a scene's colliders.
class Physics {
 public:
  static constexpr Vec3 kGravity{0, -9.81f, 0};

  // Nearest enabled collider on an active object whose layer is in layerMask
  // (bit 1 << layer) within maxDistance of the ray's origin.
  static bool Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit);
  // Whether a ray meets a collider's box, and at which distance.
  static bool Intersect(const BoxCollider& box, const Ray& ray, float& distance);

  // One fixed step: integrates non-kinematic bodies, then reports new
  // overlaps that involve a trigger.
  void Step(Scene& scene, float dt);

 private:
  std::set<std::pair<uint32_t, uint32_t>> overlapping_;  // entity slots of overlapping pairs
};

}  // namespace sw
