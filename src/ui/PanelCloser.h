#pragma once

#include <string>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;
class Widget;

// A card or menu over the game (the pause menu, the shop, a result card, the
// level selector) and how it closes. `panel` is what shows and hides, `card`
// the box the player reads. Its "Close" operation (the card's close control)
// hides the panel; "CloseOutside", bound to the dim behind the card, hides
// it only for a tap outside the card, and only where `closesOnTapOutside`:
// a result card stays up until its own button is pressed, so that a stray
// tap cannot skip the result. The layout report lists every shown panel
// under `name`.
class PanelCloser : public SceneComponent {
  SW_COMPONENT(PanelCloser)
 public:
  Ref<SceneObject> panel;
  Ref<Widget> card;
  std::string name;
  bool closesOnTapOutside = true;

  void Close();
  void CloseOutside();
  bool LookUpOperation(std::string_view operation, int arg, bool run) override;
};

}  // namespace sw
