/*
 * Holds recorded sounds until a front end collects those whose time has come, trimming the oldest
 * when nobody does.
 */
#include "core/AudioSystem.h"

#include <algorithm>
#include <utility>

namespace sw {

void AudioSystem::Record(SoundEvent sound) {
  if (played.size() >= kKeepAtMost)
    played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(kKeepAtMost / 2));
  played.push_back(std::move(sound));
  ++recorded_;
}

std::vector<SoundEvent> AudioSystem::TakeDue(double now) {
  std::vector<SoundEvent> due;
  const float listener = std::clamp(listenerVolume, 0.0f, 1.0f);
  // Silent sounds leave the record too, but are not returned. A listener at 0.5 and a volume of
  // 1.5 give 0.5.
  std::erase_if(played, [&](const SoundEvent& e) {
    if (e.time > now) return false;
    const float volume = listener * std::clamp(e.volume, 0.0f, 1.0f);
    if (volume > 0) due.push_back({e.clip, volume, std::clamp(e.pitch, 0.25f, 4.0f), e.time});
    return true;
  });
  return due;
}

}  // namespace sw
