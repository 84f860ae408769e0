#pragma once

#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;
class Text;

// The daily puzzle's entry on the level map, with the player's streak, and
// its card: the day's date, the shop it is played in and the streak, with
// PLAY, which starts it (LevelManagerScript::StartDaily). Without a puzzle
// for the day the entry is hidden.
class DailyPuzzle : public SceneComponent {
  SW_COMPONENT(DailyPuzzle)
 public:
  Ref<SceneObject> panel;  // the card
  Ref<SceneObject> entry;  // on the map
  Ref<Text> entryStreakText;
  Ref<Text> dateText;
  Ref<Text> shopText;
  Ref<Text> streakText;
  // The day's date as the card shows it and its shop's name.
  std::string date;
  std::string shop;

  // The streak as it stands today, on the entry and the card (the entry
  // hidden without a puzzle); the map calls it as it opens.
  void Refresh();
  void DailyOpen();
  void DailyPlay();
  bool LookUpOperation(std::string_view name, int arg, bool run) override;
};

}  // namespace sw
