#pragma once

#include "core/Rgba.h"
#include "core/SceneComponent.h"

namespace sw {

// A burst of particles the renderer draws procedurally from its seed and age.
class ParticleSystem : public SceneComponent {
  SW_COMPONENT(ParticleSystem)
 public:
  float duration = 1.0f;
  int count = 24;
  float speed = 3.0f;
  Rgba color = Rgba::White();
  bool playOnStart = false;

  bool playing = false;
  float age = 0;
  int playCount = 0;
  unsigned seed = 0;

  void Play();

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace sw
