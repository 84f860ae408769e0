#pragma once

#include "core/InputState.h"
#include "core/Ref.h"
#include "core/Widgets.h"

namespace sw {

class Scene;
class Button;
class Dropdown;

// Routes the pointer to the interface layer: a press that begins and ends on
// the same interactable button clicks it; taps open dropdowns and choose
// options. The topmost element (last drawn: later in hierarchy order) wins.
class InterfaceSystem {
 public:
  void Process(Scene& scene, const InputState& input);

  // Topmost interactable button or dropdown under a screen point.
  static Button* ButtonAt(Scene& scene, float x, float y);
  static Dropdown* DropdownAt(Scene& scene, float x, float y);
  // Shown: active in the hierarchy, on the interface layer, not a template.
  static bool IsShown(const Scene& scene, const class Widget& w);

 private:
  Ref<Button> pressedButton_;
};

}  // namespace sw
