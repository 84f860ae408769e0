/*
 * On each enable, starts the AudioSource and sets the Animator trigger on the same object,
 * skipping whichever is absent.
 */
#include "core/PlayOnEnable.h"

#include "core/Animator.h"
#include "core/Audio.h"
#include "core/SceneObject.h"

namespace sw {

void PlayOnEnable::OnEnable() {
  if (auto* source = object().GetComponent<AudioSource>()) source->Play();
  if (!trigger.empty())
    if (auto* animator = object().GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace sw
