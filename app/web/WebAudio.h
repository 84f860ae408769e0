#pragma once

#include <memory>
#include <string>

#include "frontend/MusicGain.h"
#include "frontend/SoundBank.h"

namespace sw {

class AudioSystem;

// Plays the engine's sound events and music with Web Audio, using the same synthesised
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
  // The music follows `audio`, silent while the game is paused or the page
  // hidden, lower while a sound plays.
  void Pump(AudioSystem& audio, double now, bool paused);
  void SetHidden(bool hidden);

 private:
  void Prepare(int sampleRate);

  std::unique_ptr<SoundBank> bank_;
  std::string tune_;
  MusicGain gain_;
  bool hidden_ = false;
  float sentGain_ = 0;
  double lastTime_ = 0, soundsUntil_ = 0;  // on the audio context's clock
};

}  // namespace sw
