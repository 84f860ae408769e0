/*
 * Mixes the engine's sound events into a mono float stream. Pump, called by the game, turns due
 * events into voices; SDL's audio thread calls Callback, and Mix advances the voices and drops the
 * finished ones. Both sides touch the voice list, so both hold the mutex. A voice only points at
 * samples in the bank, which must outlive it.
 */
#include "SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "core/Audio.h"

namespace sw {

namespace {
constexpr size_t kMaxVoices = 32;
}

SdlAudio::SdlAudio(bool openDevice) {
  if (!openDevice || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the frequency may differ from the request, so Mix can rely on mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return;
  // Built for the rate really obtained, and before unpausing, since the device opens paused.
  bank_ = std::make_unique<SoundBank>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Pump(AudioSystem& audio, double now) {
  // Taken before the device check so that events don't pile up in a silent run.
  const std::vector<SoundEvent> due = audio.TakeDue(now);
  if (!device_ || due.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const SoundEvent& e : due) {
    // At the limit the oldest voice gives way to the new one.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({&bank_->Samples(SoundBank::ForClip(e.clip)), 0.0, e.pitch, e.volume});
    ++started_;
  }
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                    length / static_cast<int>(sizeof(float)));
}

void SdlAudio::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    const auto& s = *v.samples;
    for (int i = 0; i < frames; ++i) {
      // Position 2.25 blends samples 2 and 3 as three quarters to one quarter; a voice without a
      // next sample is finished.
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
  std::erase_if(voices_,
                [](const Voice& v) { return v.position + 1 >= static_cast<double>(v.samples->size()); });
  // A soft limit keeps several sounds at once from clipping harshly.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace sw
