#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <vector>

#include "frontend/SoundBank.h"

namespace sw {

class AudioSystem;

// Plays the engine's sound events on the default audio device. Without a
// device (none present, or not asked for) every event is still drained and
// simply not heard.
class SdlAudio {
 public:
  explicit SdlAudio(bool openDevice);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool hasDevice() const { return device_ != 0; }
  // Sounds handed to the mixer since the device opened.
  size_t started() const { return started_; }

  // Starts every event whose time has come (time <= now) at the listener
  // volume and removes it from `audio.played`; later events wait there.
  void Pump(AudioSystem& audio, double now);

 private:
  struct Voice {
    const std::vector<float>* samples;
    double position;
    float step;  // pitch
    float volume;
  };
  static void Callback(void* self, Uint8* stream, int length);
  void Mix(float* out, int frames);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SoundBank> bank_;
  std::mutex mutex_;
  std::vector<Voice> voices_;
  size_t started_ = 0;
};

}  // namespace sw
