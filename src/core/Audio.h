#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SceneComponent.h"

namespace sw {

// A named sound. The front ends synthesise or load the samples for a name.
struct AudioClip {
  std::string name;
  float duration = 0.2f;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

// A sound that started (or will start, for delayed plays) at `time`.
struct SoundEvent {
  std::string clip;
  float volume = 1;
  float pitch = 1;
  double time = 0;
};

// The listener and the record of what played. Front ends take the sounds
// whose time has come each frame and mix them; headless runs keep the record.
class AudioSystem {
 public:
  float listenerVolume = 1;
  std::vector<SoundEvent> played;

  // Removes the sounds due at `now` from the record and answers those that
  // are heard, with the listener's volume applied and volume and pitch in
  // the ranges a mixer plays.
  std::vector<SoundEvent> TakeDue(double now);
};

class AudioSource : public SceneComponent {
  SW_COMPONENT(AudioSource)
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;

  void Play() { PlayDelayed(0); }
  void PlayDelayed(float delay);
};

}  // namespace sw
