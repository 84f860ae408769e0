#pragma once

#include <string_view>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;
class Text;

// The card after the last authored level's success card: the player has
// played every level, and the levels go on from the loop's start (the loop
// itself stays as the level manager plays it). It shows once, on the first
// pass's last level; its button goes on as the success card's would have.
class EndOfLevelsCard : public SceneComponent {
  SW_COMPONENT(EndOfLevelsCard)
 public:
  Ref<SceneObject> panel;
  Ref<Text> bodyText;

  // Called as the success card's button is pressed: answers true when the
  // card shows instead and the level waits for its button.
  bool HoldsBack();
  void EndOfLevelsClose();
  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 private:
  bool shown_ = false;
};

}  // namespace sw
