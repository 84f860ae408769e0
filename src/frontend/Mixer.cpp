/*
 * Adds interpolated sounds and a looping tune into one block of floats. Play and SetTune only
 * record what is wanted; Mix does the work in a fixed order: sounds, a waiting tune once the gain
 * is silent, the current tune, then the limiter. Nothing here locks, so calls must not overlap.
 */
#include "frontend/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sw {

void Mixer::Play(const std::vector<float>& samples, float pitch, float volume) {
  // Interpolation needs a sample and its successor.
  if (samples.size() < 2) return;
  if (sounds_.size() >= kMaxSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back({&samples, 0.0, pitch, volume});
}

void Mixer::SetTune(std::shared_ptr<const std::vector<float>> samples, int sampleRate) {
  if (samples && samples->size() < 2) samples = nullptr;
  // At 24000 samples a second on a 48000 device the step is 0.5. A second call before the swap
  // replaces the waiting tune.
  next_ = {std::move(samples), static_cast<double>(sampleRate) / rate_};
  changing_ = true;
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  // The sounds playing as the block starts lower the music over it; the
  // gain moves once a block (a few milliseconds) and linearly within it.
  const bool soundPlaying = !sounds_.empty();
  for (Sound& v : sounds_) {
    const auto& s = *v.samples;
    for (int i = 0; i < frames; ++i) {
      const auto at = static_cast<size_t>(v.position);
      if (at + 1 >= s.size()) {
        v.position = static_cast<double>(s.size());
        break;
      }
      const float frac = static_cast<float>(v.position - static_cast<double>(at));
      out[i] += v.volume * (s[at] + (s[at + 1] - s[at]) * frac);
      v.position += v.step;
    }
  }
  // 100 samples end at position 99, where no successor is left.
  std::erase_if(sounds_,
                [](const Sound& v) { return v.position + 1 >= static_cast<double>(v.samples->size()); });

  // While changing_ is set the gain heads for 0; clearing it before Advance lets the new tune rise
  // in this same block.
  if (changing_ && gain_.silent()) {
    tune_ = std::move(next_);
    next_ = {};
    changing_ = false;
    tunePosition_ = 0;
  }
  const float from = gain_.value();
  const float to = gain_.Advance(static_cast<float>(frames) / static_cast<float>(rate_),
                                 audible_ && !changing_ && tune_.samples, soundPlaying);
  if (tune_.samples && (from > 0 || to > 0)) MixTune(out, frames, from, to);

  // A soft limit keeps several sounds at once from clipping harshly.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

void Mixer::MixTune(float* out, int frames, float from, float to) {
  const auto& s = *tune_.samples;
  const auto length = static_cast<double>(s.size());
  for (int i = 0; i < frames; ++i) {
    const auto at = static_cast<size_t>(tunePosition_);
    const size_t after = at + 1 < s.size() ? at + 1 : 0;
    const float frac = static_cast<float>(tunePosition_ - static_cast<double>(at));
    // The last frame gets `to`, where the next block starts, so the gain has no jump.
    const float gain = from + (to - from) * (static_cast<float>(i) + 1) / static_cast<float>(frames);
    out[i] += gain * (s[at] + (s[after] - s[at]) * frac);
    tunePosition_ += tune_.step;
    if (tunePosition_ >= length) tunePosition_ -= length;
  }
}

}  // namespace sw
