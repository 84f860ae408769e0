#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sw {

// A sound that started (or will start, for delayed plays) at `time`.
struct SoundEvent {
  std::string clip;
  float volume = 1;
  float pitch = 1;
  double time = 0;
};

// The listener, the music asked for and the record of what played. Front ends take the sounds
// whose time has come each frame and mix them; headless runs keep the
// record, its latest sounds: past kKeepAtMost the oldest half is dropped.
class AudioSystem {
 public:
  static constexpr size_t kKeepAtMost = 4096;

  float listenerVolume = 1;
  std::vector<SoundEvent> played;
  // The tune the scene asks for (a shop's name; empty: none) and the music
  // switch, apart from the listener's volume. Front ends loop the tune,
  // silent while the game is paused or hidden and lower under the sounds.
  std::string music;
  bool musicOn = true;

  void Record(SoundEvent sound);
  // Sounds recorded so far, including those taken or no longer kept.
  size_t recorded() const { return recorded_; }

  // Removes the sounds due at `now` from the record and answers those that
  // are heard, with the listener's volume applied and volume and pitch in
  // the ranges a mixer plays.
  std::vector<SoundEvent> TakeDue(double now);

 private:
  size_t recorded_ = 0;
};

}  // namespace sw
