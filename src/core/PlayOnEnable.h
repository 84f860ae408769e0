#pragma once

#include <string>

#include "core/SceneComponent.h"

namespace sw {

// Whenever the object is shown, plays its AudioSource and sets `trigger`
// (when named) on its Animator: the result cards sound and pop in as they
// appear.
class PlayOnEnable : public SceneComponent {
  SW_COMPONENT(PlayOnEnable)
 public:
  std::string trigger;

 protected:
  void OnEnable() override;
};

}  // namespace sw
