#include "core/PlayOnEnable.h"

#include "core/Audio.h"
#include "core/SceneObject.h"

namespace sw {

void PlayOnEnable::OnEnable() {
  if (auto* source = object().GetComponent<AudioSource>()) source->Play();
}

}  // namespace sw
