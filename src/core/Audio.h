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

// The listener and the record of what played. Front ends drain `played`
// each frame and mix the sounds whose time has come; headless runs keep it.
class AudioSystem {
 public:
  float listenerVolume = 1;
  std::vector<SoundEvent> played;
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
