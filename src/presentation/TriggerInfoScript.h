#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Animator.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"

namespace sw {

// Marks a trigger volume with a kind and data values for whatever enters it.
// When a solid collider enters the volume (another trigger volume does not
// count) the marker announces it with its kind and data, and hides itself
// when `hideOnEnter` is set; what a kind means is up to whoever listens.
class TriggerInfoScript : public SceneComponent {
  SW_COMPONENT(TriggerInfoScript)
 public:
  enum class TriggerType : int32_t {
    Kill = 0,
    EmotionField = 1,
    MergeUp = 2,
    MergeDown = 3,
    Finish = 4,
    SpeedUp = 5,
    AnimatorTrigger = 6,
    Obstacle = 7,
  };

  TriggerType type = TriggerType::Kill;
  int enterData = 0;
  int exitData = -1;
  std::string strData;
  Ref<Animator> animator;
  bool hideOnEnter = false;

  struct Entered {
    TriggerType type = TriggerType::Kill;
    int enterData = 0;
    int exitData = -1;
    std::string strData;
    Ref<SceneObject> marker;
    Ref<SceneObject> entering;
  };
  Signal<Entered> entered;

  // Deactivates the marker's own object.
  void Hide();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnTriggerEnter(BoxCollider& other) override;
};

}  // namespace sw
