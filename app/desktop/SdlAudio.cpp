/*
 * Feeds sound events and music from the game's thread into a mixer that SDL's audio thread reads
 * through a callback. One mutex guards the mixer between the two.
 */
#include "SdlAudio.h"

#include <vector>

#include "core/Audio.h"
#include "frontend/ShopTune.h"

namespace sw {

// Any early return leaves `device_` at 0 and no mixer, which Pump checks for.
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
  // The device may choose another rate, so the bank and mixer are built with `have.freq`.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return;
  bank_ = std::make_unique<SoundBank>(have.freq);
  mixer_ = std::make_unique<Mixer>(have.freq);
  // SDL opens devices paused; starting only now means the callback finds a mixer.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Pump(AudioSystem& audio, double now, bool paused, bool hidden) {
  // Taken before the device check, so events do not pile up in a silent run.
  const std::vector<SoundEvent> due = audio.TakeDue(now);
  if (!device_) return;
  // A new shop's tune is made here, outside the audio thread's lock.
  std::shared_ptr<const std::vector<float>> tune;
  const bool newTune = audio.music != tune_;
  if (newTune && !audio.music.empty())
    tune = std::make_shared<const std::vector<float>>(ShopTune::ForShop(audio.music).Render());
  std::lock_guard<std::mutex> lock(mutex_);
  for (const SoundEvent& e : due) {
    mixer_->Play(bank_->Samples(SoundBank::ForClip(e.clip)), e.pitch, e.volume);
    ++started_;
  }
  if (newTune) {
    mixer_->SetTune(std::move(tune), ShopTune::kSampleRate);
    tune_ = audio.music;
  }
  mixer_->SetMusicAudible(MusicGain::Audible(audio, paused, hidden));
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(audio.mutex_);
  // SDL counts bytes: 2048 of them are 512 mono floats.
  audio.mixer_->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

}  // namespace sw
