#include "core/Audio.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"

namespace sw {

// Like any engine, a source that is switched off or on an inactive object
// does not play. The listener volume is applied by the mixer, not here.
void AudioSource::PlayDelayed(float delay) {
  if (!isActiveAndEnabled()) {
    Log::Current().Line("AudioSource: cannot play a disabled audio source");
    return;
  }
  if (!clip) return;
  engine().audio().played.push_back({clip->name, volume, pitch, engine().clock().time + delay});
}

std::vector<SoundEvent> AudioSystem::TakeDue(double now) {
  std::vector<SoundEvent> due;
  const float listener = std::clamp(listenerVolume, 0.0f, 1.0f);
  std::erase_if(played, [&](const SoundEvent& e) {
    if (e.time > now) return false;
    const float volume = listener * std::clamp(e.volume, 0.0f, 1.0f);
    if (volume > 0) due.push_back({e.clip, volume, std::clamp(e.pitch, 0.25f, 4.0f), e.time});
    return true;
  });
  return due;
}

}  // namespace sw
