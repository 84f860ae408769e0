#include "core/Audio.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace sw {

// Like any engine, a source that is switched off or on an inactive object
// does not play. The listener volume is applied by the mixer, not here.
void AudioSource::PlayDelayed(float delay) {
  if (!isActiveAndEnabled()) {
    engine().log().Line("AudioSource: cannot play a disabled audio source");
    return;
  }
  if (!clip) return;
  engine().audio().Record({clip->name, volume, pitch, engine().clock().time + delay});
}

}  // namespace sw
