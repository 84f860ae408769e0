#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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
  // Whether a ray meets a collider's box, and at which distance. A ray that
  // starts inside the box does not meet it.
  static bool Intersect(const BoxCollider& box, const Ray& ray, float& distance);

  // Whether two colliders' oriented boxes overlap (touching faces do not).
  static bool Overlap(const BoxCollider& a, const BoxCollider& b);

  // One fixed step: integrates non-kinematic bodies, then reports new
  // overlaps that involve a trigger.
  void Step(Scene& scene, float dt);

 private:
  // OnTriggerEnter(other) on every started, running component of `receiver`.
  static void DeliverTrigger(SceneObject& receiver, BoxCollider& other);

  // An overlapping pair: the identities (slot and generation) of both
  // colliders, lower first, so a slot reused by a new collider is a new pair.
  using Pair = std::pair<uint64_t, uint64_t>;
  std::vector<Pair> overlapping_;  // sorted; kept between steps
  std::vector<Pair> current_;      // scratch, reused so steady steps do not allocate
  std::vector<std::pair<BoxCollider*, BoxCollider*>> entered_;
};

}  // namespace sw
