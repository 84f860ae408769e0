#pragma once

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// An oriented box in its object's local space. A trigger reports overlaps
// (OnTriggerEnter) instead of stopping bodies; ray casts hit both kinds.
class BoxCollider : public SceneComponent {
  SW_COMPONENT(BoxCollider)
 public:
  Vec3 center;
  Vec3 size = Vec3::One();
  bool isTrigger = false;

 protected:
  void OnCreate() override;
};

}  // namespace sw
