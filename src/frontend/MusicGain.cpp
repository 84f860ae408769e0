/*
 * Smooths the music's gain exponentially, at a speed chosen by the direction of the move.
 */
#include "frontend/MusicGain.h"

#include <cmath>

#include "core/AudioSystem.h"

namespace sw {

bool MusicGain::Audible(const AudioSystem& audio, bool paused, bool hidden) {
  return !audio.music.empty() && audio.musicOn && !paused && !hidden;
}

float MusicGain::Advance(float seconds, bool audible, bool soundPlaying) {
  const float target = audible ? kLevel * (soundPlaying ? kDucked : 1.0f) : 0.0f;
  const float tau = target < value_ ? kFallSeconds : kRiseSeconds;
  value_ += (target - value_) * (1.0f - std::exp(-seconds / tau));
  // The exponential only nears 0; the cut ends it, so Mixer can skip the tune.
  if (!audible && value_ < kSilent) value_ = 0;
  return value_;
}

}  // namespace sw
