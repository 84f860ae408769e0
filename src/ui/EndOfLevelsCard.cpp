/*
 * Puts a card between the success card's button and the next level when the first pass through the
 * levels ends. HoldsBack decides whether to show it and fills in the level the loop starts from;
 * EndOfLevelsClose hides it and presses the success button again on the player's behalf.
 */
#include "ui/EndOfLevelsCard.h"

#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "level/LevelManagerScript.h"
#include "ui/InterfaceText.h"
#include "ui/UIManager2.h"

namespace sw {

bool EndOfLevelsCard::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"EndOfLevelsClose", &EndOfLevelsCard::EndOfLevelsClose}});
}

bool EndOfLevelsCard::HoldsBack() {
  const LevelManagerScript* levels = LevelManagerScript::Instance.get();
  if (shown_ || !levels || !panel || levels->replaying() || levels->playingDaily()) return false;
  const std::vector<int>& order = levels->levelOrderDefault;
  if (order.empty() || levels->currentLvl != static_cast<int>(order.size())) return false;
  // Set before the card shows, so the press repeated by EndOfLevelsClose is not held back a second
  // time.
  shown_ = true;
  // The first level of the loop, by the number it had on the first pass.
  const int loopStart = levels->loopStartingLevel;
  // The loop start is a zero-based index: 4 reads as level 5, and an index outside the order reads
  // as level 1.
  const int from = loopStart >= 0 && loopStart < static_cast<int>(order.size()) ? loopStart + 1 : 1;
  if (bodyText) {
    std::string text = InterfaceText(engine(), "all_levels_body");
    if (const size_t at = text.find("{n}"); at != std::string::npos)
      text.replace(at, 3, std::to_string(from));
    bodyText->text = text;
  }
  panel->SetActive(true);
  return true;
}

void EndOfLevelsCard::EndOfLevelsClose() {
  // A second press finds the card hidden and stops here, so the game goes on once.
  if (!panel || !panel->activeSelf()) return;
  panel->SetActive(false);
  if (UIManager2::Instance) UIManager2::Instance->SuccessBtClick();
}

}  // namespace sw
