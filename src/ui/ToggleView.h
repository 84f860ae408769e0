#pragma once

#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"

namespace sw {

class Animator;
class Image;

// Shows a settings toggle's state: the knob sits right and the track is
// coloured while the toggle's last trigger was "on" or "startOn", left and
// grey after "off" or "startOff".
class ToggleView : public SceneComponent {
  SW_COMPONENT(ToggleView)
 public:
  Ref<Animator> animator;
  Ref<Image> track;
  Ref<Image> knob;
  float travel = 40;  // reference pixels either side of the track's centre
  float knobSize = 66;  // reference pixels
  Rgba onColor{0.3f, 0.8f, 0.4f, 1};
  Rgba offColor{0.55f, 0.55f, 0.6f, 1};

 protected:
  void OnLateUpdate() override;
};

}  // namespace sw
