#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AudioSystem.h"
#include "core/SceneComponent.h"

namespace sw {

// A named sound. The front ends synthesise or load the samples for a name.
struct AudioClip {
  std::string name;
  float duration = 0.2f;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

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
