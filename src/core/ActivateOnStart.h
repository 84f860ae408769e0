#pragma once

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;

// Switches `target` on the first time this component starts: content
// deferred to the target (SceneObject::DeferContent) is built only once the
// object this rides on is first shown, not while it waits hidden.
class ActivateOnStart : public SceneComponent {
  SW_COMPONENT(ActivateOnStart)
 public:
  Ref<SceneObject> target;

 protected:
  void OnStart() override;
};

}  // namespace sw
