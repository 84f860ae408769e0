/*
 * Passes this component's start on to `target`; an unset target is skipped.
 */
#include "core/ActivateOnStart.h"

#include "core/SceneObject.h"

namespace sw {

void ActivateOnStart::OnStart() {
  if (target) target->SetActive(true);
}

}  // namespace sw
