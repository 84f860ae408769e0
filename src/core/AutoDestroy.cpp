/*
 * Ages the object by the game clock's step, so pausing stops the countdown.
 */
#include "core/AutoDestroy.h"

#include "core/Engine.h"
#include "core/Scene.h"

namespace sw {

void AutoDestroy::OnUpdate() {
  age_ += engine().clock().deltaTime;
  if (age_ >= lifetime) scene().Destroy(&object());
}

}  // namespace sw
