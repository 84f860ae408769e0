/*
 * Hands over each sound once its time has come; those too quiet to hear leave the record as well,
 * without being answered.
 */
#include "core/AudioSystem.h"

#include <algorithm>

namespace sw {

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
