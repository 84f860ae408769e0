#pragma once

#include <string>
#include <vector>

#include "core/Quat.h"
#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// The authored settings of a swipe control. Touch input on keys is handled
// by the play controller, so this component does no work of its own; it only
// makes its settings reachable through `Instance`.
class Controller : public SceneComponent {
  SW_COMPONENT(Controller)
 public:
  static inline Ref<Controller> Instance;
  bool swiping = false;
  Vec3 swipeStart;
  float startRotY = 0;
  float speed = 3;
  float _speed = 3;
  bool _2DMode = false;
  Vec3 dff;
  Vec3 _dff;
  bool reset = false;
  Quat rotation;
  bool diffResetOnUp = false;
  bool keepDiff = false;
  bool limitVals = false;
  float limitVal = 50;
  float _limitVal = 0;
  float multiply = 0.01f;
  std::vector<Rgba> mediaColors;
  // Sprite names, as an Image widget takes them.
  std::vector<std::string> mediaIcons;

 protected:
  void OnCreate() override;
};

}  // namespace sw
