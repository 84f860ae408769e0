#pragma once

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// An oriented box in its object's local space, scaled with the object. Ray
// casts hit both kinds. A trigger reports overlaps (OnTriggerEnter); the
// physics step does not resolve contacts, so solid boxes never push bodies.
class BoxCollider : public SceneComponent {
  SW_COMPONENT(BoxCollider)
 public:
  Vec3 center;
  Vec3 size = Vec3::One();
  bool isTrigger = false;
};

}  // namespace sw
