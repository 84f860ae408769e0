#pragma once

#include <memory>

#include "frontend/SoundBank.h"

namespace sw {

class AudioSystem;

// Plays the engine's sound events with Web Audio, using the same synthesised
// clips as the desktop game. Browsers let a page start audio only from a
// user gesture, so the audio context is made on the first touch, click or
// key; until then events are drained and not heard, like a desktop without
// an audio device.
class WebAudio {
 public:
  WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // True once a gesture has started the audio context.
  bool started() const;

  // Starts every event whose time has come (time <= now) at the listener
  // volume and removes it from `audio.played`; later events wait there.
  void Pump(AudioSystem& audio, double now);

 private:
  void Prepare(int sampleRate);

  std::unique_ptr<SoundBank> bank_;
};

}  // namespace sw
