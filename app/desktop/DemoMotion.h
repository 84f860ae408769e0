#pragma once

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// Keeps the demo scene moving, driven by the engine clock.
class DemoMotion : public SceneComponent {
  SW_COMPONENT(DemoMotion)
 public:
  enum class Kind {
    Spin,      // turns about y at `speed` degrees per second
    PressKey,  // presses and releases the key mesh (blend shape 0)
    Burst,     // replays its particle system every `period` seconds
    Orbit,     // circles `radius` around where it started
    Fill,      // sweeps its image's fill amount from 0 to 1
  };
  Kind kind = Kind::Spin;
  float speed = 40;
  float period = 1.6f;
  float radius = 0.8f;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Vec3 origin_;
  float sinceBurst_ = 0;
};

}  // namespace sw
