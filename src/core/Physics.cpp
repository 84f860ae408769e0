#include "core/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BoxCollider.h"
#include "core/Quat.h"
#include "core/Rigidbody.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

// A collider's box in world space: centre, unit axes and half extents.
struct WorldBox {
  Vec3 center;
  Vec3 axis[3];
  float half[3];
};

WorldBox ToWorld(const BoxCollider& c) {
  const SceneObject& o = c.object();
  const Quat r = o.rotation();
  const Vec3 s = o.lossyScale();
  WorldBox b;
  b.center = o.TransformPoint(c.center);
  b.axis[0] = r * Vec3::Right();
  b.axis[1] = r * Vec3::Up();
  b.axis[2] = r * Vec3::Forward();
  b.half[0] = std::fabs(s.x * c.size.x) * 0.5f;
  b.half[1] = std::fabs(s.y * c.size.y) * 0.5f;
  b.half[2] = std::fabs(s.z * c.size.z) * 0.5f;
  return b;
}

float ProjectedRadius(const WorldBox& b, Vec3 axis) {
  return b.half[0] * std::fabs(Dot(b.axis[0], axis)) + b.half[1] * std::fabs(Dot(b.axis[1], axis)) +
         b.half[2] * std::fabs(Dot(b.axis[2], axis));
}

bool LayerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

uint64_t Identity(const BoxCollider& c) {
  return (uint64_t{c.generation()} << 32) | c.slot();
}

bool Takes(const BoxCollider& c) {
  return c.isActiveAndEnabled();
}

}  // namespace

void Physics::DeliverTrigger(SceneObject& receiver, BoxCollider& other) {
  // By index: a handler may add components to its own object.
  for (size_t i = 0; i < receiver.components().size(); ++i) {
    SceneComponent& c = *receiver.components()[i];
    if (c.started() && c.isActiveAndEnabled()) c.OnTriggerEnter(other);
  }
}

bool Physics::Intersect(const BoxCollider& box, const Ray& ray, float& distance) {
  const Vec3 dir = ray.direction.Normalized();
  if (dir.SqrLength() == 0) return false;
  const WorldBox b = ToWorld(box);
  const Vec3 rel = ray.origin - b.center;
  // Slabs along the box's own axes; distances stay world distances because
  // the axes are unit length.
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float o = Dot(rel, b.axis[i]);
    const float d = Dot(dir, b.axis[i]);
    if (std::fabs(d) < 1e-8f) {
      if (std::fabs(o) > b.half[i]) return false;
      continue;
    }
    float t1 = (-b.half[i] - o) / d;
    float t2 = (b.half[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // A ray that starts inside the box does not hit it, as in common engines:
  // a ray cast reports surfaces it enters.
  if (tNear < 0) return false;
  distance = tNear;
  return true;
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
  hit = RaycastHit{};
  BoxCollider* best = nullptr;
  float bestDistance = maxDistance;
  for (BoxCollider* c : scene.colliders()) {
    if (!Takes(*c) || !LayerInMask(c->object().layer, layerMask)) continue;
    float d = 0;
    if (Intersect(*c, ray, d) && d <= bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  if (!best) return false;
  hit.collider = best;
  hit.object = &best->object();
  hit.distance = bestDistance;
  hit.point = ray.origin + ray.direction.Normalized() * bestDistance;
  return true;
}

bool Physics::Overlap(const BoxCollider& ca, const BoxCollider& cb) {
  const WorldBox a = ToWorld(ca);
  const WorldBox b = ToWorld(cb);
  const Vec3 t = b.center - a.center;
  auto separated = [&](Vec3 axis) {
    if (axis.SqrLength() < 1e-10f) return false;  // parallel edges: covered by the face axes
    return std::fabs(Dot(t, axis)) >= ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
  };
  for (const Vec3& axis : a.axis)
    if (separated(axis)) return false;
  for (const Vec3& axis : b.axis)
    if (separated(axis)) return false;
  for (const Vec3& ea : a.axis)
    for (const Vec3& eb : b.axis)
      if (separated(Cross(ea, eb))) return false;
  return true;
}

void Physics::Step(Scene& scene, float dt) {
  for (Rigidbody* body : scene.bodies()) {
    if (body->isKinematic || !body->isActiveAndEnabled()) continue;
    SceneObject& o = body->object();
    if (body->useGravity) body->velocity += kGravity * dt;
    o.SetPosition(o.position() + body->velocity * dt);
    const float turn = body->angularVelocity.Length() * dt;
    if (turn != 0) o.SetRotation((Quat::AngleAxis(turn, body->angularVelocity) * o.rotation()).Normalized());
  }

  // Every pair is tested: scenes hold a few dozen colliders.
  current_.clear();
  entered_.clear();
  const std::vector<BoxCollider*>& cs = scene.colliders();
  for (size_t i = 0; i < cs.size(); ++i) {
    BoxCollider& a = *cs[i];
    if (!Takes(a)) continue;
    for (size_t j = i + 1; j < cs.size(); ++j) {
      BoxCollider& b = *cs[j];
      if (!(a.isTrigger || b.isTrigger) || &a.object() == &b.object() || !Takes(b)) continue;
      if (!Overlap(a, b)) continue;
      const uint64_t ia = Identity(a), ib = Identity(b);
      const Pair key = ia < ib ? Pair{ia, ib} : Pair{ib, ia};
      current_.push_back(key);
      if (!std::binary_search(overlapping_.begin(), overlapping_.end(), key)) entered_.emplace_back(&a, &b);
    }
  }
  std::sort(current_.begin(), current_.end());
  overlapping_.swap(current_);

  // Destruction waits for the end of the frame, so the pointers stay valid.
  // A collider switched off by an earlier handler loses its entries still to
  // come; an entry under way reaches both sides.
  for (auto& [a, b] : entered_) {
    if (!Takes(*a) || !Takes(*b)) continue;
    DeliverTrigger(a->object(), *b);
    DeliverTrigger(b->object(), *a);
  }
}

}  // namespace sw
