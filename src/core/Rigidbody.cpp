#include "core/Rigidbody.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace sw {

void Rigidbody::AddImpulse(Vec3 impulse) {
  // A body without positive mass has no defined response; leave it at rest
  // rather than give it an infinite velocity.
  if (!(mass > 0)) {
    engine().log().Line("Rigidbody: impulse ignored, the mass is not positive");
    return;
  }
  velocity += impulse / mass;
}

}  // namespace sw
