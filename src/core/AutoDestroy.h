#pragma once

#include "core/SceneComponent.h"

namespace sw {

// Destroys its object `lifetime` seconds after it starts: spawned effects
// (confetti, bursts) clean up after themselves.
class AutoDestroy : public SceneComponent {
  SW_COMPONENT(AutoDestroy)
 public:
  float lifetime = 2;

 protected:
  void OnUpdate() override;

 private:
  float age_ = 0;
};

}  // namespace sw
