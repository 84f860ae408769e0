#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>

#include "frontend/Mixer.h"
#include "frontend/SoundBank.h"

namespace sw {

class AudioSystem;

// Plays the engine's sound events and the music it asks for on the default
// audio device, through the shared mixer. Without a device (none present,
// or not asked for) every event is still drained and simply not heard.
class SdlAudio {
 public:
  explicit SdlAudio(bool openDevice);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool hasDevice() const { return device_ != 0; }
  // Sounds handed to the mixer since the device opened.
  size_t started() const { return started_; }
  // The tune the mixer was last given ("" for none).
  const std::string& tune() const { return tune_; }

  // Starts every event whose time has come (time <= now) at the listener
  // volume and removes it from `audio.played`; later events wait there.
  // The music follows `audio`, silent while the game is paused or the
  // window hidden.
  void Pump(AudioSystem& audio, double now, bool paused, bool hidden);

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SoundBank> bank_;
  std::mutex mutex_;
  std::unique_ptr<Mixer> mixer_;
  std::string tune_;
  size_t started_ = 0;
};

}  // namespace sw
