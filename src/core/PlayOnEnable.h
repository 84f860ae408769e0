#pragma once

#include "core/SceneComponent.h"

namespace sw {

// Plays the object's AudioSource whenever the object is shown: the success
// and game-over panels sound as they appear.
class PlayOnEnable : public SceneComponent {
  SW_COMPONENT(PlayOnEnable)

 protected:
  void OnEnable() override;
};

}  // namespace sw
