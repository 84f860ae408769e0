#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "frontend/MusicGain.h"

namespace sw {

// Mixes the sounds that play and the looping tune into one channel at the
// device's rate, through a soft limit: the tune resampled from its own rate,
// at the music's gain (MusicGain: faded out while it may not be heard,
// lowered while a sound plays). A new tune waits until the one playing has
// faded out, then starts from its beginning; a tune that may not be heard
// holds its place. No platform calls: the desktop's audio callback drives
// it, tests drive it directly.
class Mixer {
 public:
  static constexpr size_t kMaxSounds = 32;

  explicit Mixer(int sampleRate) : rate_(sampleRate) {}

  // Starts a sound: `samples` (at the device's rate, outliving it) stepped
  // through `pitch` at a time, at `volume`. Past kMaxSounds the oldest stops.
  void Play(const std::vector<float>& samples, float pitch, float volume);
  // The tune to loop, its samples at `sampleRate`; null: none.
  void SetTune(std::shared_ptr<const std::vector<float>> samples, int sampleRate);
  void SetMusicAudible(bool audible) { audible_ = audible; }

  void Mix(float* out, int frames);

  size_t soundsPlaying() const { return sounds_.size(); }
  float musicGain() const { return gain_.value(); }
  // Where the playing tune is, in its samples.
  double tunePosition() const { return tunePosition_; }

 private:
  struct Sound {
    const std::vector<float>* samples;
    double position;
    float step;
    float volume;
  };
  struct Tune {
    std::shared_ptr<const std::vector<float>> samples;
    double step = 1;  // its samples a device sample
  };
  // Adds the tune into `out` at a gain moving linearly from `from` to `to`.
  void MixTune(float* out, int frames, float from, float to);

  int rate_;
  std::vector<Sound> sounds_;
  Tune tune_, next_;
  bool changing_ = false;
  bool audible_ = false;
  double tunePosition_ = 0;
  MusicGain gain_;
};

}  // namespace sw
