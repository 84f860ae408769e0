#pragma once

#include "core/InputState.h"
#include "core/Ref.h"
#include "core/Widgets.h"

namespace sw {

class Scene;
class Button;
class Dropdown;

// Routes the pointer to the interface layer: a press that begins and ends on
// the same interactable button clicks it. A press on a dropdown opens its
// list, a press on an option of an open list chooses it, and a press anywhere
// else closes the list and reaches nothing below. The topmost element (last
// drawn: later in depth-first hierarchy order) wins.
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
