#pragma once

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// A body moved by the physics step on every fixed step: gravity, then its
// velocity. Kinematic bodies are left where code puts them.
class Rigidbody : public SceneComponent {
  SW_COMPONENT(Rigidbody)
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1;
  Vec3 velocity;
  Vec3 angularVelocity;  // degrees per second about world axes

  // An instant change of momentum, in world space.
  void AddImpulse(Vec3 impulse);
};

}  // namespace sw
