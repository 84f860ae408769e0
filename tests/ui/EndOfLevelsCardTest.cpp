/*
 * Plays a two-level game through scripted input and checks what the end-of-levels card does to the
 * flow. Winning the first level must not show the card; winning the second must, and the game then
 * holds at level 2 until the card is closed. Closing it moves on to level 3, which the loop fills
 * with the second level again.
 */
#include <gtest/gtest.h>

#include <string>

#include "../frontend/ScriptedGame.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/EndOfLevelsCard.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// PLUM, then KIWI; the loop starts again from the second level.
std::shared_ptr<GameContent> TwoLevelsLoopingFromTheSecond() {
  auto c = OneLevel({{"PLUM"}});
  LevelDef second = c->EditLevel(0);
  // second is a copy, so renaming its item leaves the first level's PLUM alone.
  second.shelves[0].items[0].name = "KIWI";
  c->AddLevel(second);
  // Counts from zero: 1 is the second level, which the card's text calls level 2.
  c->loopStartingLevel = 1;
  return c;
}

bool CardShown() {
  return UIManager2::Instance->endOfLevels->panel->activeInHierarchy();
}

TEST(EndOfLevelsCard, ShowsAfterTheLastLevelOnlyAndTheLoopGoesOn) {
  ScriptedGame game(TwoLevelsLoopingFromTheSecond());
  game.Run("seconds 2.5\ntype PLUM\npress Enter\nseconds 1.5\nui SuccessBtClick\nframes 2");
  EXPECT_FALSE(CardShown()) << "not after the first level";
  json d =
      game.Run("seconds 2.5\ntype KIWI\npress Enter\nseconds 1.5\nui SuccessBtClick\nframes 2\ndump").back();
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(d["level"], 2) << "the next level waits for the card's button";
  EXPECT_TRUE(d["layout"]["cards"].contains("endOfLevels"));
  EXPECT_EQ(UIManager2::Instance->endOfLevels->bodyText->text,
            "You have played every level.\nThey go round again from level 2.");

  d = game.Run("ui EndOfLevelsClose\nframes 2\ndump").back();
  EXPECT_FALSE(d["panels"]["success"]);
  EXPECT_EQ(d["level"], 3);
  EXPECT_EQ(d["settings"]["clvl"], 3);
  // Two levels looping from index 1 make level 3 KIWI; a loop from the start would give PLUM.
  EXPECT_EQ(d["shelves"][0][0]["name"], "KIWI") << "the loop plays on as before";
}

}  // namespace
}  // namespace sw::testing
