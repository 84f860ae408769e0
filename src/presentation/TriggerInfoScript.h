#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Animator.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

// Marks a trigger volume with a kind and data values for whatever enters it.
// The game itself reads none of them; the marker can only hide itself.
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

  // Deactivates the marker's own object.
  void Hide();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;
};

}  // namespace sw
